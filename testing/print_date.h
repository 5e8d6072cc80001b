// Dates as the tests' messages show them: 2027-3-1.
#ifndef QUORVANE_TESTING_PRINT_DATE_H_
#define QUORVANE_TESTING_PRINT_DATE_H_

#include <ostream>

#include "base/date.h"

namespace quorvane {

inline std::ostream& operator<<(std::ostream& out, const Date& date) {
  return out << date.year << '-' << date.month << '-' << date.day;
}

}  // namespace quorvane

#endif  // QUORVANE_TESTING_PRINT_DATE_H_

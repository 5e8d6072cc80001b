// How the screens write their numbers: as the counters are, or grouped by three with
// ",", and kilobytes in the unit a caller reads (KB, MB, GB or TB).
#ifndef QUORVANE_TEMPLATES_NUMBERS_H_
#define QUORVANE_TEMPLATES_NUMBERS_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane {

// How numbers are written. The default writes them as "%i" does.
struct NumberStyle {
  bool grouped = false;  // digits grouped by three with ","
  bool sized = false;    // kilobytes in KB, MB, GB or TB
};

// True for the values of NUMBERS and SIZES that ask for grouped digits and sized
// kilobytes (kGroupedNumbers, kSizesInUnits).
bool groups_numbers(std::string_view numbers);
bool sizes_in_units(std::string_view sizes);

// A count or a total: its decimal digits, grouped when the style asks; the empty text
// for 0 and below, as a screen shows them.
std::string count_text(int64_t number, const NumberStyle& style);

// A number of kilobytes: as a count; or, sized, below 1,024 KB as "N KB", otherwise in
// the largest of MB, GB and TB (1,024 of the one before) in which it is at least 1,
// rounded half up, with one decimal below 100 and none from 100 on ("38.2 MB",
// "512 MB"); a value that rounds to 1,024 of its unit is 1.0 of the next. The empty
// text for 0 and below.
std::string kilobytes_text(int64_t kilobytes, const NumberStyle& style);

}  // namespace quorvane

#endif  // QUORVANE_TEMPLATES_NUMBERS_H_

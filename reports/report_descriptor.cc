// The leaders of a report's two rankings.
#include "reports/report_descriptor.h"

namespace quorvane {

Leaders leaders_of(const Rankings& rankings, const ReportDescriptor& report) {
  return {top_five(rankings.first, report.first_key),
          top_five(rankings.second, report.second_key)};
}

}  // namespace quorvane

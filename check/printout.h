// quorvane-check's printout for one template: every token with its place on the screen
// and its fate, and the chunk sizes that replace them all.
#ifndef QUORVANE_CHECK_PRINTOUT_H_
#define QUORVANE_CHECK_PRINTOUT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "check/exit_status.h"
#include "reports/fields.h"
#include "reports/report_descriptor.h"
#include "reports/tokens.h"

namespace quorvane {

// A template to check, and the chunk size it is checked at.
struct CheckedTemplate {
  std::string name;  // as the sysop named it, or as quorvane names it
  const ReportDescriptor* report;
  int32_t size;
  std::string size_source;  // where the size comes from
  FieldRules rules = {};    // how its tokens are filled, from config.cfg
};

// Prints the check of `text` on standard output; gives kAllReplaced or
// kSomeNotReplaced.
int print_check(const CheckedTemplate& checked, std::string_view text,
                const Leaders& leaders);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_PRINTOUT_H_

// quorvane-check's printout for one template: every token with its place on the screen
// and its fate, and the chunk sizes that replace them all.
#ifndef QUORVANE_CHECK_PRINTOUT_H_
#define QUORVANE_CHECK_PRINTOUT_H_

#include <cstdint>
#include <optional>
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
  // The twin that quorvane reads at the same chunk size, where it is quorvane's own
  // template and the twin stands beside it.
  std::string twin = {};
};

// Prints the check of `text` on standard output, the chunk sizes it advises keeping
// every token of `twin_text` (the twin's, when there is one) whole too; gives
// kAllReplaced or kSomeNotReplaced.
int print_check(const CheckedTemplate& checked, std::string_view text,
                const Leaders& leaders,
                const std::optional<std::string>& twin_text = std::nullopt);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_PRINTOUT_H_

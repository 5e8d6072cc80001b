// quorvane-check's printout for one template: every token with its place on the screen
// and its fate, and the chunk sizes that replace them all.
#ifndef QUORVANE_CHECK_PRINTOUT_H_
#define QUORVANE_CHECK_PRINTOUT_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/board.h"
#include "check/exit_status.h"
#include "check/template_check.h"
#include "disk/env.h"
#include "templates/fields.h"
#include "templates/report_descriptor.h"
#include "templates/tokens.h"

namespace quorvane {

// A template to check, and the chunk size it is checked at.
struct CheckedTemplate {
  std::string name;                // as the sysop named it, or as quorvane names it
  const ReportDescriptor* report;  // none for an added bulletin
  int32_t size;
  std::string size_source;  // where the size comes from
  FieldRules rules = {};    // how its tokens are filled, from config.cfg
  // The twin that quorvane reads at the same chunk size, where it is quorvane's own
  // template and the twin stands beside it.
  std::string twin = {};
  // The added bulletin whose template it is, of the settings; none for a stock one.
  const AddedBulletin* bulletin = nullptr;

  // True when it is filled whole in one pass with the full set.
  bool full_set() const { return bulletin != nullptr || rules.fixed; }
};

// The tokens that the run replaces in the template.
LiveSet live_set_of(const CheckedTemplate& checked);

// Every token-like text of the template and its verdict, as the run fills it.
std::vector<FoundToken> check_checked(const CheckedTemplate& checked,
                                      std::string_view text, const BoardLeaders& filled);

// The screen that the run makes of the template.
std::string expand_checked(const CheckedTemplate& checked, std::string_view text,
                           const BoardLeaders& filled);

// Prints the check of `text` on standard output, the chunk sizes it advises keeping
// every token of `twin_text` (the twin's, when there is one) whole too; gives
// kAllReplaced or kSomeNotReplaced.
int print_check(Console& console, const CheckedTemplate& checked, std::string_view text,
                const BoardLeaders& filled,
                const std::optional<std::string>& twin_text = std::nullopt);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_PRINTOUT_H_

// The tokens of the full set that a stock template keeps as text when its fields are
// not fixed, and the line of config.cfg that makes them live.
#ifndef QUORVANE_CHECK_FULL_SET_CHECK_H_
#define QUORVANE_CHECK_FULL_SET_CHECK_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "reports/fields.h"
#include "reports/report_descriptor.h"
#include "reports/template_findings.h"
#include "reports/token_values.h"

namespace quorvane {

// True for a token of the full set: a place (1 to 10) or the total of one of the ten
// counters of the two stock templates ("$UN6", "$UFT", "$CNT"), "$USR" or "$DAT".
bool in_full_token_set(const TokenName& token);

// A token of the full set that stays as text where it stands.
struct TextToken {
  std::string text;    // its four characters
  std::size_t offset;  // in the template's text-mode characters
  FilePlace place;
};

// Each token of the full set in `text`, a stock template of `report`, that its
// expansion leaves as text, in the order they stand: without fixed fields, all but the
// report's own places 1 to 5. With fixed fields none.
std::vector<TextToken> tokens_kept_as_text(std::string_view text,
                                           const ReportDescriptor& report,
                                           const FieldRules& rules);

// Prints them on standard output, below a template's tokens, with the line that makes
// them live; nothing when there are none.
void print_kept_as_text(const std::vector<TextToken>& kept);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_FULL_SET_CHECK_H_

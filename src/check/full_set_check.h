// The tokens of the full set that a template keeps as text, where its expansion does not
// take them (a stock template without fixed fields), and the line of config.cfg that
// makes them live.
#ifndef QUORVANE_CHECK_FULL_SET_CHECK_H_
#define QUORVANE_CHECK_FULL_SET_CHECK_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "disk/env.h"
#include "templates/template_findings.h"
#include "templates/token_values.h"

namespace quorvane {

// A token of the full set that stays as text where it stands.
struct TextToken {
  std::string text;    // its four characters
  std::size_t offset;  // in the template's text-mode characters
  FilePlace place;
};

// Each token of the full set in `text` that is not live in `live`, in the order they
// stand: in a stock template without fixed fields, all but the report's own places
// 1 to 5 ("$UN6", "$UFT", "$CN1" in topud.ans, "$USR", "$DAT"), but not "$BEG" and
// "$END", which only a period bulletin fills. None where the full set is live.
std::vector<TextToken> tokens_kept_as_text(std::string_view text, const LiveSet& live);

// Prints them on standard output, below a template's tokens, with the line that makes
// them live; nothing when there are none.
void print_kept_as_text(Console& console, const std::vector<TextToken>& kept);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_FULL_SET_CHECK_H_

// The room a token's value takes on a screen: its own length, or with fixed fields the
// room the art gives it; and what the name of an empty place shows.
#ifndef QUORVANE_REPORTS_FIELDS_H_
#define QUORVANE_REPORTS_FIELDS_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "reports/tokens.h"
#include "settings/settings.h"

namespace quorvane {

// How the tokens of a template are filled. The default fills them as the values
// come: each token's four characters give way to its value and nothing else moves.
struct FieldRules {
  // Each token fills its field: the token and the blanks right behind it.
  bool fixed = false;
  // The name of a place without an entry, as printed; empty: no name.
  std::string vacant;
};

// The one value of FIELDS that fixes the fields, compared ignoring the case of A-Z.
inline constexpr std::string_view kFixedFields = "fixed";
bool fixes_fields(std::string_view fields);

// The rules config.cfg's FIELDS and VACANT set.
FieldRules field_rules(const Settings& settings);

// The blanks (0x20 only) in `text` from `at` on, up to its first other character.
std::size_t blanks_at(std::string_view text, std::size_t at);

// A value in the field of a token with `blanks` blanks behind it, kTokenWidth + blanks
// wide. One blank is kept at its end when the token had any. When the value and that
// blank fit, exactly the field's width: a name to the left, a number to the right;
// otherwise the whole value and the kept blank.
std::string filled_field(std::string_view value, bool is_name, std::size_t blanks);

}  // namespace quorvane

#endif  // QUORVANE_REPORTS_FIELDS_H_

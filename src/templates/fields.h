// The room a token's value takes on a screen: its own length, or with fixed fields the
// room the art gives it; what the name of an empty place shows; and a name kept from
// completing a code that the art begins.
#ifndef QUORVANE_TEMPLATES_FIELDS_H_
#define QUORVANE_TEMPLATES_FIELDS_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "settings/settings.h"
#include "templates/numbers.h"
#include "templates/tokens.h"

namespace quorvane {

// How the tokens of a template are filled. The default fills them as the values
// come: each token's four characters give way to its value and nothing else moves.
struct FieldRules {
  // Each token fills its field: the token and the room right behind it. The template
  // is then expanded whole, in one pass.
  bool fixed = false;
  // The name of a place without an entry, as printed; empty: no name.
  std::string vacant;
  // How counts and kilobytes are written.
  NumberStyle numbers = {};
};

// True for the one value of FIELDS that fixes the fields (kFixedFields).
bool fixes_fields(std::string_view fields);

// The rules config.cfg's FIELDS and VACANT set.
FieldRules field_rules(const Settings& settings);

// A cursor move to the right, as ANSI art saves a run of blanks: ESC [, up to
// kCursorMoveDigits digits and C; no digits, or 0, move one column.
struct CursorMove {
  std::size_t length;   // its characters
  std::size_t columns;  // how far it moves
};
inline constexpr std::size_t kCursorMoveDigits = 8;
// The longest cursor move: ESC, [, the digits and C.
inline constexpr std::size_t kLongestCursorMove = kCursorMoveDigits + 3;

// The cursor move at the start of `text`, or nothing. When `text` ends before that is
// decided, `*cut_short` (when given) is set.
std::optional<CursorMove> cursor_move_at(std::string_view text,
                                         bool* cut_short = nullptr);

// A value in the field of a token with `room` behind it (its blanks and cursor moves to
// the right, up to the first other character), kTokenWidth plus the room's columns
// wide. One column of room is kept at its end when the token had any. When the value and
// that column fit, exactly the field's width: a value `to_left` to the left, a number to
// the right; otherwise the whole value and the kept column. The columns the value leaves
// are written as the art had them: a cursor move where it had one, so that what the art
// left on the screen there stays, and a blank where it had a blank or the token. The text
// is appended to `out`; `room_columns` are those of `room`.
struct FilledField {
  std::size_t width;    // of the field, in columns
  std::size_t columns;  // that the text takes on the screen
};
FilledField fill_field(std::string_view value, bool to_left, std::string_view room,
                       std::size_t room_columns, std::string& out);

// True when a name put right behind `before` would complete a code that the art
// begins there: after "|" a board code (two digits or two capitals, "|07", "|CL"),
// after ESC a terminal code (anything).
bool completes_code(std::string_view name, char before);

// The name as it is put right behind `before`: where it would complete a code, its
// first character printed as "?".
std::string name_behind(std::string_view name, char before);

}  // namespace quorvane

#endif  // QUORVANE_TEMPLATES_FIELDS_H_

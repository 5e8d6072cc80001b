// The expansion of a whole template in one pass, as its text comes piece by piece: each
// live token replaced where it stands, from left to right.
#ifndef QUORVANE_TEMPLATES_ONE_PASS_H_
#define QUORVANE_TEMPLATES_ONE_PASS_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "templates/fields.h"
#include "templates/piece_joiner.h"
#include "templates/token_values.h"

namespace quorvane {

// A token that the expansion replaced, in the order they stand.
struct FilledToken {
  TokenName token;
  std::size_t offset;   // of the token in the template's text
  std::size_t removed;  // the template's characters it took: the token, and with fixed
                        // fields the room behind it
  std::size_t width;    // the columns of its field: the token's and its room's
  std::size_t value;    // the characters of the value
  std::size_t written;  // the characters put in their place
  std::size_t columns;  // the columns that these take on the screen: more than `width`
                        // when the value did not fit and the rest of the line moved
};

// Each token that `values` knows is replaced where it stands, from left to right, by
// its value (filled into its field with fixed fields); every other character, a NUL
// among them, is copied as it is. What a replacement puts in is never searched again,
// so that no token is cut, none is left because it repeats, and a caller's name is
// never read as a token. A name is kept from completing a code that the text before it
// begins (name_behind).
class OnePassExpansion {
 public:
  // The screen's text is appended to `out`; `filled`, when given, gets each
  // replacement.
  OnePassExpansion(TokenValues values, const FieldRules& rules, std::string& out,
                   std::vector<FilledToken>* filled = nullptr);

  // The template's next characters.
  void add(std::string_view text);
  // The template has ended.
  void finish();

 private:
  std::size_t scan(std::string_view text, std::size_t offset, bool last);
  void start_token(const TokenName& token, const TokenFill& fill, std::size_t offset);
  void end_field();

  TokenValues values_;
  const FieldRules& rules_;
  std::string& out_;
  std::vector<FilledToken>* filled_;
  PieceJoiner joiner_;
  // The field being read: its token, where it stands in the template and in `out_`
  // (which holds the room read so far from there on), and its value.
  bool in_field_ = false;
  TokenName token_{};
  std::size_t field_offset_ = 0;
  std::size_t field_at_ = 0;
  std::size_t room_columns_ = 0;  // of the room read so far
  std::string value_;
  bool to_left_ = false;
  std::string field_;  // the filled field, before it takes the room's place
};

// The screen's text for a whole template.
std::string expand_in_one_pass(std::string_view text, const TokenValues& values,
                               const FieldRules& rules,
                               std::vector<FilledToken>* filled = nullptr);

}  // namespace quorvane

#endif  // QUORVANE_TEMPLATES_ONE_PASS_H_

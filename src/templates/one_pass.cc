// Replacing a template's tokens in one pass from its start to its end.
#include "templates/one_pass.h"

#include <algorithm>
#include <utility>

#include "base/ascii.h"

namespace quorvane {

namespace {

// The most characters a scan leaves undecided: a cursor move that the text ends in,
// or a token's first three.
constexpr std::size_t kLongestUndecided = std::max(kLongestCursorMove, kTokenWidth);

}  // namespace

// The rules, the output and the list of replacements are held by reference or pointer and must
// outlive the expansion; the lookup is its own.
OnePassExpansion::OnePassExpansion(TokenValues values, const FieldRules& rules,
                                   std::string& out, std::vector<FilledToken>* filled)
    : values_(std::move(values)),
      rules_(rules),
      out_(out),
      filled_(filled),
      joiner_(kLongestUndecided) {}

// Until finish, out_ can lag behind the text given: the joiner holds back undecided characters,
// and an open field has only its room there, without its value.
void OnePassExpansion::add(std::string_view text) {
  joiner_.add(text, [this](std::string_view piece, std::size_t offset, bool last) {
    return scan(piece, offset, last);
  });
}

void OnePassExpansion::finish() {
  joiner_.finish([this](std::string_view piece, std::size_t offset, bool last) {
    return scan(piece, offset, last);
  });
  // A field ends at the first character that is not room. One that runs to the template's end
  // meets none, so it is filled here.
  if (in_field_) end_field();
}

void OnePassExpansion::drop_written() {
  const std::size_t from = in_field_ ? field_at_ : out_.size();
  // One character stays in front, because start_token looks at the last one written when the next
  // token comes. With a field open at 5, four characters go and field_at_ becomes 1, so its room
  // is kept whole.
  const std::size_t dropped = from > 0 ? from - 1 : 0;
  out_.erase(0, dropped);
  field_at_ -= std::min(field_at_, dropped);
}

std::size_t OnePassExpansion::scan(std::string_view text, std::size_t offset, bool last) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (in_field_) {
      // The field's room is copied as it comes, and filled once it ends.
      if (text[at] == ' ') {
        const std::size_t end = std::min(text.find_first_not_of(' ', at), text.size());
        out_.append(text.data() + at, end - at);
        room_columns_ += end - at;
        at = end;
        continue;
      }
      if (text[at] == kEscape) {
        bool cut_short = false;
        if (const std::optional<CursorMove> move = cursor_move_at(
                std::string_view(text.data() + at, text.size() - at), &cut_short)) {
          out_.append(text.data() + at, move->length);
          room_columns_ += move->columns;
          at += move->length;
          continue;
        }
        // The rest of a cursor move may come with the next piece, so the scan stops before its
        // ESC. At the template's end nothing can complete it, and it ends the field.
        if (cut_short && !last) return at;
      }
      // The position does not move: the character that ended the field is read again outside it,
      // where it may begin the next token, as in "$UK1$UN1".
      end_field();
      continue;
    }
    const std::size_t dollar = text.find('$', at);
    if (dollar == std::string_view::npos) {
      out_.append(text.data() + at, text.size() - at);
      return text.size();
    }
    out_.append(text.data() + at, dollar - at);
    at = dollar;
    if (text.size() - at < kTokenWidth) {
      // A "$" with fewer than three characters behind it waits for the next piece; at the
      // template's end, "$UK" is copied as it is.
      if (!last) return at;
      out_.append(text.data() + at, text.size() - at);
      return text.size();
    }
    const std::optional<TokenName> token =
        read_token_name(std::string_view(text.data() + at, kTokenWidth));
    const std::optional<TokenFill> fill = token ? values_(*token) : std::nullopt;
    if (!fill) {
      // A "$" that begins no live token: the next one may begin right behind it.
      out_.push_back('$');
      ++at;
      continue;
    }
    start_token(*token, *fill, offset + at);
    at += kTokenWidth;
  }
  return at;
}

void OnePassExpansion::start_token(const TokenName& token, const TokenFill& fill,
                                   std::size_t offset) {
  const char before = out_.empty() ? '\0' : out_.back();
  value_.assign(fill.text);
  // Only names are changed, and only in their first character, so the length stays: behind a "|",
  // "07Tenth" becomes "?7Tenth".
  if (fill.kind == ValueKind::name && completes_code(value_, before)) value_[0] = '?';
  if (!rules_.fixed) {
    out_.append(value_);
    if (filled_ != nullptr)
      filled_->push_back({token, offset, kTokenWidth, kTokenWidth, value_.size(),
                          value_.size(), value_.size()});
    return;
  }
  in_field_ = true;
  room_columns_ = 0;
  token_ = token;
  field_offset_ = offset;
  // The scan appends the room from here on, so this marks where end_field reads it and then cuts
  // it off.
  field_at_ = out_.size();
  to_left_ = fill.kind != ValueKind::number;
}

void OnePassExpansion::end_field() {
  in_field_ = false;
  const std::string_view room = std::string_view(out_).substr(field_at_);
  field_.clear();
  // The room is a view into out_, so the filled text goes to field_ first and out_ is cut only
  // after the room has been read.
  const FilledField field = fill_field(value_, to_left_, room, room_columns_, field_);
  if (filled_ != nullptr)
    filled_->push_back({token_, field_offset_, kTokenWidth + room.size(), field.width,
                        value_.size(), field_.size(), field.columns});
  out_.resize(field_at_);
  out_.append(field_);
}

std::string expand_in_one_pass(std::string_view text, const TokenValues& values,
                               const FieldRules& rules,
                               std::vector<FilledToken>* filled) {
  std::string out;
  out.reserve(text.size());
  OnePassExpansion expansion(values, rules, out, filled);
  expansion.add(text);
  // Without this, an undecided end such as "$UK" would be missing from the text and a field still
  // open would lack its value.
  expansion.finish();
  return out;
}

}  // namespace quorvane

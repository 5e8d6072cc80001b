// Filling a token's field, the rules from config.cfg, and names kept from codes.
#include "templates/fields.h"

#include <algorithm>

#include "base/ascii.h"
#include "settings/config.h"
#include "users/eligibility.h"
#include "users/user_record.h"

namespace quorvane {

bool fixes_fields(std::string_view fields) {
  return same_ignoring_case(fields, kFixedFields);
}

FieldRules field_rules(const Settings& settings) {
  // The filler is printed as names are, so that it, too, is text to the board.
  return {fixes_fields(settings.fields),
          printed_name(settings.vacant),
          {groups_numbers(settings.numbers), sizes_in_units(settings.sizes)}};
}

namespace {

// One stretch of a field as the art has it: the token, a run of blanks, or a cursor
// move.
struct FieldPart {
  enum Kind { token, blanks, move } kind;
  std::size_t columns;
  std::string_view art;  // a cursor move's own characters
};

// Hands `visit` the field's stretches in the order they stand: the token's, then those
// of its room (blanks and cursor moves only).
template <typename Visit>
void for_each_part(std::string_view room, Visit&& visit) {
  visit(FieldPart{FieldPart::token, kTokenWidth, {}});
  for (std::size_t at = 0; at < room.size();) {
    if (room[at] == ' ') {
      const std::size_t end = std::min(room.find_first_not_of(' ', at), room.size());
      visit(FieldPart{FieldPart::blanks, end - at, {}});
      at = end;
      continue;
    }
    const std::optional<CursorMove> move = cursor_move_at(room.substr(at));
    if (!move) break;  // the room's text holds nothing else
    visit(FieldPart{FieldPart::move, move->columns, room.substr(at, move->length)});
    at += move->length;
  }
}

// Appends the columns `from` to `to` of a stretch of the field that begins at column
// `begin`, as the art has them.
void put_art(const FieldPart& part, std::size_t begin, std::size_t from, std::size_t to,
             std::string& out) {
  if (from >= to) return;
  if (part.kind != FieldPart::move) {
    out.append(to - from, ' ');
  } else if (from == begin && to == begin + part.columns) {
    out.append(part.art);
  } else {
    out.append("\x1b[");
    out.append(std::to_string(to - from));
    out.push_back('C');
  }
}

// Appends the field's columns as the art has them, `value` in place of those from
// `start` on that it takes.
void put_field(std::string_view room, std::string_view value, std::size_t start,
               std::string& out) {
  const std::size_t value_end = start + value.size();
  std::size_t column = 0;
  bool put = false;
  for_each_part(room, [&](const FieldPart& part) {
    const std::size_t end = column + part.columns;
    put_art(part, column, column, std::min(end, start), out);
    if (!put && end >= start) {
      out.append(value);
      put = true;
    }
    put_art(part, column, std::max(column, value_end), end, out);
    column = end;
  });
}

}  // namespace

std::optional<CursorMove> cursor_move_at(std::string_view text, bool* cut_short) {
  auto short_of = [&] {
    if (cut_short != nullptr) *cut_short = true;
    return std::nullopt;
  };
  if (text.empty()) return short_of();
  if (text[0] != kEscape) return std::nullopt;
  if (text.size() < 2) return short_of();
  if (text[1] != '[') return std::nullopt;
  std::size_t columns = 0;
  std::size_t at = 2;
  for (; at < text.size() && is_digit(text[at]); ++at) {
    if (at - 2 == kCursorMoveDigits) return std::nullopt;
    columns = columns * 10 + static_cast<std::size_t>(text[at] - '0');
  }
  if (at == text.size()) return short_of();
  if (text[at] != 'C') return std::nullopt;
  return CursorMove{at + 1, columns == 0 ? 1 : columns};
}

FilledField fill_field(std::string_view value, bool to_left, std::string_view room,
                       std::size_t room_columns, std::string& out) {
  const std::size_t width = kTokenWidth + room_columns;
  const std::size_t keep = width > kTokenWidth ? 1 : 0;
  if (room.find(kEscape) == std::string_view::npos) {
    // Blanks alone, as most art has them: every column the value leaves is a blank.
    if (value.size() + keep > width) {
      out.append(value);
      out.append(keep, ' ');
      return {width, value.size() + keep};
    }
    const std::size_t start = value.empty() || to_left ? 0 : width - keep - value.size();
    out.append(start, ' ');
    out.append(value);
    out.append(width - start - value.size(), ' ');
    return {width, width};
  }
  if (value.size() + keep > width) {
    // The whole value, and the field's last column of room as the art has it.
    out.append(value);
    std::size_t column = 0;
    for_each_part(room, [&](const FieldPart& part) {
      const std::size_t end = column + part.columns;
      put_art(part, column, std::max(column, width - keep), end, out);
      column = end;
    });
    return {width, value.size() + keep};
  }
  // An empty value leaves the field as the art has it, a cursor move whole.
  put_field(room, value, value.empty() || to_left ? 0 : width - keep - value.size(), out);
  return {width, width};
}

bool completes_code(std::string_view name, char before) {
  if (name.empty()) return false;
  if (before == kEscape) return true;
  if (before != '|' || name.size() < 2) return false;
  return (is_digit(name[0]) && is_digit(name[1])) ||
         (is_ascii_upper(name[0]) && is_ascii_upper(name[1]));
}

std::string name_behind(std::string_view name, char before) {
  std::string shown(name);
  if (completes_code(name, before)) shown[0] = '?';
  return shown;
}

}  // namespace quorvane

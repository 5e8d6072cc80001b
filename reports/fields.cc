// Filling a token's field, and the rules from config.cfg.
#include "reports/fields.h"

#include "users/eligibility.h"
#include "users/user_record.h"

namespace quorvane {

bool fixes_fields(std::string_view fields) {
  return same_ignoring_case(fields, kFixedFields);
}

FieldRules field_rules(const Settings& settings) {
  // The filler is printed as names are, so that it, too, is text to the board.
  return {fixes_fields(settings.fields), printed_name(settings.vacant)};
}

std::size_t blanks_at(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && text[end] == ' ') ++end;
  return end - at;
}

std::string filled_field(std::string_view value, bool is_name, std::size_t blanks) {
  const std::size_t width = kTokenWidth + blanks;
  const std::size_t keep = blanks > 0 ? 1 : 0;
  if (value.size() + keep > width) return std::string(value) + std::string(keep, ' ');
  const std::size_t pad = width - value.size();
  if (is_name) return std::string(value) + std::string(pad, ' ');
  return std::string(pad - keep, ' ') + std::string(value) + std::string(keep, ' ');
}

}  // namespace quorvane

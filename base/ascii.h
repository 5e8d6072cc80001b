// The letters A-Z and a-z, told and compared as the board's names and keys are: only
// those, whatever the locale, so that CP437's other letters stay other letters.
#ifndef QUORVANE_BASE_ASCII_H_
#define QUORVANE_BASE_ASCII_H_

#include <string>
#include <string_view>

namespace quorvane {

constexpr bool is_ascii_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr bool is_ascii_upper(char c) {
  return c >= 'A' && c <= 'Z';
}

constexpr char ascii_lower(char c) {
  return is_ascii_upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char ascii_upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// True when the two texts are the same but for the case of the letters A-Z.
constexpr bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

// The text with the letters A-Z in lower case, and every other byte as it is.
inline std::string lower_case_ascii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = ascii_lower(c);
  return lower;
}

}  // namespace quorvane

#endif  // QUORVANE_BASE_ASCII_H_

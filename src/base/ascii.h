// The letters A-Z and a-z, told and compared as the board's names and keys are: only
// those, whatever the locale, so that CP437's other letters stay other letters; and the
// control bytes of a text from the board's files, kept from the console.
#ifndef QUORVANE_BASE_ASCII_H_
#define QUORVANE_BASE_ASCII_H_

#include <array>
#include <string>
#include <string_view>

namespace quorvane {

constexpr bool is_ascii_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The byte that begins an ANSI escape code: ESC.
inline constexpr char kEscape = '\x1b';

constexpr bool is_ascii_upper(char c) {
  return c >= 'A' && c <= 'Z';
}

// Every byte in lower case, looked up rather than compared: names and config.cfg's
// lines go through this byte by byte.
inline constexpr auto kAsciiLower = [] {
  std::array<char, 256> lower{};
  for (int c = 0; c < 256; ++c)
    lower[c] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower;
}();

constexpr char ascii_lower(char c) {
  return kAsciiLower[static_cast<unsigned char>(c)];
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

// Orders texts as same_ignoring_case tells them apart: byte by byte, A-Z as a-z, a
// shorter text before a longer one that begins with it. Less than, equal to or greater
// than 0 as `a` comes before, with or after `b`.
constexpr int compare_ignoring_case(std::string_view a, std::string_view b) {
  const std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(ascii_lower(a[i]));
    const auto y = static_cast<unsigned char>(ascii_lower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The text with the letters A-Z in lower case, and every other byte as it is.
inline std::string lower_case_ascii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = ascii_lower(c);
  return lower;
}

// A control byte (0x00 to 0x1F, 0x7F) of a text from the board's files, shown as "?"
// where it would otherwise reach a console or a caller's terminal.
std::string without_control_bytes(std::string_view text);
constexpr bool is_control_byte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace quorvane

#endif  // QUORVANE_BASE_ASCII_H_

// A small ANSI cursor follower: enough of the codes BBS art uses to tell where text
// lands.
#include "check/ansi_screen.h"

#include <algorithm>
#include <string>

namespace quorvane {

namespace {

constexpr int kColumns = 80;

// The numbers of an ESC [ sequence, with `fallback` for those left out.
std::vector<int> parameters(std::string_view text, int fallback) {
  std::vector<int> numbers;
  std::string current;
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(current.empty() ? fallback : std::stoi(current.substr(0, 6)));
      current.clear();
    } else if (c >= '0' && c <= '9') {
      current.push_back(c);
    }
  }
  numbers.push_back(current.empty() ? fallback : std::stoi(current.substr(0, 6)));
  return numbers;
}

}  // namespace

std::vector<ScreenPosition> screen_positions(std::string_view text) {
  std::vector<ScreenPosition> positions(text.size());
  ScreenPosition cursor, saved;
  for (std::size_t i = 0; i < text.size(); ++i) {
    positions[i] = cursor;
    const char c = text[i];
    if (c == '\n') {
      ++cursor.line;
      cursor.column = 1;
    } else if (c == '\r') {
      cursor.column = 1;
    } else if (c == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < text.size() && !(text[end] >= '@' && text[end] <= '~')) ++end;
      if (end >= text.size()) break;
      const std::string_view body = text.substr(i + 2, end - i - 2);
      const std::vector<int> n = parameters(body, 1);
      switch (text[end]) {
        case 'A':
          cursor.line = std::max(1, cursor.line - n[0]);
          break;
        case 'B':
          cursor.line += n[0];
          break;
        case 'C':
          cursor.column = std::min(kColumns, cursor.column + n[0]);
          break;
        case 'D':
          cursor.column = std::max(1, cursor.column - n[0]);
          break;
        case 'H':
        case 'f':
          cursor.line = std::max(1, n[0]);
          cursor.column = std::clamp(n.size() > 1 ? n[1] : 1, 1, kColumns);
          break;
        case 's':
          saved = cursor;
          break;
        case 'u':
          cursor = saved;
          break;
        case 'J':
          // Clearing the whole screen also puts the cursor home, as ANSI.SYS does.
          if (n[0] == 2) cursor = ScreenPosition{};
          break;
        default:
          break;  // colours and clearing a line do not move the cursor
      }
      for (std::size_t j = i; j <= end; ++j) positions[j] = cursor;
      i = end;
    } else if (static_cast<unsigned char>(c) >= 0x20 || c == '\0') {
      if (++cursor.column > kColumns) {
        ++cursor.line;
        cursor.column = 1;
      }
    }
  }
  return positions;
}

}  // namespace quorvane

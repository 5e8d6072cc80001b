// Forming quorvane-check's lines.
#include "check/output.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace quorvane {

namespace {

std::string formed(const char* format, std::va_list args) {
  std::va_list again;
  // Measuring uses up the list it is given, so it runs on a copy and leaves `args` whole for the
  // second call, which writes the text.
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, again);
  va_end(again);
  if (length <= 0) return "";
  // One byte more for the NUL that vsnprintf adds: "ab" takes 3 bytes, and pop_back leaves 2.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.pop_back();
  return text;
}

}  // namespace

void print(Console& console, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  console.write(formed(format, args));
  va_end(args);
}

void print_note(Console& console, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  console.write_note(formed(format, args));
  va_end(args);
}

}  // namespace quorvane

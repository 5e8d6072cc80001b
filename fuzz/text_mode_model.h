// A model of the Windows runtime's text-mode reading, written apart from the program's
// own, that the fuzz targets check against.
#ifndef QUORVANE_FUZZ_TEXT_MODE_MODEL_H_
#define QUORVANE_FUZZ_TEXT_MODE_MODEL_H_

#include <string>
#include <string_view>

namespace quorvane::fuzz {

// The characters text-mode reading delivers for `bytes`: up to the first 0x1A,
// with each CR LF as one LF.
inline std::string text_mode(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1a'));
  std::string text(bytes.size(), '\0');
  size_t length = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text[length++] = bytes[i];
  }
  text.resize(length);
  return text;
}

}  // namespace quorvane::fuzz

#endif  // QUORVANE_FUZZ_TEXT_MODE_MODEL_H_

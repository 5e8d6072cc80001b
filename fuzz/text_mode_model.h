// A model of the Windows runtime's text-mode reading, written apart from the program's
// own, that the fuzz targets check against.
#ifndef QUORVANE_FUZZ_TEXT_MODE_MODEL_H_
#define QUORVANE_FUZZ_TEXT_MODE_MODEL_H_

#include <string>
#include <string_view>

namespace quorvane::fuzz {

// The characters text-mode reading delivers for `bytes`: up to the first 0x1A,
// with each CR LF as one LF. Into `text`, which keeps its room from one call to the
// next.
inline void text_mode(std::string_view bytes, std::string& text) {
  bytes = bytes.substr(0, bytes.find('\x1a'));
  text.clear();
  text.reserve(bytes.size());
  // Each stretch up to a CR that a LF follows, without that CR.
  for (size_t pair = bytes.find("\r\n"); pair != std::string_view::npos;
       pair = bytes.find("\r\n")) {
    text.append(bytes.substr(0, pair));
    bytes.remove_prefix(pair + 1);
  }
  text.append(bytes);
}

inline std::string text_mode(std::string_view bytes) {
  std::string text;
  text_mode(bytes, text);
  return text;
}

}  // namespace quorvane::fuzz

#endif  // QUORVANE_FUZZ_TEXT_MODE_MODEL_H_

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
  std::string text;
  text.reserve(bytes.size());
  // Each stretch up to a CR that a LF follows, without that CR.
  for (size_t pair = bytes.find("\r\n"); pair != std::string_view::npos;
       pair = bytes.find("\r\n")) {
    text.append(bytes.substr(0, pair));
    bytes.remove_prefix(pair + 1);
  }
  text.append(bytes);
  return text;
}

}  // namespace quorvane::fuzz

#endif  // QUORVANE_FUZZ_TEXT_MODE_MODEL_H_

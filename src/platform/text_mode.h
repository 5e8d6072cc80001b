// Text mode as the Windows runtime has it, as plain functions of a file's bytes:
// reading gives CR LF as LF, keeps a lone CR and ends at the first 0x1A; writing turns
// every LF into CR LF and adds nothing at the end.
#ifndef QUORVANE_PLATFORM_TEXT_MODE_H_
#define QUORVANE_PLATFORM_TEXT_MODE_H_

#include <string>
#include <string_view>

namespace quorvane {

// The characters text-mode reading delivers for the bytes of a file.
std::string from_text_mode(std::string bytes);

// The same for a file's bytes as they come, piece by piece: all the pieces give the
// characters that from_text_mode gives of the whole.
class TextModeReading {
 public:
  // The characters for the next bytes, appended to `out`; none once the end-of-file
  // byte has come.
  void add(std::string_view bytes, std::string& out);
  // The file has ended.
  void finish(std::string& out);
  // The end-of-file byte has come: the bytes after it are never read.
  bool ended() const { return ended_; }

 private:
  bool cr_held_ = false;  // the last piece ended in a CR, which a LF may follow
  bool ended_ = false;
};

// Hands `put` the bytes text-mode writing makes of `text`, piece by piece, without a
// copy of the whole: each stretch up to a LF, then "\r\n" in its place. False as soon as
// `put` is.
template <typename Put>
bool put_in_text_mode(std::string_view text, Put&& put) {
  for (;;) {
    const std::size_t lf = text.find('\n');
    if (!put(text.substr(0, lf))) return false;
    if (lf == std::string_view::npos) return true;
    if (!put(std::string_view("\r\n"))) return false;
    text.remove_prefix(lf + 1);
  }
}

// The bytes text-mode writing puts into a file for `text`.
std::string to_text_mode(std::string_view text);

}  // namespace quorvane

#endif  // QUORVANE_PLATFORM_TEXT_MODE_H_

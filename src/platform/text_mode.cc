// Text mode, reading and writing, on a file's bytes.
#include "platform/text_mode.h"

#include <algorithm>
#include <cstring>

namespace quorvane {

namespace {

constexpr char kEndOfText = 0x1A;

}  // namespace

std::string from_text_mode(std::string bytes) {
  const std::size_t end = std::min(bytes.find(kEndOfText), bytes.size());
  // Every CR that comes right before a LF is dropped, in place: each stretch between
  // two such CRs moves up over the ones dropped before it.
  std::size_t out = 0;
  for (std::size_t in = 0; in < end;) {
    const std::size_t cr = std::min(bytes.find("\r\n", in), end);
    std::memmove(bytes.data() + out, bytes.data() + in, cr - in);
    out += cr - in;
    in = cr + 1;
  }
  bytes.resize(out);
  return bytes;
}

void TextModeReading::add(std::string_view bytes, std::string& out) {
  if (ended_ || bytes.empty()) return;
  if (const std::size_t end = bytes.find(kEndOfText); end != std::string_view::npos) {
    bytes = bytes.substr(0, end);
    ended_ = true;
  }
  out.reserve(out.size() + bytes.size() + 1);
  if (cr_held_ && !bytes.empty()) {
    if (bytes.front() != '\n') out.push_back('\r');
    cr_held_ = false;
  }
  const bool ends_in_cr = !bytes.empty() && bytes.back() == '\r';
  while (!bytes.empty()) {
    const std::size_t cr = bytes.find("\r\n");
    out.append(bytes.substr(0, cr));
    if (cr == std::string_view::npos) break;
    bytes.remove_prefix(cr + 1);
  }
  if (ends_in_cr && !ended_) {
    out.pop_back();
    cr_held_ = true;
  }
  if (ended_) finish(out);
}

void TextModeReading::finish(std::string& out) {
  if (cr_held_) out.push_back('\r');
  cr_held_ = false;
  ended_ = true;
}

std::string to_text_mode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  put_in_text_mode(text, [&](std::string_view piece) {
    bytes.append(piece);
    return true;
  });
  return bytes;
}

}  // namespace quorvane

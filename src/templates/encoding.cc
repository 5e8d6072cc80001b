// The UTF-8 test of a template's text.
#include "templates/encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace quorvane {

namespace {

// The length of a sequence that `lead` begins, or 0 for a byte that begins none.
std::size_t lead_length(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The length of the valid UTF-8 sequence at the start of `text`, or 0.
std::size_t sequence_length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(0);
  const std::size_t length = lead_length(lead);
  if (length == 0) return 0;
  // The range of the second byte, which rules out overlong forms, surrogates and
  // anything above U+10FFFF; the later ones are 0x80 to 0xBF.
  const uint8_t low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  const uint8_t high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The first byte from `at` on that is 0x80 or above, eight bytes at a time where the
// text allows; the text's size for none.
std::size_t next_high_byte(std::string_view text, std::size_t at) {
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  for (uint64_t word; at + sizeof word <= text.size(); at += sizeof word) {
    std::memcpy(&word, text.data() + at, sizeof word);
    if ((word & kHighBits) != 0) break;
  }
  while (at < text.size() && static_cast<uint8_t>(text[at]) < 0x80) ++at;
  return at;
}

}  // namespace

void Utf8Test::add(std::string_view text) {
  if (first_.size() < kByteOrderMark.size())
    first_.append(text.substr(0, kByteOrderMark.size() - first_.size()));
  if (!valid_) return;
  std::size_t at = 0;
  if (!held_.empty()) {
    const std::size_t length = lead_length(static_cast<uint8_t>(held_[0]));
    at = std::min(length - held_.size(), text.size());
    held_.append(text.substr(0, at));
    if (held_.size() < length) return;
    if (sequence_length(held_) == 0) {
      valid_ = false;
      return;
    }
    high_ = true;
    held_.clear();
  }
  while ((at = next_high_byte(text, at)) < text.size()) {
    const auto lead = static_cast<uint8_t>(text[at]);
    const std::size_t length = lead_length(lead);
    if (length == 0) {
      valid_ = false;
      return;
    }
    if (text.size() - at < length) {
      held_.assign(text.substr(at));
      return;
    }
    if (sequence_length(text.substr(at)) == 0) {
      valid_ = false;
      return;
    }
    high_ = true;
    at += length;
  }
}

bool Utf8Test::saved_as_utf8() const {
  if (first_ == kByteOrderMark) return true;
  return valid_ && high_ && held_.empty();
}

bool is_saved_as_utf8(std::string_view text) {
  Utf8Test test;
  test.add(text);
  return test.saved_as_utf8();
}

}  // namespace quorvane

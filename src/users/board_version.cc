// Reading the version at the start of a board's mystic.dat.
#include "users/board_version.h"

#include <array>
#include <cstdint>

#include "base/ascii.h"
#include "users/messages.h"

namespace quorvane {

namespace {

constexpr std::size_t kLongestVersion = 8;

// The number of digits from `at`, moving `at` behind them; nothing without a digit.
std::optional<int> number_at(std::string_view text, std::size_t& at) {
  if (at >= text.size() || !is_digit(text[at])) return std::nullopt;
  int number = 0;
  // The loop leaves `at` on the first character that is no digit, where the caller looks for the
  // "." next. The at most 8 characters that board_version returns keep the number within an int.
  for (; at < text.size() && is_digit(text[at]); ++at)
    number = number * 10 + (text[at] - '0');
  return number;
}

}  // namespace

std::optional<std::string> board_version(Disk& disk, const Settings& settings,
                                         bool* unreadable) {
  const std::string name = board_data_file_name(settings);
  // One read fetches the length byte and the longest text together, 9 bytes; a shorter file gives
  // fewer.
  std::array<uint8_t, 1 + kLongestVersion> start{};
  const std::optional<std::size_t> got = disk.read_block(name, 0, start);
  // Missing, or no file (a folder, a pipe): no mystic.dat of a board's.
  if (unreadable != nullptr) *unreadable = !got && disk.kind(name) == FileKind::file;
  if (!got || *got == 0) return std::nullopt;
  const std::size_t length = start[0];
  // The upper limit keeps the text inside `start`. The last test refuses a file cut short: a
  // length of 4 with three characters gives 4 bytes where 5 are needed.
  if (length < 1 || length > kLongestVersion || *got < 1 + length) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(start.data() + 1), length);
}

bool has_newer_user_layout(std::string_view version) {
  std::size_t at = 0;
  const std::optional<int> major = number_at(version, at);
  if (!major || at >= version.size() || version[at] != '.') return false;
  ++at;
  const std::optional<int> minor = number_at(version, at);
  if (!minor) return false;
  // Compared as numbers, not as text: "1.9" gives 9 and stays below 10, "1.10 A38" gives 10, and
  // "2.0" passes by its major number alone.
  return *major > 1 || (*major == 1 && *minor >= 10);
}

Result<BoardVersionCheck> check_board_version(Disk& disk, const Settings& settings) {
  bool unreadable = false;
  const std::optional<std::string> version = board_version(disk, settings, &unreadable);
  // Without a version the run goes on; only `unreadable` tells the caller why none was found.
  if (!version || !has_newer_user_layout(*version)) return BoardVersionCheck{unreadable};
  return board_too_new(*version);
}

Status check_run_board(Env& env, const Settings& settings) {
  const Result<BoardVersionCheck> board = check_board_version(env.disk, settings);
  // The stop is handed back unprinted; only the warning is written here.
  if (!board.ok()) return board.error();
  if (board->unreadable) env.console.write(unreadable_board_data_warning());
  return {};
}

}  // namespace quorvane

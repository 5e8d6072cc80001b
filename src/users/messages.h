// What a run says about the board's users.dat and mystic.dat: its stops, and its
// warnings when it goes on. Every message ends with its line end.
#ifndef QUORVANE_USERS_MESSAGES_H_
#define QUORVANE_USERS_MESSAGES_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "base/error.h"

namespace quorvane {

// The Mystic versions whose users.dat quorvane reads.
inline constexpr std::string_view kReadableMysticVersions = "1.07 to 1.09";

Error board_too_new(std::string_view version);
Error users_unreadable(const std::string& users_name);

std::string unreadable_board_data_warning();
std::string part_record_warning(std::size_t bytes);

}  // namespace quorvane

#endif  // QUORVANE_USERS_MESSAGES_H_

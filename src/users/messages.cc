// The texts of the messages about the board's users.dat and mystic.dat.
#include "users/messages.h"

#include "base/ascii.h"

namespace quorvane {

Error board_too_new(std::string_view version) {
  return Error(Cause::board_too_new,
               "Mystic " + without_control_bytes(version) +
                   " board: its Users.dat has a layout that Quorvane cannot read (it "
                   "reads Mystic " +
                   std::string(kReadableMysticVersions) + ").\n");
}

// The file is named on a line of its own, as formed from PATH: the night's log then
// tells a wrong PATH from a file that is there but cannot be read.
Error users_unreadable(const std::string& users_name) {
  return Error(Cause::users_unreadable,
               "Unable to read/open Users.dat!\n " + users_name + "\n");
}

std::string unreadable_board_data_warning() {
  return "Warning: mystic.dat cannot be read; the board's version is not checked\n";
}

std::string part_record_warning(std::size_t bytes) {
  return "Warning: users.dat ends in a part record of " + std::to_string(bytes) +
         " bytes; is it a Mystic 1.07 user file?\n";
}

}  // namespace quorvane

// What quorvane-check's preview needs of the system: a private temporary folder, and
// starting a program without a command interpreter.
#ifndef QUORVANE_CHECK_PROCESS_H_
#define QUORVANE_CHECK_PROCESS_H_

#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// Makes a new folder that only this user may use, in the system's temporary folder;
// nothing when it cannot be made.
std::optional<std::string> make_private_folder();

// Removes the files `names` in the private folder, then the folder.
void remove_private_folder(const std::string& folder,
                           const std::vector<std::string>& names);

// Runs a program found on the PATH with these arguments, without a command
// interpreter; gives its exit status, or kProgramNotFound when it cannot be started.
constexpr int kProgramNotFound = -1;
int run_program(const std::vector<std::string>& arguments);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_PROCESS_H_

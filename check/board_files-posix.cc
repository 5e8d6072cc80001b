// The board's folders and files as POSIX tells of them: stat and access.
#include <sys/stat.h>
#include <unistd.h>

#include "check/board_files.h"

namespace quorvane {

bool folder_takes_new_files(const std::string& folder, const std::string&) {
  return access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string make_writable_advice(const std::string& name) {
  return "let the account that runs quorvane write it (chmod u+w " + name +
         ", as its owner)";
}

}  // namespace quorvane

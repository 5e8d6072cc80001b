// Opening regular files on POSIX: one open and one fstat.
#include "platform/regular_file-posix.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace quorvane {

int open_regular_file(const std::string& name, int flags, struct stat* info) {
  if (name.find('\0') != std::string::npos) {
    errno = EINVAL;
    return -1;
  }
  const int fd = open(name.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (fstat(fd, info) != 0 || !S_ISREG(info->st_mode)) {
    close(fd);
    // It is there, whatever it is.
    errno = EINVAL;
    return -1;
  }
  return fd;
}

}  // namespace quorvane

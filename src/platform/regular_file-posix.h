// The one way the POSIX build opens a file it reads or writes where it stands: only a
// regular file, found without waiting and without taking a terminal.
#ifndef QUORVANE_PLATFORM_REGULAR_FILE_POSIX_H_
#define QUORVANE_PLATFORM_REGULAR_FILE_POSIX_H_

#include <sys/stat.h>

#include <string>

namespace quorvane {

// Opens `name` with `flags` (O_RDONLY, O_RDWR, O_WRONLY, and O_NOFOLLOW where a link
// must not be followed), without waiting (a pipe would wait for its other end) and
// without making a terminal the program's own, and keeps it only when it is a regular
// file, whose `info` it gives. -1 otherwise, with errno ENOENT when nothing is there
// and EINVAL when something other than a regular file is; a name holding a NUL byte
// is never opened. O_NONBLOCK changes nothing for a regular file, so it stays set.
int open_regular_file(const std::string& name, int flags, struct stat* info);

}  // namespace quorvane

#endif  // QUORVANE_PLATFORM_REGULAR_FILE_POSIX_H_

// Binary files on POSIX: one open, one fstat and one read per block.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/binary_file.h"
#include "platform/regular_file-posix.h"

namespace quorvane {

namespace {

// A descriptor of `name` when it is a regular file; -1 otherwise.
int open_regular(const std::string& name, int access) {
  struct stat info {};
  return open_regular_file(name, access, &info);
}

}  // namespace

bool open_for_update(const std::string& name) {
  const int fd = open_regular(name, O_RDWR);
  if (fd < 0) return false;
  close(fd);
  return true;
}

std::optional<std::size_t> read_block(const std::string& name, uint64_t offset,
                                      std::span<uint8_t> block) {
  const int fd = open_regular(name, O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::size_t got = 0;
  if (offset <= static_cast<uint64_t>(LLONG_MAX) - block.size()) {
    while (got < block.size()) {
      const ssize_t n = pread(fd, block.data() + got, block.size() - got,
                              static_cast<off_t>(offset + got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
  }
  close(fd);
  return got;
}

}  // namespace quorvane

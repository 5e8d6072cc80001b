// Binary files on POSIX: one open, one fstat and one read per block.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/binary_file.h"
#include "platform/regular_file-posix.h"

namespace quorvane {

bool open_for_update(const std::string& name) {
  struct stat info {};
  const int fd = open_regular_file(name, O_RDWR, &info);
  if (fd < 0) return false;
  close(fd);
  return true;
}

std::optional<std::size_t> read_block(const std::string& name, uint64_t offset,
                                      std::span<uint8_t> block) {
  struct stat info {};
  const int fd = open_regular_file(name, O_RDONLY, &info);
  if (fd < 0) return std::nullopt;
  std::size_t got = 0;
  bool failed = false;
  if (offset <= static_cast<uint64_t>(LLONG_MAX) - block.size()) {
    while (got < block.size()) {
      const ssize_t n = pread(fd, block.data() + got, block.size() - got,
                              static_cast<off_t>(offset + got));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) failed = true;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    // A read that comes up short ends the file only where the file ends: asked again,
    // a file that still holds more there has failed to give it.
    if (!failed && got < block.size())
      failed =
          fstat(fd, &info) != 0 || static_cast<uint64_t>(info.st_size) > offset + got;
  }
  close(fd);
  if (failed) return std::nullopt;
  return got;
}

std::optional<std::string> read_file_bytes(const std::string& name, ReadStop* stop) {
  if (stop != nullptr) *stop = ReadStop::failed;
  struct stat info {};
  const int fd = open_regular_file(name, O_RDONLY, &info);
  if (fd < 0) return std::nullopt;
  // Closed on every way out, std::bad_alloc among them.
  struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } closer{fd};
  std::string bytes;
  bytes.reserve(room_for(static_cast<uint64_t>(info.st_size), bytes));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    bytes.append(buffer, room_for(static_cast<std::size_t>(n), bytes));
  }
  if (stop != nullptr) *stop = ReadStop::none;
  return bytes;
}

}  // namespace quorvane

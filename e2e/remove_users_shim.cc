// Loaded into quorvane by a fault test: takes users.dat away in the middle of a run, as a
// board might, or makes a read of it fail as a bad disk does.
// QUORVANE_USERS_SHIM says when, and what happens:
//   after-screen1      removed once topstat1.ans has been moved into place (the default)
//   after-update-open  removed right after the first opening for update, before the
//                      opening for reading that follows it
//   fifo-after-count   a FIFO once a read of it has come up short (the count of users
//                      has ended), before the next opening
//   folder-after-count a folder, the same way
//   fail-read-N        the Nth read of users.dat (from 1) fails with EIO
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "e2e/shim.h"

namespace {

enum class When {
  after_screen1,
  after_update_open,
  fifo_after_count,
  folder_after_count,
  fail_read,
};

std::string chosen_name() {
  const char* value = std::getenv("QUORVANE_USERS_SHIM");
  return value == nullptr ? "" : value;
}

constexpr char kFailRead[] = "fail-read-";

When when() {
  static const When chosen = [] {
    const std::string name = chosen_name();
    if (name == "after-update-open") return When::after_update_open;
    if (name == "fifo-after-count") return When::fifo_after_count;
    if (name == "folder-after-count") return When::folder_after_count;
    if (name.rfind(kFailRead, 0) == 0) return When::fail_read;
    return When::after_screen1;
  }();
  return chosen;
}

// For fail-read-N: N.
long failing_read() {
  static const long n = std::atol(chosen_name().c_str() + std::strlen(kFailRead));
  return n;
}

bool screen1_moved = false;
bool read_came_up_short = false;
bool done = false;

bool ends_with(const char* text, const char* suffix) {
  std::size_t length = std::strlen(text), suffix_length = std::strlen(suffix);
  return length >= suffix_length &&
         std::strcmp(text + length - suffix_length, suffix) == 0;
}

bool is_users_file(const char* path) {
  return path != nullptr && ends_with(path, "users.dat");
}

// True when the open file `fd` has a name that ends with `suffix`.
bool fd_ends_with(int fd, const char* suffix) {
  const std::string name = quorvane::e2e::open_file_name(fd);
  return !name.empty() && ends_with(name.c_str(), suffix);
}

bool is_users_fd(int fd) {
  return fd_ends_with(fd, "users.dat");
}

// True when this read is to fail, as one from a bad disk.
bool read_fails(int fd) {
  if (when() != When::fail_read || !is_users_fd(fd)) return false;
  static long reads = 0;
  return ++reads == failing_read();
}

void before_open(const char* path) {
  if (done || !is_users_file(path)) return;
  if (when() == When::after_screen1 && screen1_moved) {
    unlink(path);
    done = true;
  }
  if (read_came_up_short &&
      (when() == When::fifo_after_count || when() == When::folder_after_count)) {
    unlink(path);
    if (when() == When::fifo_after_count) mkfifo(path, 0666);
    if (when() == When::folder_after_count) mkdir(path, 0755);
    done = true;
  }
}

void after_open(const char* path, bool for_update, bool opened) {
  if (done || !opened || !for_update || !is_users_file(path)) return;
  if (when() == When::after_update_open) {
    unlink(path);
    done = true;
  }
}

// A read that gets less than it asked for, whichever call the program reads with.
void after_read(int fd, ssize_t got, std::size_t count) {
  if (got >= 0 && static_cast<std::size_t>(got) < count && is_users_fd(fd))
    read_came_up_short = true;
}

using Fopen = std::FILE* (*)(const char*, const char*);
using Fread = std::size_t (*)(void*, std::size_t, std::size_t, std::FILE*);
using Read = ssize_t (*)(int, void*, std::size_t);
using Pread = ssize_t (*)(int, void*, std::size_t, off_t);
using Rename = int (*)(const char*, const char*);

std::FILE* fopen_with(Fopen real, const char* path, const char* mode) {
  before_open(path);
  std::FILE* file = real(path, mode);
  after_open(path, std::strchr(mode, '+') != nullptr, file != nullptr);
  return file;
}

// A read of `count` bytes by `real_read`, which fails as one from a bad disk where it is
// to.
template <typename RealRead>
ssize_t read_with(int fd, std::size_t count, RealRead real_read) {
  if (read_fails(fd)) {
    errno = EIO;
    return -1;
  }
  ssize_t got = real_read();
  after_read(fd, got, count);
  return got;
}

}  // namespace

int quorvane::e2e::shim_open(RealOpen real, const char* path, int flags, mode_t mode) {
  before_open(path);
  int fd = real(path, flags, mode);
  after_open(path, (flags & O_ACCMODE) == O_RDWR, fd >= 0);
  return fd;
}

extern "C" std::FILE* fopen(const char* path, const char* mode) {
  static Fopen real = reinterpret_cast<Fopen>(dlsym(RTLD_NEXT, "fopen"));
  return fopen_with(real, path, mode);
}

extern "C" std::FILE* fopen64(const char* path, const char* mode) {
  static Fopen real = reinterpret_cast<Fopen>(dlsym(RTLD_NEXT, "fopen64"));
  return fopen_with(real, path, mode);
}

extern "C" std::size_t fread(void* buffer, std::size_t size, std::size_t count,
                             std::FILE* file) {
  static Fread real = reinterpret_cast<Fread>(dlsym(RTLD_NEXT, "fread"));
  if (read_fails(fileno(file))) {
    errno = EIO;
    return 0;
  }
  std::size_t got = real(buffer, size, count, file);
  if (got < count && is_users_fd(fileno(file))) read_came_up_short = true;
  return got;
}

extern "C" ssize_t read(int fd, void* buffer, std::size_t count) {
  static Read real = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "read"));
  return read_with(fd, count, [&] { return real(fd, buffer, count); });
}

extern "C" ssize_t pread(int fd, void* buffer, std::size_t count, off_t offset) {
  static Pread real = reinterpret_cast<Pread>(dlsym(RTLD_NEXT, "pread"));
  return read_with(fd, count, [&] { return real(fd, buffer, count, offset); });
}

extern "C" ssize_t pread64(int fd, void* buffer, std::size_t count, off_t offset) {
  static Pread real = reinterpret_cast<Pread>(dlsym(RTLD_NEXT, "pread64"));
  return read_with(fd, count, [&] { return real(fd, buffer, count, offset); });
}

extern "C" int rename(const char* from, const char* to) {
  static Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  int result = real(from, to);
  if (result == 0 && ends_with(to, "topstat1.ans")) screen1_moved = true;
  return result;
}

// Loaded into quorvane by a fault test: removes users.dat once the first report has been
// moved into place, as a board might between the two report runs.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

bool first_report_written = false;

bool ends_with(const char* text, const char* suffix) {
  std::size_t length = std::strlen(text), suffix_length = std::strlen(suffix);
  return length >= suffix_length &&
         std::strcmp(text + length - suffix_length, suffix) == 0;
}

void before_open(const char* path) {
  if (first_report_written && ends_with(path, "users.dat")) unlink(path);
}

using Open = int (*)(const char*, int, ...);
using Rename = int (*)(const char*, const char*);

int open_with(const char* symbol, const char* path, int flags, va_list rest) {
  static Open real_open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "open"));
  static Open real_open64 = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "open64"));
  before_open(path);
  mode_t mode = (flags & O_CREAT) != 0 ? va_arg(rest, mode_t) : 0;
  return (std::strcmp(symbol, "open") == 0 ? real_open : real_open64)(path, flags, mode);
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  int fd = open_with("open", path, flags, rest);
  va_end(rest);
  return fd;
}

extern "C" int open64(const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  int fd = open_with("open64", path, flags, rest);
  va_end(rest);
  return fd;
}

extern "C" int rename(const char* from, const char* to) {
  static Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  int result = real(from, to);
  if (result == 0 && ends_with(to, "topstat1.ans")) first_report_written = true;
  return result;
}

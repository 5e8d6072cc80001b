// The open() and open64() of every test shim, and what the shims share.
#include "e2e/shim.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>

namespace quorvane::e2e {

// Stands in front of the C library's open calls: each wrapper looks up the real function once,
// then passes it with the caller's arguments to the shim's shim_open, whose result goes back to
// the program. RTLD_NEXT searches only the libraries after this one, so a wrapper does not find
// itself.
void* real_function(const char* name) {
  return dlsym(RTLD_NEXT, name);
}

std::string open_file_name(int fd) {
  char link[64], target[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  // readlink adds no terminating zero, so the string is built from the returned length.
  const ssize_t length = readlink(link, target, sizeof target - 1);
  if (length <= 0) return "";
  return std::string(target, static_cast<std::size_t>(length));
}

}  // namespace quorvane::e2e

namespace {

using quorvane::e2e::RealOpen;

int open_through(RealOpen real, const char* path, int flags, va_list rest) {
  // Callers pass a mode only along with O_CREAT; reading one that was not passed would be
  // undefined.
  const mode_t mode = (flags & O_CREAT) != 0 ? va_arg(rest, mode_t) : 0;
  return quorvane::e2e::shim_open(real, path, flags, mode);
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
  static RealOpen real = reinterpret_cast<RealOpen>(quorvane::e2e::real_function("open"));
  va_list rest;
  va_start(rest, flags);
  const int fd = open_through(real, path, flags, rest);
  va_end(rest);
  return fd;
}

extern "C" int open64(const char* path, int flags, ...) {
  static RealOpen real =
      reinterpret_cast<RealOpen>(quorvane::e2e::real_function("open64"));
  va_list rest;
  va_start(rest, flags);
  const int fd = open_through(real, path, flags, rest);
  va_end(rest);
  return fd;
}

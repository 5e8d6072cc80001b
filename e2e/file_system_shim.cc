// Loaded into quorvane by a test: a file system that lacks what the program can do
// without, or another run that moves a file at the worst moment.
// QUORVANE_FILE_SYSTEM_SHIM says which:
//   no-links           link() fails with EPERM, as on a file system without hard links
//   no-links-full      the same, and config.cfg made at its own name takes no byte, as
//                      on a full disk (its descriptor becomes /dev/full's)
//   no-locks           flock() fails with ENOLCK, as on a file system without locks
//   new-file-taken     the first new file (.quorvane-new) that the program makes is
//                      removed by name right before its lock, as by another run that
//                      took it for a leftover
//   leftover-replaced  the first leftover that the program opens to remove is
//                      replaced right before its lock by another run's new file, which
//                      that run holds locked
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "e2e/shim.h"

namespace {

std::string mode() {
  static const std::string chosen = [] {
    const char* value = std::getenv("QUORVANE_FILE_SYSTEM_SHIM");
    return std::string(value == nullptr ? "" : value);
  }();
  return chosen;
}

// The descriptors the program made new files with.
std::set<int>& made() {
  static std::set<int> descriptors;
  return descriptors;
}

bool done = false;

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() &&
         text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool is_new_file(const std::string& name) {
  return name.find(".quorvane-new") != std::string::npos;
}

// Another run's new file at `name`, made and locked by that run, in the place of what
// was there.
void replace_with_anothers(const std::string& name) {
  const std::string theirs = name + ".theirs";
  const int fd = open(theirs.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return;
  const char bytes[] = "another run's new file";
  [[maybe_unused]] ssize_t wrote = write(fd, bytes, sizeof bytes - 1);
  using Flock = int (*)(int, int);
  static Flock real = reinterpret_cast<Flock>(dlsym(RTLD_NEXT, "flock"));
  real(fd, LOCK_EX);  // held until the program ends, as that run holds it
  rename(theirs.c_str(), name.c_str());
}

}  // namespace

int quorvane::e2e::shim_open(RealOpen real, const char* path, int flags, mode_t mode) {
  const int fd = real(path, flags, mode);
  if (fd >= 0) {
    if ((flags & O_CREAT) != 0)
      made().insert(fd);
    else
      made().erase(fd);
  }
  return fd;
}

extern "C" int link(const char* from, const char* to) {
  using Link = int (*)(const char*, const char*);
  static Link real = reinterpret_cast<Link>(dlsym(RTLD_NEXT, "link"));
  if (mode() == "no-links" || mode() == "no-links-full") {
    errno = EPERM;
    return -1;
  }
  return real(from, to);
}

extern "C" std::FILE* fdopen(int fd, const char* how) {
  using Fdopen = std::FILE* (*)(int, const char*);
  static Fdopen real = reinterpret_cast<Fdopen>(dlsym(RTLD_NEXT, "fdopen"));
  if (mode() == "no-links-full" && made().count(fd) != 0 &&
      ends_with(quorvane::e2e::open_file_name(fd), "/config.cfg")) {
    const int full = ::open("/dev/full", O_WRONLY);
    if (full >= 0) {
      dup2(full, fd);
      close(full);
    }
  }
  return real(fd, how);
}

extern "C" int flock(int fd, int operation) {
  using Flock = int (*)(int, int);
  static Flock real = reinterpret_cast<Flock>(dlsym(RTLD_NEXT, "flock"));
  if (mode() == "no-locks") {
    errno = ENOLCK;
    return -1;
  }
  const std::string name = quorvane::e2e::open_file_name(fd);
  if (!done && is_new_file(name)) {
    const bool new_one = made().count(fd) != 0;
    if (mode() == "new-file-taken" && new_one) {
      done = true;
      unlink(name.c_str());
    } else if (mode() == "leftover-replaced" && !new_one) {
      done = true;
      replace_with_anothers(name);
    }
  }
  return real(fd, operation);
}

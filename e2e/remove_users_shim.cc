// Loaded into quorvane by a fault test: removes users.dat once the first report has been
// opened for writing, as a board might between the two report runs.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

bool first_report_written = false;

bool ends_with(const char* text, const char* suffix) {
  std::size_t length = std::strlen(text), suffix_length = std::strlen(suffix);
  return length >= suffix_length &&
         std::strcmp(text + length - suffix_length, suffix) == 0;
}

void watch(const char* path, const char* mode) {
  if (ends_with(path, "topstat1.ans") && mode[0] == 'w') {
    first_report_written = true;
  } else if (first_report_written && ends_with(path, "users.dat")) {
    unlink(path);
  }
}

using Fopen = std::FILE* (*)(const char*, const char*);

}  // namespace

extern "C" std::FILE* fopen(const char* path, const char* mode) {
  static Fopen real = reinterpret_cast<Fopen>(dlsym(RTLD_NEXT, "fopen"));
  watch(path, mode);
  return real(path, mode);
}

extern "C" std::FILE* fopen64(const char* path, const char* mode) {
  static Fopen real = reinterpret_cast<Fopen>(dlsym(RTLD_NEXT, "fopen64"));
  watch(path, mode);
  return real(path, mode);
}

// --show on a Linux terminal: CP437 characters in UTF-8 where the locale wants them.
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>

#include "check/console.h"
#include "check/cp437.h"

namespace quorvane {

bool show_screen(std::string_view bytes, std::string*) {
  std::string out;
  if (isatty(STDOUT_FILENO)) {
    // The terminal's character set is the locale's.
    std::setlocale(LC_CTYPE, "");
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    out = utf8 ? cp437_to_utf8(bytes) : std::string(bytes);
    out += kScreenEnd;
    bytes = out;
  }
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
  return true;
}

}  // namespace quorvane

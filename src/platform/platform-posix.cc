// The platform layer on POSIX: the current folder, PAUSE and the console as the
// Windows runtime has them.
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/platform.h"

namespace quorvane {

const char* platform_name() {
  return "Linux";
}

char separator() {
  return '/';
}

std::optional<std::string> current_folder() {
  std::string buffer(256, '\0');
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr) {
      buffer.resize(buffer.find('\0'));
      return buffer;
    }
    if (errno != ERANGE) return std::nullopt;
    buffer.assign(buffer.size() * 2, '\0');
  }
}

std::optional<std::string> program_folder() {
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t got = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (got < 0) return std::nullopt;
    if (static_cast<std::size_t>(got) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(got));
      break;
    }
    buffer.assign(buffer.size() * 2, '\0');
  }
  const std::size_t slash = buffer.find_last_of('/');
  if (slash == std::string::npos) return std::nullopt;
  return slash == 0 ? "/" : buffer.substr(0, slash);
}

void pause() {
  std::fputs("Press any key to continue . . . ", stdout);
  std::fflush(stdout);
  // Without a terminal there is no key to wait for; the prompt's line ends all the
  // same, so that a log's next line stands on a line of its own.
  termios saved{};
  if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0) {
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    char key = 0;
    [[maybe_unused]] ssize_t got = read(STDIN_FILENO, &key, 1);
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  }
  std::fputs("\n", stdout);
}

void ignore_write_signals() {
  // The Windows runtime has no such signals: writing to a closed pipe, or past the
  // file size limit (ulimit -f), only fails there. A write beyond the limit then takes
  // the paths of any failed write: a cut file is removed and the old one kept.
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

}  // namespace quorvane

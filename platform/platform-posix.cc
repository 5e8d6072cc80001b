// The platform layer on POSIX: emulates the Windows runtime's text mode and PAUSE.
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/platform.h"

namespace quorvane {

namespace {
constexpr int kEndOfText = 0x1A;
}  // namespace

const char* platform_name() {
  return "Linux";
}

char separator() {
  return '/';
}

std::optional<std::string> current_folder() {
  std::string buffer(256, '\0');
  // A path too long for the buffer gives ERANGE, and the size doubles from 256 to 512, 1024 and so
  // on; another error ends the search.
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr) {
      buffer.resize(buffer.find('\0'));
      return buffer;
    }
    if (errno != ERANGE) return std::nullopt;
    buffer.assign(buffer.size() * 2, '\0');
  }
}

std::optional<std::string> make_private_folder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/quorvane-XXXXXX";
  // mkdtemp writes the name it chose over the six X's, so pattern then holds the real folder, open
  // to its owner only.
  if (mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  return pattern;
}

// The list must start with the program's name, since argv[0] is what the PATH is searched for. The
// pointers in argv borrow the strings of arguments.
int run_program(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& word : arguments)
    argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    return kProgramNotFound;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return kProgramNotFound;
  // The shell's way of telling that the program was not found.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return kProgramNotFound;
  // A program ended by a signal gives 128 plus its number, as shells do: signal 9 gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void pause() {
  std::fputs("Press any key to continue . . . ", stdout);
  std::fflush(stdout);
  // Without a terminal there is no key to wait for, so a run with redirected input goes on at
  // once.
  if (!isatty(STDIN_FILENO)) return;
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
  termios raw = saved;
  // Without ICANON a key arrives before Enter is pressed; without ECHO it is not shown.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  char key = 0;
  [[maybe_unused]] ssize_t got = read(STDIN_FILENO, &key, 1);
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  std::fputs("\n", stdout);
}

TextReader::TextReader(const std::string& name) {
  file_ = std::fopen(name.c_str(), "rb");
  if (file_ == nullptr) missing_ = (errno == ENOENT);
}

int TextReader::get() {
  if (file_ == nullptr || at_end_) return EOF;
  int c = getc_unlocked(file_);
  if (c == kEndOfText || c == EOF) {
    // Remembered, so that later calls do not read on into the bytes behind a 0x1A.
    at_end_ = true;
    return EOF;
  }
  if (c == '\r') {
    int next = getc_unlocked(file_);
    if (next == '\n') return '\n';
    // Put back to be judged by the next call: CR CR LF comes out as CR, then LF.
    if (next != EOF) ungetc(next, file_);
  }
  return c;
}

TextWriter::TextWriter(const std::string& name) {
  file_ = std::fopen(name.c_str(), "wb");
}

// Sends "a\nb" out as "a", CR LF, "b". A failure stays in ok_, so later calls write nothing and
// give false too.
bool TextWriter::write(std::string_view text) {
  if (file_ == nullptr) ok_ = false;
  while (ok_ && !text.empty()) {
    std::size_t line = text.find('\n');
    std::string_view piece = text.substr(0, line);
    if (std::fwrite(piece.data(), 1, piece.size(), file_) != piece.size()) ok_ = false;
    if (line == std::string_view::npos) break;
    if (ok_ && std::fwrite("\r\n", 1, 2, file_) != 2) ok_ = false;
    text.remove_prefix(line + 1);
  }
  return ok_;
}

}  // namespace quorvane

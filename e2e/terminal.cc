// A program on a pseudo-terminal, as on a sysop's screen.
#include "e2e/terminal.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "gtest/gtest.h"

namespace quorvane::e2e {

using Clock = std::chrono::steady_clock;

// Opens the terminal pair with its mode and size already set, then forks; the child makes the
// slave its console, enters the sandbox and becomes the command. The parent keeps both ends.
Terminal::Terminal(const Sandbox& box, const std::vector<std::string>& command,
                   const std::vector<std::string>& environment, bool raw_output,
                   int least_read) {
  termios settings{};
  // With `raw_output` this mode stands as it is, so echo, line mode and signal keys are off too,
  // and `least_read` is not applied.
  cfmakeraw(&settings);
  if (!raw_output) {
    // A terminal as a login gives it: lines, echo, LF shown as CR LF.
    settings.c_iflag = ICRNL | IXON;
    settings.c_oflag = OPOST | ONLCR;
    settings.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN;
    settings.c_cflag = CS8 | CREAD;
    settings.c_cc[VMIN] = static_cast<cc_t>(least_read);
    // Ctrl-C, Ctrl-D and DEL as control characters, so that type("\x03") interrupts the program
    // while ISIG is on.
    settings.c_cc[VINTR] = 3;
    settings.c_cc[VEOF] = 4;
    settings.c_cc[VERASE] = 127;
  }
  winsize size{.ws_row = 25, .ws_col = 80, .ws_xpixel = 0, .ws_ypixel = 0};
  std::vector<std::string> words = command;
  if (openpty(&master_, &slave_, nullptr, &settings, &size) != 0)
    throw std::runtime_error("openpty failed");
  child_ = fork();
  if (child_ < 0) throw std::runtime_error("fork failed");
  if (child_ == 0) {
    close(master_);
    // Starts a new session with the slave as its controlling terminal and as standard input,
    // output and error.
    if (login_tty(slave_) != 0) _exit(126);
    if (chdir(box.dir().c_str()) != 0) _exit(126);
    for (const std::string& entry : environment) putenv(strdup(entry.c_str()));
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // _exit skips the exit handlers and buffered output copied from the test process. finish()
    // then reports 127 for a command that could not be started, 126 for a failed setup.
    _exit(127);
  }
}

Terminal::~Terminal() {
  // Once running() has reaped the child, its process number may belong to another process, so it
  // must not be signalled again.
  if (!ended_) {
    kill(child_, SIGKILL);
    waitpid(child_, &status_, 0);
  }
  close(master_);
  close(slave_);
}

termios Terminal::mode() const {
  termios settings{};
  if (tcgetattr(slave_, &settings) != 0) ADD_FAILURE() << "the terminal's mode is gone";
  return settings;
}

void Terminal::read_available(int milliseconds) {
  pollfd wait{master_, POLLIN, 0};
  // Waits at most the given time and takes one read of up to 4096 bytes, so callers loop.
  if (poll(&wait, 1, milliseconds) <= 0) return;
  char buffer[4096];
  ssize_t got = read(master_, buffer, sizeof buffer);
  if (got > 0) screen_.append(buffer, static_cast<std::size_t>(got));
}

// Searches everything read since the start, so text shown earlier matches at once. After a timeout
// it returns the screen just the same; the caller must check for the text.
std::string Terminal::read_until(const std::string& text, double seconds) {
  const auto deadline =
      Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
  while (screen_.find(text) == std::string::npos && Clock::now() < deadline) {
    read_available(50);
  }
  return screen_;
}

void Terminal::type(const std::string& keys) {
  [[maybe_unused]] ssize_t put = write(master_, keys.data(), keys.size());
}

bool Terminal::running() {
  if (ended_) return false;
  // With WNOHANG, waitpid gives 0 while the child runs. The child can be reaped once only, so
  // ended_ remembers it and status_ keeps its status.
  if (waitpid(child_, &status_, WNOHANG) == child_) ended_ = true;
  return !ended_;
}

// Keeps reading while it waits, since a program whose output nobody takes would block and never
// end. After a hang the program is still running, and the destructor kills it.
int Terminal::finish(double seconds) {
  const auto deadline =
      Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
  while (running() && Clock::now() < deadline) read_available(50);
  if (running()) return -1;
  // What the program wrote just before it ended.
  for (int i = 0; i < 20; ++i) read_available(10);
  if (WIFEXITED(status_)) return WEXITSTATUS(status_);
  // A death by signal is told as a shell does: SIGKILL, number 9, gives 137.
  return WIFSIGNALED(status_) ? 128 + WTERMSIG(status_) : -1;
}

}  // namespace quorvane::e2e

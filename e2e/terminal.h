// A program running in a sandbox's folder with a pseudo-terminal as its console, as on
// a sysop's screen.
#ifndef QUORVANE_E2E_TERMINAL_H_
#define QUORVANE_E2E_TERMINAL_H_

#include <termios.h>

#include <string>
#include <vector>

#include "e2e/sandbox.h"

namespace quorvane::e2e {

class Terminal {
 public:
  // `environment` entries are NAME=VALUE, set on top of the test's own. With
  // `raw_output`, the terminal passes the program's bytes as they are (no LF to CR LF).
  // `least_read` is the terminal's "min" (stty min): how few characters a read without
  // line mode waits for.
  Terminal(const Sandbox& box, const std::vector<std::string>& command,
           const std::vector<std::string>& environment = {}, bool raw_output = false,
           int least_read = 1);
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Reads until the screen shows `text` or `seconds` pass; gives all read so far.
  std::string read_until(const std::string& text, double seconds = 20);
  // Types the keys.
  void type(const std::string& keys);
  // True while the program has not ended.
  bool running();
  // Waits for the end (reading all output); gives the exit status, -1 after a hang.
  int finish(double seconds = 20);
  const std::string& screen() const { return screen_; }
  // The terminal's mode as it is now, as the program left it once it has ended.
  termios mode() const;

 private:
  void read_available(int milliseconds);

  int master_ = -1;
  // Kept open here too, so that the terminal and its mode outlive the program.
  int slave_ = -1;
  int child_ = -1;
  int status_ = -1;
  bool ended_ = false;
  std::string screen_;
};

}  // namespace quorvane::e2e

#endif  // QUORVANE_E2E_TERMINAL_H_

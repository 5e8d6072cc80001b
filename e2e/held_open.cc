// A screen held open by the board while a run goes on.
#include "e2e/held_open.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "e2e/build.h"

namespace quorvane::e2e {

namespace fs = std::filesystem;

// The helper makes SCREEN.held once it holds the screen, and lets go of it once that
// marker is gone.
HeldOpen::HeldOpen(const Sandbox& box, const std::string& screen, Sharing sharing)
    : marker_(box.dir() / (screen + ".held")) {
  const std::string helper = environment_variable("QUORVANE_HOLD_OPEN");
  if (helper.empty()) throw std::runtime_error("QUORVANE_HOLD_OPEN is not set");
  std::string name = screen;
  for (char& c : name) c = c == '/' ? '\\' : c;
  const char* share = sharing == Sharing::reading_and_writing ? "rw"
                      : sharing == Sharing::reading_only      ? "r"
                                                              : "none";
  child_ = fork();
  if (child_ < 0) throw std::runtime_error("fork failed");
  if (child_ == 0) {
    if (chdir(box.dir().c_str()) != 0) _exit(126);
    execlp("wine", "wine", helper.c_str(), name.c_str(), share, nullptr);
    _exit(127);
  }
  for (int i = 0; i < 600 && !holding(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

HeldOpen::~HeldOpen() {
  release();
}

bool HeldOpen::holding() const {
  return fs::exists(marker_);
}

void HeldOpen::release() {
  if (child_ < 0) return;
  std::error_code error;
  fs::remove(marker_, error);
  waitpid(child_, nullptr, 0);
  child_ = -1;
}

}  // namespace quorvane::e2e

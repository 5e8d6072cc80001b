// A screen held open while a run goes on, as the board does for a caller who is
// viewing the bulletin: by e2e/hold_open.exe under Wine, for the Windows build.
#ifndef QUORVANE_E2E_HELD_OPEN_H_
#define QUORVANE_E2E_HELD_OPEN_H_

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "e2e/sandbox.h"

namespace quorvane::e2e {

// How the board shares the file it holds open with other programs.
enum class Sharing { reading_and_writing, reading_only, nothing };

class HeldOpen {
 public:
  // Opens `screen`, a name in the sandbox, and waits until the helper holds it.
  HeldOpen(const Sandbox& box, const std::string& screen, Sharing sharing);
  ~HeldOpen();
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;

  bool holding() const;
  // Lets go of the file and waits until the helper has ended.
  void release();

 private:
  std::filesystem::path marker_;
  pid_t child_ = -1;
};

}  // namespace quorvane::e2e

#endif  // QUORVANE_E2E_HELD_OPEN_H_

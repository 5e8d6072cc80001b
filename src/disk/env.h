// What a run takes from outside, in one value, as LevelDB's Env does: the disk, the
// clock, the console, and the program's own folder and the current one. quorvane and
// quorvane-check make theirs of the real ones (RealDisk, LocalClock, RealConsole); the
// tests make theirs of a MemoryDisk, a set clock and a console that keeps its text.
#ifndef QUORVANE_DISK_ENV_H_
#define QUORVANE_DISK_ENV_H_

#include <optional>
#include <string>
#include <string_view>

#include "disk/disk.h"
#include "platform/clock.h"

namespace quorvane {

// Where a program's lines go, and the pause after a fatal error.
class Console {
 public:
  virtual ~Console() = default;
  // The program's own output (standard output), as it comes.
  virtual void write(std::string_view text) = 0;
  // Notes kept apart from that output (standard error), where the output is a screen.
  virtual void write_note(std::string_view text) = 0;
  // Hands on the output written so far, before the program waits or goes on at length.
  virtual void flush() = 0;
  // Waits for one key press, like the command interpreter's PAUSE.
  virtual void pause() = 0;
};

// The process's console: standard output and standard error, and the platform's pause.
class RealConsole final : public Console {
 public:
  void write(std::string_view text) override;
  void write_note(std::string_view text) override;
  void flush() override;
  void pause() override;
};

struct Env {
  Disk& disk;
  const Clock& clock;
  Console& console;
  // The folder that holds the running program, and the current one, as the system told
  // them when the program started; nothing where it could not.
  std::optional<std::string> program_folder;
  std::optional<std::string> current_folder;
};

// The program's own environment on `disk`, `clock` and `console`, with the folders as
// the system tells them now.
Env real_env(Disk& disk, const Clock& clock, Console& console);

}  // namespace quorvane

#endif  // QUORVANE_DISK_ENV_H_

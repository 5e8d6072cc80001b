// What a case plants at a name of the sandbox: a file, a link of each kind, a FIFO, a
// folder, a socket, a device, or nothing at all.
#ifndef QUORVANE_E2E_PLANT_H_
#define QUORVANE_E2E_PLANT_H_

#include <string>

#include "e2e/sandbox.h"

namespace quorvane::e2e {

enum class Kind {
  nothing,
  file,
  read_only_file,
  link_to_users,
  link_to_victim,
  dangling_link,
  hard_link_to_users,
  hard_link_to_victim,
  fifo,
  folder,
  socket,
  device,
};

// The kind in words, for a case's trace: "a link to users.dat".
const char* kind_name(Kind kind);

// What a planted file holds: last night's screen.
inline constexpr char kLastNight1[] = "last night's 1\r\n";
// A file of the sysop's own beside the program, where planted links may lead: every
// sandbox that something was planted in holds it.
inline constexpr char kVictim[] = "victim.txt";
inline constexpr char kVictimBytes[] = "a file of the sysop's own\r\n";

// Puts `kind` at `name` in place of whatever was there. A link to users.dat leads to
// board/data/users.dat; a dangling link to created.txt, beside the program.
void plant(Sandbox& box, const std::string& name, Kind kind);

}  // namespace quorvane::e2e

#endif  // QUORVANE_E2E_PLANT_H_

// The sandbox as it stands, every name with its type, bytes and mode: what a run
// changed, and what it left alone.
#ifndef QUORVANE_E2E_TREE_H_
#define QUORVANE_E2E_TREE_H_

#include <map>
#include <string>
#include <vector>

#include "e2e/sandbox.h"

namespace quorvane::e2e {

// One name in the sandbox as it stands: its type, and a regular file's bytes or a
// link's target, with its permission bits.
struct Entry {
  char type = '?';  // f file, d folder, l link, p pipe, s socket, c or b device
  std::string bytes;
  unsigned mode = 0;
  bool operator==(const Entry&) const = default;
};
using Snapshot = std::map<std::string, Entry>;

// Every name below the sandbox's folder (not the folder itself, which an unprivileged
// run hands to `nobody`). Links are not followed.
Snapshot snapshot(const Sandbox& box);

// The names that are not as expected, each with what it should be and what it is;
// empty when all are.
std::string differences(const Snapshot& expected, const Snapshot& actual);

// `names` with the file `name` written as a screen is: the old file's mode kept, or
// the default mode for a new file.
void put_screen(Snapshot& names, const std::string& name, const std::string& bytes);

// The bytes of quorvane's record of its screens, screens.dat, naming `screens` (names
// in the sandbox) as a run of the program in the sandbox's folder names them.
std::string screen_record(const Sandbox& box, const std::vector<std::string>& screens);

// `names` with quorvane's record of its screens, screens.dat in the program's folder,
// as a run that writes `screens` (names in the sandbox, in the run's order) leaves it:
// the record that stood, with each of them that it lacks added.
void put_screen_record(Snapshot& names, const Sandbox& box,
                       const std::vector<std::string>& screens,
                       const std::string& folder = "");

}  // namespace quorvane::e2e

#endif  // QUORVANE_E2E_TREE_H_

// A folder of the sandbox, the board's text folder as a rule, as a small file system (a
// tmpfs) for one run: a disk that fills up, or one mounted read-only.
#ifndef QUORVANE_E2E_SMALL_DISK_H_
#define QUORVANE_E2E_SMALL_DISK_H_

#include <filesystem>
#include <string>
#include <vector>

namespace quorvane::e2e {

// True when a test can give a run a small text folder: as root (mounted for every
// process, Wine's server included), or natively where `unshare -rm` works.
bool can_use_small_disk();

// For one run, the folder `folder` of the sandbox is a small file system (a tmpfs)
// holding what the folder held, with the folder's mode and (as root) its owner, and
// with `full`, a filler that takes all the room left; afterwards the folder holds what
// the run left in it, without the filler. As root the tmpfs is mounted here, for every
// process; otherwise `command` is wrapped to mount it in a mount namespace of the run's
// own.
class SmallTextFolder {
 public:
  SmallTextFolder(const std::filesystem::path& box, const std::string& folder, long bytes,
                  bool read_only, bool full, std::vector<std::string>& command);
  ~SmallTextFolder();
  SmallTextFolder(const SmallTextFolder&) = delete;
  SmallTextFolder& operator=(const SmallTextFolder&) = delete;

 private:
  std::filesystem::path text_, stash_, after_;
  bool mounted_here_;
};

}  // namespace quorvane::e2e

#endif  // QUORVANE_E2E_SMALL_DISK_H_

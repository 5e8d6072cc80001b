// The board's text folder as a small file system for one run.
#include "e2e/small_disk.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "e2e/build.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {

namespace fs = std::filesystem;

namespace {

// Moves every file of `from` into `to`, which must exist.
void move_files(const fs::path& from, const fs::path& to) {
  for (const auto& entry : fs::directory_iterator(from))
    fs::rename(entry.path(), to / entry.path().filename());
}

// Copies every file of `from` into `to`, as it is.
void copy_files(const fs::path& from, const fs::path& to) {
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

// For a run without root: makes the text folder a tmpfs inside a mount namespace of the
// run's own, fills it from the stash, runs the program, and copies what the folder then
// holds to `after`.
constexpr const char kSmallDiskScript[] =
    "folder=$1 stash=$2 after=$3 size=$4 read_only=$5; shift 5\n"
    "mount -t tmpfs -o size=$size tmpfs \"$folder\" || exit 125\n"
    "cp -a \"$stash/.\" \"$folder/\" || exit 125\n"
    "[ \"$read_only\" != 1 ] || mount -o remount,ro \"$folder\" || exit 125\n"
    "status=0; \"$@\" || status=$?\n"
    "cp -a \"$folder/.\" \"$after/\" || exit 125\n"
    "exit $status\n";

}  // namespace

bool can_use_small_disk() {
  if (geteuid() == 0) return true;
  if (on_win32()) return false;
  static const bool works = std::system("unshare -rm true >/dev/null 2>&1") == 0;
  return works;
}

SmallTextFolder::SmallTextFolder(const fs::path& box, long bytes, bool read_only,
                                 std::vector<std::string>& command)
    : text_(box / "board/text"),
      stash_(box / "stash-text"),
      after_(box / "after-text"),
      mounted_here_(geteuid() == 0) {
  if (!can_use_small_disk()) throw std::logic_error("no small disk can be had here");
  fs::create_directories(stash_);
  fs::create_directories(after_);
  move_files(text_, stash_);
  if (!mounted_here_) {
    command.insert(command.begin(), {"unshare", "-rm", "sh", "-c", kSmallDiskScript, "sh",
                                     text_.string(), stash_.string(), after_.string(),
                                     std::to_string(bytes), read_only ? "1" : "0"});
    return;
  }
  const std::string size = "size=" + std::to_string(bytes);
  if (mount("tmpfs", text_.c_str(), "tmpfs", 0, size.c_str()) != 0)
    throw std::runtime_error("cannot mount a tmpfs");
  copy_files(stash_, text_);
  if (read_only &&
      mount(nullptr, text_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
    throw std::runtime_error("cannot mount the tmpfs read-only");
}

SmallTextFolder::~SmallTextFolder() {
  if (mounted_here_) {
    copy_files(text_, after_);
    if (umount(text_.c_str()) != 0) ADD_FAILURE() << "cannot unmount the tmpfs";
  }
  copy_files(after_, text_);
  fs::remove_all(stash_);
  fs::remove_all(after_);
}

}  // namespace quorvane::e2e

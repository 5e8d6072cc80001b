// The board's text folder as a small file system for one run.
#include "e2e/small_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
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

// Copies every file of `from` into `to`, as it is, with its owner.
void copy_files(const fs::path& from, const fs::path& to) {
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  if (geteuid() != 0) return;
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    struct stat info {};
    if (lstat(entry.path().c_str(), &info) != 0) continue;
    const fs::path copy = to / fs::relative(entry.path(), from);
    [[maybe_unused]] const int ignored = lchown(copy.c_str(), info.st_uid, info.st_gid);
  }
}

// The name of the filler of a full small folder.
constexpr char kFiller[] = ".filler";

// Writes a filler into `folder` until the file system has no room left.
void fill(const fs::path& folder) {
  const int fd = open((folder / kFiller).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) throw std::runtime_error("cannot make the filler");
  const std::string block(4096, 'f');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  // What is left of the last page, byte by byte.
  while (write(fd, "f", 1) > 0) {
  }
  close(fd);
}

// For a run without root: makes the text folder a tmpfs inside a mount namespace of the
// run's own, fills it from the stash, runs the program, and copies what the folder then
// holds to `after`.
constexpr const char kSmallDiskScript[] =
    "folder=$1 stash=$2 after=$3 size=$4 read_only=$5 full=$6 mode=$7; shift 7\n"
    "mount -t tmpfs -o size=$size,mode=$mode tmpfs \"$folder\" || exit 125\n"
    "cp -a \"$stash/.\" \"$folder/\" || exit 125\n"
    "[ \"$full\" != 1 ] || cat /dev/zero > \"$folder/.filler\" 2>/dev/null\n"
    "[ \"$read_only\" != 1 ] || mount -o remount,ro \"$folder\" || exit 125\n"
    "status=0; \"$@\" || status=$?\n"
    "rm -f \"$folder/.filler\"\n"
    "cp -a \"$folder/.\" \"$after/\" || exit 125\n"
    "exit $status\n";

}  // namespace

bool can_use_small_disk() {
  if (geteuid() == 0) return true;
  if (on_win32()) return false;
  static const bool works = std::system("unshare -rm true >/dev/null 2>&1") == 0;
  return works;
}

SmallTextFolder::SmallTextFolder(const fs::path& box, const std::string& folder,
                                 long bytes, bool read_only, bool full,
                                 std::vector<std::string>& command)
    : text_(box / folder),
      stash_(box / ("stash-" + fs::path(folder).filename().string())),
      after_(box / ("after-" + fs::path(folder).filename().string())),
      mounted_here_(geteuid() == 0) {
  if (!can_use_small_disk()) throw std::logic_error("no small disk can be had here");
  struct stat info {};
  if (stat(text_.c_str(), &info) != 0)
    throw std::runtime_error("no folder to make small");
  char mode[8];
  std::snprintf(mode, sizeof mode, "%o", static_cast<unsigned>(info.st_mode & 07777));
  fs::create_directories(stash_);
  fs::create_directories(after_);
  move_files(text_, stash_);
  if (!mounted_here_) {
    command.insert(command.begin(),
                   {"unshare", "-rm", "sh", "-c", kSmallDiskScript, "sh", text_.string(),
                    stash_.string(), after_.string(), std::to_string(bytes),
                    read_only ? "1" : "0", full ? "1" : "0", mode});
    return;
  }
  const std::string options = "size=" + std::to_string(bytes) + ",mode=" + mode +
                              ",uid=" + std::to_string(info.st_uid) +
                              ",gid=" + std::to_string(info.st_gid);
  if (mount("tmpfs", text_.c_str(), "tmpfs", 0, options.c_str()) != 0)
    throw std::runtime_error("cannot mount a tmpfs");
  copy_files(stash_, text_);
  if (full) fill(text_);
  if (read_only &&
      mount(nullptr, text_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
    throw std::runtime_error("cannot mount the tmpfs read-only");
}

SmallTextFolder::~SmallTextFolder() {
  if (mounted_here_) {
    std::error_code error;
    fs::remove(text_ / kFiller, error);
    copy_files(text_, after_);
    if (umount(text_.c_str()) != 0) ADD_FAILURE() << "cannot unmount the tmpfs";
  }
  copy_files(after_, text_);
  fs::remove_all(stash_);
  fs::remove_all(after_);
}

}  // namespace quorvane::e2e

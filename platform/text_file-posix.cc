// Text-mode files on POSIX: the Windows runtime's text mode emulated over binary files,
// and screens moved into place with rename.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/regular_file-posix.h"
#include "platform/text_file.h"
#include "platform/text_file_impl.h"

namespace quorvane {

namespace {

std::FILE* as_stream(int fd, const char* mode) {
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, mode);
  if (file == nullptr) close(fd);
  return file;
}

// True when `fd` is the file that has `name` now.
bool is_named(int fd, const std::string& name) {
  struct stat open_one {
  }, named{};
  return fstat(fd, &open_one) == 0 && lstat(name.c_str(), &named) == 0 &&
         open_one.st_dev == named.st_dev && open_one.st_ino == named.st_ino;
}

// Takes the claim of a new file (see NewFileClaim) at once, or not at all.
bool lock_at_once(int fd) {
  return flock(fd, LOCK_EX | LOCK_NB) == 0;
}

}  // namespace

namespace text_file_impl {

std::FILE* open_for_reading(const std::string& name) {
  struct stat info {};
  // Binary: the text mode is emulated by as_text.
  return as_stream(open_regular_file(name, O_RDONLY, &info), "rb");
}

std::size_t size_of(std::FILE* file) {
  struct stat info {};
  if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  return static_cast<std::size_t>(info.st_size);
}

std::string as_text(std::string read) {
  return from_text_mode(std::move(read));
}

void add_as_text(std::string_view read, TextModeReading& text_mode, std::string& out) {
  if (read.empty())
    text_mode.finish(out);
  else
    text_mode.add(read, out);
}

namespace {

// The file `name` opened for writing as it stands, unchanged, only when it is a regular
// file that has no other name and is not reached through a link; -1 otherwise. The run
// then empties it; replace_outlook only asks whether it opens.
int open_plain_for_writing(const std::string& name) {
  struct stat info {};
  const int fd = open_regular_file(name, O_WRONLY | O_NOFOLLOW, &info);
  if (fd >= 0 && info.st_nlink != 1) {
    close(fd);
    return -1;
  }
  return fd;
}

// True when the open file is one of the files `names` under another name.
bool is_one_of(int fd, const std::vector<std::string>& names) {
  struct stat opened {};
  if (fstat(fd, &opened) != 0) return false;
  for (const std::string& name : names) {
    struct stat info {};
    if (stat(name.c_str(), &info) == 0 && info.st_dev == opened.st_dev &&
        info.st_ino == opened.st_ino)
      return true;
  }
  return false;
}

}  // namespace

std::FILE* open_in_place(const std::string& name,
                         const std::vector<std::string>& others) {
  // Emptied only once it is known to be a file of this one name, and none of the others.
  const int fd = open_plain_for_writing(name);
  if (fd >= 0 && (is_one_of(fd, others) || ftruncate(fd, 0) != 0)) {
    close(fd);
    return nullptr;
  }
  return as_stream(fd, "wb");
}

bool is_read_only(const std::string& name) {
  // As the run's own account has it: root may write any file.
  struct stat info {};
  return lstat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

NewFileClaim::~NewFileClaim() {
  if (descriptor_ >= 0) close(descriptor_);
}

void NewFileClaim::hold(int descriptor) {
  if (descriptor_ >= 0) close(descriptor_);
  descriptor_ = descriptor;
}

std::FILE* create_exclusive(const std::string& name, NewFileClaim* claim) {
  // O_EXCL also refuses a symbolic link at the name, dangling or not.
  int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  if (claim != nullptr) {
    // Another run may have taken the file for a leftover in the moment between its
    // making and its lock, and removed it: the name is then no longer this run's.
    const int held = lock_at_once(fd) && is_named(fd, name) ? dup(fd) : -1;
    if (held < 0) {
      close(fd);
      errno = EEXIST;
      return nullptr;
    }
    claim->hold(held);
  }
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    close(fd);
    unlink(name.c_str());
  }
  return file;
}

bool put_text(std::FILE* file, std::string_view text) {
  return put_in_text_mode(text, [&](std::string_view piece) {
    return std::fwrite(piece.data(), 1, piece.size(), file) == piece.size();
  });
}

void write_as_bytes(std::FILE*) {
  // Opened in binary mode already: only put_text writes in text mode.
}

bool sync_to_disk(std::FILE* file) {
  return fsync(fileno(file)) == 0;
}

void remove_file(const std::string& name) {
  unlink(name.c_str());
}

bool remove_leftover(const std::string& name) {
  // unlink removes a link itself, never what it points to; a folder may hold anything.
  struct stat info {};
  if (lstat(name.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  // Only a regular file can be a run's new file: it is a leftover only when no run
  // holds its claim, and is removed while this run holds it, as the file it locked.
  if (!S_ISREG(info.st_mode)) return unlink(name.c_str()) == 0;
  int fd = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && errno == EACCES)
    fd = open(name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool removed =
      lock_at_once(fd) && is_named(fd, name) && unlink(name.c_str()) == 0;
  close(fd);
  return removed;
}

bool keep_attributes(std::FILE* file, const std::string& old_name) {
  // The permission bits and the group of the regular file being replaced and, where
  // the run may (as root), its owner. A link passes nothing on.
  struct stat old {
  }, fresh{};
  if (lstat(old_name.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return true;
  const int fd = fileno(file);
  if (geteuid() == 0) {
    [[maybe_unused]] int ignored = fchown(fd, old.st_uid, old.st_gid);
  } else if (fstat(fd, &fresh) != 0 ||
             (fresh.st_gid != old.st_gid &&
              fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0)) {
    // The run's account is not in the screen's group.
    return false;
  }
  fchmod(fd, old.st_mode & 0777);
  return true;
}

Move move_over(const std::string& from, const std::string& to) {
  if (rename(from.c_str(), to.c_str()) == 0) return Move::done;
  // A sticky folder lets only the owner of a file replace it.
  return errno == EPERM || errno == EACCES ? Move::refused : Move::failed;
}

FreeMove move_to_free_name(const std::string& from, const std::string& to) {
  if (link(from.c_str(), to.c_str()) != 0) {
    if (errno == EEXIST) return FreeMove::taken;
    return errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS
               ? FreeMove::unsupported
               : FreeMove::failed;
  }
  unlink(from.c_str());
  return FreeMove::done;
}

}  // namespace text_file_impl

namespace {

// The folder that holds `name`.
std::string folder_of(const std::string& name) {
  const std::size_t slash = name.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

// True when a new file of the run's in `folder` can be given the group `gid`: the run's
// own, one of its other groups, or the one a set-group-ID folder gives its files.
bool may_give_group(gid_t gid, const struct stat& folder) {
  if (gid == getegid() || ((folder.st_mode & S_ISGID) != 0 && folder.st_gid == gid))
    return true;
  const int count = getgroups(0, nullptr);
  std::vector<gid_t> groups(count > 0 ? count : 0);
  if (count > 0 && getgroups(count, groups.data()) == count)
    for (gid_t group : groups)
      if (group == gid) return true;
  return false;
}

}  // namespace

namespace text_file_impl {

ReplaceOutlook outlook_of(const std::string& name,
                          const std::vector<std::string>& others) {
  ReplaceOutlook outlook;
  const std::string folder = folder_of(name);
  struct stat at {
  }, holder{};
  const bool there = lstat(name.c_str(), &at) == 0;
  const bool held = stat(folder.c_str(), &holder) == 0;
  if (there)
    outlook.at = S_ISREG(at.st_mode)   ? ReplaceOutlook::At::file
                 : S_ISDIR(at.st_mode) ? ReplaceOutlook::At::folder
                                       : ReplaceOutlook::At::other;
  outlook.replaceable = !there || !S_ISDIR(at.st_mode);
  outlook.read_only = text_file_impl::is_read_only(name);
  if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    if (errno == EROFS)
      outlook.read_only_disk = true;
    else
      outlook.no_new_file = true;
  }
  const bool root = geteuid() == 0;
  // A sticky folder lets only the owner of a file, or of the folder, replace it.
  outlook.move_refused = there && held && !root && (holder.st_mode & S_ISVTX) != 0 &&
                         at.st_uid != geteuid() && holder.st_uid != geteuid();
  outlook.group_lost =
      there && held && !root && S_ISREG(at.st_mode) && !may_give_group(at.st_gid, holder);
  const int fd = text_file_impl::open_plain_for_writing(name);
  outlook.in_place = fd >= 0 && !text_file_impl::is_one_of(fd, others);
  if (fd >= 0) close(fd);
  return outlook;
}

}  // namespace text_file_impl

}  // namespace quorvane

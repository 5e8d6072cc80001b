// Text-mode files on POSIX: the Windows runtime's text mode emulated over binary files,
// and screens moved into place with rename.
#include <dirent.h>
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

// What taking the claim of a new file (see NewFileClaim) at once found.
enum class Lock {
  taken,
  held,      // another run holds it
  no_locks,  // the file system has none
};

Lock lock_at_once(int fd) {
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return Lock::taken;
  return errno == EWOULDBLOCK ? Lock::held : Lock::no_locks;
}

// The first of `names` that is the file `opened` under another name; nothing when none
// is.
const std::string* one_of(const struct stat& opened,
                          const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    struct stat info {};
    if (stat(name.c_str(), &info) == 0 && info.st_dev == opened.st_dev &&
        info.st_ino == opened.st_ino)
      return &name;
  }
  return nullptr;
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

InPlaceFile::~InPlaceFile() {
  if (handle_ >= 0) close(static_cast<int>(handle_));
}

void InPlaceFile::hold(std::intptr_t handle) {
  handle_ = handle;
}

std::optional<uint64_t> InPlaceFile::size() {
  struct stat info {};
  if (fstat(static_cast<int>(handle_), &info) != 0) return std::nullopt;
  return static_cast<uint64_t>(info.st_size);
}

bool InPlaceFile::write_at(uint64_t offset, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = pwrite(static_cast<int>(handle_), bytes.data(), bytes.size(),
                                 static_cast<off_t>(offset));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      if (wrote == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
    offset += static_cast<uint64_t>(wrote);
  }
  return true;
}

bool InPlaceFile::cut_at(uint64_t length) {
  return ftruncate(static_cast<int>(handle_), static_cast<off_t>(length)) == 0;
}

bool InPlaceFile::sync() {
  return fsync(static_cast<int>(handle_)) == 0;
}

Written open_in_place(const std::string& name, const std::vector<std::string>& others,
                      InPlaceFile* file) {
  // Looked at first for the words of a refusal; the opening decides.
  struct stat at {};
  if (lstat(name.c_str(), &at) != 0)
    return {errno == ENOENT ? WriteStop::nothing_there : WriteStop::failed};
  if (S_ISLNK(at.st_mode)) {
    // Never written through; which file it leads to only names it.
    struct stat led {};
    const std::string* own =
        stat(name.c_str(), &led) == 0 ? one_of(led, others) : nullptr;
    return own != nullptr ? Written{WriteStop::own_file, *own} : Written{WriteStop::link};
  }
  if (!S_ISREG(at.st_mode)) return {WriteStop::not_plain};
  struct stat info {};
  const int fd = open_regular_file(name, O_WRONLY | O_NOFOLLOW, &info);
  if (fd < 0) {
    if (errno == ELOOP) return {WriteStop::link};
    if (errno == EINVAL) return {WriteStop::not_plain};
    return {errno == ENOENT ? WriteStop::nothing_there : WriteStop::failed};
  }
  Written refused;
  if (const std::string* own = one_of(info, others))
    refused = {WriteStop::own_file, *own};
  else if (info.st_nlink != 1)
    refused = {WriteStop::second_name};
  else if (!is_named(fd, name))
    refused = {WriteStop::failed};  // another file has taken the name meanwhile
  if (!refused.ok()) {
    close(fd);
    return refused;
  }
  file->hold(fd);
  return {};
}

bool is_read_only(const std::string& name) {
  // As the run's own account has it: root may write any file.
  struct stat info {};
  return lstat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

NewFileClaim::~NewFileClaim() {
  if (handle_ >= 0) close(static_cast<int>(handle_));
}

void NewFileClaim::hold(std::intptr_t handle) {
  if (handle_ >= 0) close(static_cast<int>(handle_));
  handle_ = handle;
}

std::FILE* create_exclusive(const std::string& name, NewFileClaim* claim) {
  // O_EXCL also refuses a symbolic link at the name, dangling or not.
  int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  if (claim != nullptr) {
    const Lock lock = lock_at_once(fd);
    // Another run may have taken the file for a leftover in the moment between its
    // making and its lock, and removed it: the name is then no longer this run's.
    if (lock == Lock::held || !is_named(fd, name)) {
      close(fd);
      errno = EEXIST;
      return nullptr;
    }
    // On a file system without locks no run removes a leftover, so none needs a claim.
    if (lock == Lock::taken) {
      const int held = dup(fd);
      if (held < 0) {
        const int error = errno;
        unlink(name.c_str());
        close(fd);
        errno = error;
        return nullptr;
      }
      claim->hold(held);
    }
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
      lock_at_once(fd) == Lock::taken && is_named(fd, name) && unlink(name.c_str()) == 0;
  close(fd);
  return removed;
}

std::vector<std::string> new_files_beside(const std::string& name) {
  const std::size_t slash = name.find_last_of('/');
  const std::string folder =
      slash == std::string::npos ? "." : name.substr(0, slash == 0 ? 1 : slash);
  const std::string before = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  const std::string start = name.substr(before.size()) + std::string(kNewFileSuffix);
  std::vector<std::string> found;
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return found;
  while (const dirent* entry = readdir(listing)) {
    const std::string_view own = entry->d_name;
    if (own.substr(0, start.size()) == start) found.push_back(before + std::string(own));
  }
  closedir(listing);
  return found;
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

bool moves_links_themselves() {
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
  // The system's own answer for the first of the new file's names.
  struct stat fresh {};
  outlook.long_name =
      lstat(new_file_name(name, 0).c_str(), &fresh) != 0 && errno == ENAMETOOLONG;
  text_file_impl::InPlaceFile file;
  const Written opened = text_file_impl::open_in_place(name, others, &file);
  outlook.in_place = opened.ok();
  outlook.not_in_place = opened.stop;
  outlook.own_file = opened.own_file;
  return outlook;
}

}  // namespace text_file_impl

AtName at_name(const std::string& name) {
  struct stat at {};
  if (name.find('\0') != std::string::npos || lstat(name.c_str(), &at) != 0)
    return errno == ENOENT || errno == ENOTDIR ? AtName::nothing : AtName::other;
  if (S_ISLNK(at.st_mode)) return AtName::link;
  if (S_ISDIR(at.st_mode)) return AtName::folder;
  return S_ISREG(at.st_mode) ? AtName::file : AtName::other;
}

}  // namespace quorvane

// Text-mode files on POSIX: the Windows runtime's text mode emulated over binary files,
// and screens moved into place with rename.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

std::FILE* open_in_place(const std::string& name) {
  // Emptied only once it is known to be a file of this one name.
  struct stat info {};
  const int fd = open_regular_file(name, O_WRONLY | O_NOFOLLOW, &info);
  if (fd >= 0 && (info.st_nlink != 1 || ftruncate(fd, 0) != 0)) {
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

std::FILE* create_exclusive(const std::string& name) {
  // O_EXCL also refuses a symbolic link at the name, dangling or not.
  int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    close(fd);
    unlink(name.c_str());
  }
  return file;
}

bool put_text(std::FILE* file, std::string_view text) {
  while (!text.empty()) {
    std::size_t line = text.find('\n');
    std::string_view piece = text.substr(0, line);
    if (std::fwrite(piece.data(), 1, piece.size(), file) != piece.size()) return false;
    if (line == std::string_view::npos) break;
    if (std::fwrite("\r\n", 1, 2, file) != 2) return false;
    text.remove_prefix(line + 1);
  }
  return true;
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
  return lstat(name.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) &&
         unlink(name.c_str()) == 0;
}

void keep_attributes(std::FILE* file, const std::string& old_name) {
  // The permission bits of the regular file being replaced and, where the run may (as
  // root), its owner and group. A link passes nothing on.
  struct stat old {};
  if (lstat(old_name.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return;
  if (geteuid() == 0) {
    [[maybe_unused]] int ignored = fchown(fileno(file), old.st_uid, old.st_gid);
  }
  fchmod(fileno(file), old.st_mode & 0777);
}

Move move_over(const std::string& from, const std::string& to) {
  if (rename(from.c_str(), to.c_str()) == 0) return Move::done;
  // A sticky folder lets only the owner of a file replace it.
  return errno == EPERM || errno == EACCES ? Move::refused : Move::failed;
}

}  // namespace text_file_impl

}  // namespace quorvane

// Text-mode files on POSIX: the Windows runtime's text mode emulated over binary files,
// and screens moved into place with rename.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text_file.h"
#include "platform/text_file_impl.h"

namespace quorvane {

namespace text_file_impl {

std::FILE* open_for_reading(const std::string& name) {
  // Binary: the text mode is emulated by as_text.
  return std::fopen(name.c_str(), "rb");
}

std::size_t size_of(std::FILE* file) {
  struct stat info {};
  if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  return static_cast<std::size_t>(info.st_size);
}

std::string as_text(std::string read) {
  return from_text_mode(std::move(read));
}

std::FILE* open_truncated(const std::string& name) {
  return std::fopen(name.c_str(), "wb");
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
  return rename(from.c_str(), to.c_str()) == 0 ? Move::done : Move::failed;
}

}  // namespace text_file_impl

}  // namespace quorvane

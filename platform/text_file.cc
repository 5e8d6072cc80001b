// The parts of text-mode file handling that are the same on every platform.
#include "platform/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/text_file_impl.h"

namespace quorvane {

namespace {

// How a file's text is written: in text mode, or its bytes as they are.
enum class Mode { text, bytes };

// Writes `text`, flushes, puts it on disk when asked and closes the file: false when
// any of it failed. Some C runtimes' fclose does not tell of a failed last write, so
// the flush and the stream's error flag are checked first.
bool write_and_close(std::FILE* file, std::string_view text, bool to_disk,
                     Mode mode = Mode::text) {
  bool ok = true;
  if (mode == Mode::bytes) {
    text_file_impl::write_as_bytes(file);
    ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  } else {
    ok = text_file_impl::put_text(file, text);
  }
  if (std::fflush(file) != 0 || std::ferror(file) != 0) ok = false;
  if (ok && to_disk && !text_file_impl::sync_to_disk(file)) ok = false;
  if (std::fclose(file) != 0) ok = false;
  return ok;
}

// Writes over the file as it stands, where that is safe (see open_in_place): the old
// text is lost if this fails halfway.
bool write_in_place(const std::string& name, std::string_view text, Mode mode,
                    const std::vector<std::string>& others = {}) {
  std::FILE* file = text_file_impl::open_in_place(name, others);
  return file != nullptr && write_and_close(file, text, false, mode);
}

// The C runtime and the system take a name as ending at its first NUL byte.
bool holds_nul(const std::string& name) {
  return name.find('\0') != std::string::npos;
}

// Makes the new file for `name` under the first name of its family that is free, or
// that holds a leftover which can be removed; `fresh` tells which. Nothing, with errno
// set, when none can be had: EEXIST when all the names are taken.
std::FILE* create_new_file(const std::string& name, std::string* fresh,
                           text_file_impl::NewFileClaim* claim) {
  using namespace text_file_impl;
  for (int index = 0; index < kNewFileNames; ++index) {
    *fresh = new_file_name(name, index);
    std::FILE* file = create_exclusive(*fresh, claim);
    if (file == nullptr && errno == EEXIST) {
      if (!remove_leftover(*fresh)) continue;
      file = create_exclusive(*fresh, claim);
      if (file == nullptr && errno == EEXIST) continue;
    }
    return file;
  }
  errno = EEXIST;
  return nullptr;
}

// Makes `name` and writes `text` into it where it stands, for a file system that cannot
// move a file to a free name in one step.
bool create_in_place(const std::string& name, std::string_view text) {
  std::FILE* file = text_file_impl::create_exclusive(name);
  if (file == nullptr) return false;
  if (write_and_close(file, text, false)) return true;
  // Ours alone, since it was made new: a cut file would be taken as whole next time.
  text_file_impl::remove_file(name);
  return false;
}

}  // namespace

Probe probe_text_file(const std::string& name) {
  std::FILE* file = text_file_impl::open_for_reading(name);
  if (file == nullptr) return errno == ENOENT ? Probe::missing : Probe::unopenable;
  std::fclose(file);
  return Probe::opened;
}

std::optional<std::string> read_text_file(const std::string& name) {
  std::FILE* file = text_file_impl::open_for_reading(name);
  if (file == nullptr) return std::nullopt;
  // Room for the whole file at once, so that a large template is held only once.
  std::string read(text_file_impl::size_of(file), '\0');
  read.resize(std::fread(read.data(), 1, read.size(), file));
  // Whatever has been added since the size was taken.
  char more[4096];
  for (std::size_t got; (got = std::fread(more, 1, sizeof more, file)) > 0;)
    read.append(more, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return text_file_impl::as_text(std::move(read));
}

std::unique_ptr<TextFilePieces> TextFilePieces::open(const std::string& name) {
  std::FILE* file = text_file_impl::open_for_reading(name);
  if (file == nullptr) return nullptr;
  return std::unique_ptr<TextFilePieces>(new TextFilePieces(file));
}

TextFilePieces::~TextFilePieces() {
  std::fclose(file_);
}

bool TextFilePieces::next(std::string& piece) {
  constexpr std::size_t kPiece = 65536;
  piece.clear();
  // A piece may give no character (a CR held back for the next): read on.
  while (piece.empty() && !ended_) {
    read_.resize(kPiece);
    read_.resize(std::fread(read_.data(), 1, read_.size(), file_));
    if (read_.empty()) {
      if (std::ferror(file_) != 0) return false;
      ended_ = true;
    }
    text_file_impl::add_as_text(read_, text_mode_, piece);
    if (text_mode_.ended()) ended_ = true;
  }
  return true;
}

Created create_text_file(const std::string& name, std::string_view text) {
  using namespace text_file_impl;
  if (holds_nul(name)) return Created::failed;
  // Another program may make the same file at the same moment (two runs at once): the
  // one whose file is not moved into place reads the other's, which is whole.
  auto taken = [&] {
    return probe_text_file(name) == Probe::opened ? Created::taken : Created::failed;
  };
  NewFileClaim claim;
  std::string fresh;
  std::FILE* file = create_new_file(name, &fresh, &claim);
  if (file == nullptr) return Created::failed;
  if (!write_and_close(file, text, true)) {
    remove_file(fresh);
    return Created::failed;
  }
  switch (move_to_free_name(fresh, name)) {
    case FreeMove::done:
      return Created::made;
    case FreeMove::taken:
      remove_file(fresh);
      return taken();
    case FreeMove::unsupported:
      remove_file(fresh);
      if (create_in_place(name, text)) return Created::made;
      return errno == EEXIST ? taken() : Created::failed;
    case FreeMove::failed:
      break;
  }
  remove_file(fresh);
  return Created::failed;
}

std::string new_file_name(const std::string& name, int index) {
  return name + std::string(kNewFileSuffix) + (index > 0 ? std::to_string(index) : "");
}

ReplaceOutlook replace_outlook(const std::string& name,
                               const std::vector<std::string>& board_files) {
  // A name the run never opens: nothing can be made or written there.
  if (holds_nul(name)) return ReplaceOutlook{.no_new_file = true};
  return text_file_impl::outlook_of(name, board_files);
}

namespace {

bool replace_file(const std::string& name, std::string_view text, Mode mode,
                  const std::vector<std::string>& others) {
  using namespace text_file_impl;
  // A read-only screen is kept, as a plain write would leave it.
  if (holds_nul(name) || is_read_only(name)) return false;
  NewFileClaim claim;
  std::string fresh;
  std::FILE* file = create_new_file(name, &fresh, &claim);
  if (file == nullptr) {
    // A folder that lets the screen be written but no file be made beside it.
    return (errno == EACCES || errno == EPERM) &&
           write_in_place(name, text, mode, others);
  }
  if (!keep_attributes(file, name)) {
    // A new screen in another group than the old one's would shut out the board's
    // account.
    std::fclose(file);
    remove_file(fresh);
    return write_in_place(name, text, mode, others);
  }
  if (!write_and_close(file, text, true, mode)) {
    remove_file(fresh);
    return false;
  }
  switch (move_over(fresh, name)) {
    case Move::done:
      return true;
    case Move::refused:
      // A caller is viewing the screen, or the folder lets it be written but not
      // replaced. The new file's space is freed first: neither stops the nightly run.
      remove_file(fresh);
      return write_in_place(name, text, mode, others);
    case Move::failed:
      break;
  }
  remove_file(fresh);
  return false;
}

}  // namespace

bool replace_text_file(const std::string& name, std::string_view text,
                       const std::vector<std::string>& board_files) {
  return replace_file(name, text, Mode::text, board_files);
}

bool replace_file_bytes(const std::string& name, std::string_view bytes) {
  return replace_file(name, bytes, Mode::bytes, {});
}

}  // namespace quorvane

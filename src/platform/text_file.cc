// The parts of text-mode file handling that are the same on every platform.
#include "platform/text_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "base/ascii.h"
#include "platform/text_file_impl.h"

namespace quorvane {

namespace {

// How a file's text is written: in text mode, or its bytes as they are.
enum class Mode { text, bytes };

// What a failed write or sync tells of itself by errno.
WriteStop write_failure(int error) {
  if (error == ENOSPC
#ifdef EDQUOT
      || error == EDQUOT
#endif
  )
    return WriteStop::no_room;
  // The file size limit (ulimit -f): the paths of a full disk, told as what it is.
  if (error == EFBIG) return WriteStop::size_limit;
  return WriteStop::failed;
}

// What a failed making of a new file tells of itself by errno.
WriteStop creation_failure(int error) {
  if (error == EACCES || error == EPERM) return WriteStop::no_new_file;
  if (error == ENAMETOOLONG) return WriteStop::long_name;
  return write_failure(error);
}

// Writes `text`, flushes, puts it on disk when asked and closes the file: what kept it
// from being written, if anything. Some C runtimes' fclose does not tell of a failed
// last write, so the flush and the stream's error flag are checked first.
WriteStop write_and_close(std::FILE* file, std::string_view text, bool to_disk,
                          Mode mode = Mode::text) {
  WriteStop stop = WriteStop::none;
  auto failed = [&] {
    if (stop == WriteStop::none) stop = write_failure(errno);
  };
  bool ok = true;
  if (mode == Mode::bytes) {
    text_file_impl::write_as_bytes(file);
    ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  } else {
    ok = text_file_impl::put_text(file, text);
  }
  if (!ok) failed();
  if (std::fflush(file) != 0 || std::ferror(file) != 0) failed();
  if (stop == WriteStop::none && to_disk && !text_file_impl::sync_to_disk(file)) failed();
  if (std::fclose(file) != 0) failed();
  return stop;
}

// Hands `put` the bytes that a file written in `mode` holds for `text`, piece by piece.
template <typename Put>
void put_bytes(std::string_view text, Mode mode, Put&& put) {
  if (mode == Mode::bytes)
    put(text);
  else
    put_in_text_mode(text, put);
}

// How many bytes a file written in `mode` holds for `text`.
uint64_t bytes_for(std::string_view text, Mode mode) {
  if (mode == Mode::bytes) return text.size();
  return text.size() + static_cast<uint64_t>(std::count(text.begin(), text.end(), '\n'));
}

// Writes the bytes of `text` in `mode` from offset `from` up to `to` at their own
// offsets in the file, gathered into blocks: false when a write fails.
bool write_span(text_file_impl::InPlaceFile& file, std::string_view text, Mode mode,
                uint64_t from, uint64_t to) {
  constexpr std::size_t kBlock = 64 << 10;
  std::string block;
  uint64_t at = 0;           // where the next piece goes
  uint64_t block_at = from;  // where the block goes
  bool ok = true;
  put_bytes(text, mode, [&](std::string_view piece) {
    const uint64_t start = at;
    at += piece.size();
    if (at > from && start < to) {
      const uint64_t begin = std::max(start, from), end = std::min(at, to);
      block.append(piece.substr(begin - start, end - begin));
      if (block.size() >= kBlock) {
        ok = file.write_at(block_at, block);
        block_at += block.size();
        block.clear();
      }
    }
    return ok && at < to;
  });
  return ok && (block.empty() || file.write_at(block_at, block));
}

// Writes over the file as it stands, where that is safe (see open_in_place): the new
// bytes beyond the old length first, then the rest over the old bytes, and the cut last.
Written write_in_place(const std::string& name, std::string_view text, Mode mode,
                       const std::vector<std::string>& others = {}) {
  text_file_impl::InPlaceFile file;
  const Written opened = text_file_impl::open_in_place(name, others, &file);
  if (!opened.ok()) return opened;
  const std::optional<uint64_t> old = file.size();
  if (!old) return {WriteStop::failed};
  const uint64_t length = bytes_for(text, mode);
  // The room for the new text, taken and on disk before the first old byte is
  // overwritten: a disk without it leaves the old file as it was.
  if (length > *old && (!write_span(file, text, mode, *old, length) || !file.sync())) {
    const WriteStop stop = write_failure(errno);
    file.cut_at(*old);
    file.sync();
    return {stop};
  }
  // From here on, a failed write or a killed run leaves the file torn.
  if (!write_span(file, text, mode, 0, std::min(*old, length)) ||
      (length < *old && !file.cut_at(length)) || !file.sync())
    return {write_failure(errno)};
  return {};
}

// The C runtime and the system take a name as ending at its first NUL byte.
bool holds_nul(const std::string& name) {
  return name.find('\0') != std::string::npos;
}

// True when `found` is one of the names new_file_name gives `name`.
bool is_new_file_name(std::string_view found, std::string_view name) {
  if (found.substr(0, name.size()) != name) return false;
  found.remove_prefix(name.size());
  if (found.substr(0, kNewFileSuffix.size()) != kNewFileSuffix) return false;
  found.remove_prefix(kNewFileSuffix.size());
  if (found.empty()) return true;
  return found.front() != '0' && found.find_first_not_of("0123456789") == found.npos;
}

// Makes the new file for `name` under the first name of its family that is free, once
// the leftovers of killed runs at any of them have been removed; `fresh` tells which.
// Names that cannot be had are passed over: the names do not run out. Nothing, with
// errno set, when the file cannot be made.
std::FILE* create_new_file(const std::string& name, std::string* fresh,
                           text_file_impl::NewFileClaim* claim) {
  using namespace text_file_impl;
  for (const std::string& found : new_files_beside(name))
    if (is_new_file_name(found, name)) remove_leftover(found);
  for (int index = 0; index < INT_MAX; ++index) {
    *fresh = new_file_name(name, index);
    std::FILE* file = create_exclusive(*fresh, claim);
    if (file != nullptr || errno != EEXIST) return file;
    // A leftover that the sweep did not see: left meanwhile, or in a folder that
    // cannot be listed.
    if (remove_leftover(*fresh)) {
      file = create_exclusive(*fresh, claim);
      if (file != nullptr || errno != EEXIST) return file;
    }
  }
  errno = EEXIST;
  return nullptr;
}

// Makes `name` and writes `text` into it where it stands, for a file system that cannot
// move a file to a free name in one step.
bool create_in_place(const std::string& name, std::string_view text) {
  std::FILE* file = text_file_impl::create_exclusive(name);
  if (file == nullptr) return false;
  if (write_and_close(file, text, false) == WriteStop::none) return true;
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
  // Made once, and not filled first: a run with many bulletins reads many small
  // templates.
  if (!read_) read_.reset(new char[kPiece]);
  while (piece.empty() && !ended_) {
    const std::size_t got = std::fread(read_.get(), 1, kPiece, file_);
    if (got == 0) {
      if (std::ferror(file_) != 0) return false;
      ended_ = true;
    }
    text_file_impl::add_as_text(std::string_view(read_.get(), got), text_mode_, piece);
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
  if (write_and_close(file, text, true) != WriteStop::none) {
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

bool move_aside(const std::string& from, const std::string& to) {
  using namespace text_file_impl;
  if (holds_nul(from) || holds_nul(to)) return false;
  if (!moves_links_themselves() && at_name(from) == AtName::link) return false;
  if (move_over(from, to) == Move::done) return true;
  // The system moves no folder over a file: the file (or link) there goes first.
  const AtName there = at_name(to);
  if (at_name(from) != AtName::folder || (there != AtName::file && there != AtName::link))
    return false;
  remove_file(to);
  return move_over(from, to) == Move::done;
}

bool ends_as_new_file_name(std::string_view name) {
  name.remove_suffix(name.size() - (name.find_last_not_of("0123456789") + 1));
  return name.size() >= kNewFileSuffix.size() &&
         same_ignoring_case(name.substr(name.size() - kNewFileSuffix.size()),
                            kNewFileSuffix);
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

// Whether a file that cannot be replaced whole is written where it stands instead.
enum class InPlace { allowed, never };

Written replace_file(const std::string& name, std::string_view text, Mode mode,
                     const std::vector<std::string>& others, InPlace in_place) {
  using namespace text_file_impl;
  if (holds_nul(name)) return {WriteStop::failed};
  // A read-only screen is kept, as a plain write would leave it.
  if (is_read_only(name)) return {WriteStop::read_only};
  const bool may = in_place == InPlace::allowed;
  NewFileClaim claim;
  std::string fresh;
  std::FILE* file = create_new_file(name, &fresh, &claim);
  if (file == nullptr) {
    const WriteStop stop = creation_failure(errno);
    // A folder that lets the screen be written but no file be made beside it.
    if (stop == WriteStop::no_new_file && may)
      return write_in_place(name, text, mode, others);
    return {stop};
  }
  if (!keep_attributes(file, name)) {
    // A new screen in another group than the old one's would shut out the board's
    // account.
    std::fclose(file);
    remove_file(fresh);
    if (may) return write_in_place(name, text, mode, others);
    return {WriteStop::group_lost};
  }
  if (const WriteStop stop = write_and_close(file, text, true, mode);
      stop != WriteStop::none) {
    remove_file(fresh);
    return {stop};
  }
  switch (move_over(fresh, name)) {
    case Move::done:
      return {};
    case Move::refused:
      // A caller is viewing the screen, or the folder lets it be written but not
      // replaced. The new file's space is freed first: neither stops the nightly run.
      remove_file(fresh);
      if (may) return write_in_place(name, text, mode, others);
      return {WriteStop::move_refused};
    case Move::failed:
      break;
  }
  remove_file(fresh);
  return {WriteStop::failed};
}

}  // namespace

Written replace_text_file(const std::string& name, std::string_view text,
                          const std::vector<std::string>& board_files) {
  return replace_file(name, text, Mode::text, board_files, InPlace::allowed);
}

Written replace_file_bytes(const std::string& name, std::string_view bytes) {
  return replace_file(name, bytes, Mode::bytes, {}, InPlace::never);
}

}  // namespace quorvane

// Files held in memory.
#include "testing/memory_disk.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/platform.h"
#include "platform/text_mode.h"

namespace quorvane {

// Answers disk calls from the maps and sets that a test fills, so that a failure is set up by
// listing a name. File contents are kept as raw bytes: the text calls convert them on the way in
// and out, while read_bytes, replace_bytes and read_block pass them unconverted. kind() and
// probe_text() sort a name into one case for other methods, and where a name is in several sets,
// the order of the lookups decides.
FileKind MemoryDisk::kind(const std::string& name) {
  if (folders.count(name) != 0) return FileKind::folder;
  if (files.count(name) != 0) return FileKind::file;
  return unopenable.count(name) != 0 ? FileKind::other : FileKind::missing;
}

// Links are looked up first, because what a link leads to is listed under the same name and kind()
// would report that instead.
AtName MemoryDisk::at_name(const std::string& name) {
  if (links.count(name) != 0) return AtName::link;
  switch (kind(name)) {
    case FileKind::missing:
      return AtName::nothing;
    case FileKind::folder:
      return AtName::folder;
    case FileKind::file:
      return AtName::file;
    case FileKind::other:
      break;
  }
  return AtName::other;
}

bool MemoryDisk::move_aside(const std::string& from, const std::string& to) {
  // On Windows a link is moved only as what it leads to: never, then (see move_aside).
  if (separator() == '\\' && links.count(from) != 0) return false;
  // Each refusal comes before the first change, so a refused move leaves both names as they were.
  // A file at `to` is replaced, but a folder there refuses the move.
  if (at_name(from) == AtName::nothing || folders.count(to) != 0 ||
      unwritable.count(from) != 0 || unwritable.count(to) != 0 || held.count(from) != 0 ||
      held.count(to) != 0)
    return false;
  // Everything the name stands for goes with it, and nothing of what stood at `to`
  // stays.
  for (std::set<std::string>* names :
       {&folders, &unopenable, &read_only, &links, &too_big}) {
    names->erase(to);
    // The mark at `to` is dropped first, so `to` ends up read-only, say, just when `from` was.
    if (names->erase(from) != 0) names->insert(to);
  }
  files.erase(to);
  write_times.erase(to);
  if (auto time = write_times.find(from); time != write_times.end()) {
    write_times[to] = time->second;
    write_times.erase(from);
  }
  if (auto file = files.find(from); file != files.end()) {
    files[to] = std::move(file->second);
    files.erase(from);
  }
  return true;
}

std::optional<int64_t> MemoryDisk::write_time(const std::string& name) {
  const auto time = write_times.find(name);
  // A time set for a name that is now a folder or gone is not told.
  if (time == write_times.end() || kind(name) != FileKind::file) return std::nullopt;
  return time->second;
}

Probe MemoryDisk::probe_text(const std::string& name) {
  // Unlike in kind(), `unopenable` wins over `files` here: a name in both is a file without read
  // access.
  if (unopenable.count(name) != 0 || folders.count(name) != 0) return Probe::unopenable;
  return files.count(name) != 0 ? Probe::opened : Probe::missing;
}

std::optional<std::string> MemoryDisk::read_text(const std::string& name) {
  if (probe_text(name) != Probe::opened) return std::nullopt;
  return from_text_mode(files.at(name));
}

namespace {

// A file of a MemoryDisk read piece by piece; the file stays as it is while it is read.
class MemoryTextReader : public TextReader {
 public:
  // A piece size of 0 is raised to 1, since next() takes an empty block for the end of the file.
  MemoryTextReader(std::string_view bytes, std::size_t piece, bool fails)
      : bytes_(bytes), piece_(std::max<std::size_t>(piece, 1)), fails_(fails) {}

  bool next(std::string& piece) override {
    piece.clear();
    // An empty piece tells the caller that the text is over, so blocks that yield no characters
    // are read past here.
    while (piece.empty() && !text_mode_.ended()) {
      // Blocks are counted, not calls. A 3-byte file read in one block gives its text, then fails
      // on the read that would have found its end.
      if (fails_ && reads_ > 0) return false;
      ++reads_;
      const std::string_view bytes = bytes_.substr(0, piece_);
      bytes_.remove_prefix(bytes.size());
      if (bytes.empty())
        text_mode_.finish(piece);
      else
        text_mode_.add(bytes, piece);
    }
    return true;
  }

 private:
  std::string_view bytes_;  // those not read yet
  std::size_t piece_;
  bool fails_;
  int reads_ = 0;
  TextModeReading text_mode_;
};

}  // namespace

std::unique_ptr<TextReader> MemoryDisk::open_text(const std::string& name) {
  if (probe_text(name) != Probe::opened) return nullptr;
  return std::make_unique<MemoryTextReader>(files.at(name), text_piece,
                                            failing_text_reads.count(name) != 0);
}

Created MemoryDisk::create_text(const std::string& name, std::string_view text) {
  // Only a readable file counts as taken; a folder or an unopenable name gives `failed`.
  if (probe_text(name) == Probe::opened) return Created::taken;
  if (probe_text(name) != Probe::missing || unwritable.count(name) != 0)
    return Created::failed;
  files[name] = to_text_mode(text);
  return Created::made;
}

Written MemoryDisk::replace_bytes(const std::string& name, std::string_view bytes) {
  // The empty write applies the refusals of replace_text; the bytes then go in without text-mode
  // conversion.
  const Written written = replace_text(name, "", {});
  if (written.ok()) files[name] = std::string(bytes);
  return written;
}

Written MemoryDisk::replace_text(const std::string& name, std::string_view text,
                                 const std::vector<std::string>&) {
  // The first match names the reason: a file both held and read-only gives move_refused. The
  // checks must precede files[name], which would create an empty file on a refused write.
  if (folders.count(name) != 0) return {WriteStop::not_plain};
  if (held.count(name) != 0) return {WriteStop::move_refused};
  if (unopenable.count(name) != 0) return {WriteStop::failed};
  if (unwritable.count(name) != 0) return {WriteStop::no_room};
  if (read_only.count(name) != 0) return {WriteStop::read_only};
  // Written into the file's own buffer, which keeps its room from one write to the
  // next.
  std::string& file = files[name];
  file.clear();
  put_in_text_mode(text, [&](std::string_view piece) {
    file.append(piece);
    return true;
  });
  return {};
}

ReplaceOutlook MemoryDisk::replace_outlook(const std::string& name,
                                           const std::vector<std::string>&) {
  // An outlook set by the test is returned as it stands, whatever the sets say.
  if (auto given = outlooks.find(name); given != outlooks.end()) return given->second;
  ReplaceOutlook outlook;
  switch (kind(name)) {
    case FileKind::missing:
      break;
    case FileKind::folder:
      outlook.at = ReplaceOutlook::At::folder;
      outlook.replaceable = false;
      break;
    case FileKind::file:
      outlook.at = ReplaceOutlook::At::file;
      outlook.held_open = held.count(name) != 0;
      outlook.read_only = read_only.count(name) != 0;
      outlook.in_place = !outlook.read_only;
      break;
    case FileKind::other:
      outlook.at = ReplaceOutlook::At::other;
      break;
  }
  return outlook;
}

std::optional<std::string> MemoryDisk::read_bytes(const std::string& name,
                                                  ReadStop* stop) {
  // Set beforehand, so that the early returns and the bad_alloc below leave a reason behind.
  if (stop != nullptr) *stop = ReadStop::failed;
  if (held.count(name) != 0) {
    if (stop != nullptr) *stop = ReadStop::held_open;
    return std::nullopt;
  }
  if (probe_text(name) != Probe::opened) return std::nullopt;
  if (too_big.count(name) != 0) throw std::bad_alloc();
  if (stop != nullptr) *stop = ReadStop::none;
  return files.at(name);
}

std::optional<std::string> MemoryDisk::same_file_among(
    const std::string& name, const std::vector<std::string>& names) {
  // Held in memory, a file has only its own name.
  if (files.count(name) == 0) return std::nullopt;
  for (const std::string& other : names)
    if (other == name) return other;
  return std::nullopt;
}

bool MemoryDisk::open_for_update(const std::string& name) {
  return probe_text(name) == Probe::opened && read_only.count(name) == 0;
}

std::optional<std::size_t> MemoryDisk::read_block(const std::string& name,
                                                  uint64_t offset,
                                                  std::span<uint8_t> block) {
  // The hook may change or remove the file, so it must run before the lookup whose iterator is
  // used below.
  if (before_block_read) before_block_read(name);
  if (unopenable.count(name) != 0 || folders.count(name) != 0) return std::nullopt;
  // One lookup: the fuzzers read every record through here.
  const auto file = files.find(name);
  if (file == files.end()) return std::nullopt;
  if (block_read_fails && block_read_fails(name, offset)) return std::nullopt;
  const std::string& bytes = file->second;
  // At or past the end is a read of 0 bytes, not a failure; it also keeps the subtraction below
  // from wrapping.
  if (offset >= bytes.size()) return 0;
  // With 24 bytes, offset 20 and a block of 10, 4 bytes are copied and the last 6 of the block
  // stay untouched.
  const std::size_t got = std::min<std::size_t>(block.size(), bytes.size() - offset);
  std::memcpy(block.data(), bytes.data() + offset, got);
  return got;
}

}  // namespace quorvane

// The one seam for the program's file work, in primitives: RealDisk does it on the
// platform's files; testing/memory_disk.h holds files in memory for tests and fuzzers.
// What the board's files mean (the user file's records, config.cfg's lines) is the
// business of the layers above.
#ifndef QUORVANE_DISK_DISK_H_
#define QUORVANE_DISK_DISK_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_facts.h"

namespace quorvane {

// A text file opened for reading piece by piece, as text-mode reading delivers it, so
// that a large file is never held whole.
class TextReader {
 public:
  virtual ~TextReader() = default;
  // The file's next characters, in place of what `piece` held: empty at the file's
  // end. False when a read fails.
  virtual bool next(std::string& piece) = 0;
};

class Disk {
 public:
  virtual ~Disk() = default;

  // What stands at the name, links followed.
  virtual FileKind kind(const std::string& name) = 0;
  // What stands at the name itself, a link not followed.
  virtual AtName at_name(const std::string& name) = 0;
  // Moves what stands at `from` (a link itself, never what it leads to) to `to` in one
  // step, in place of what stands there; see move_aside.
  virtual bool move_aside(const std::string& from, const std::string& to) = 0;
  // When the regular file at the name, links followed, was last written: nanoseconds
  // since 1970 began (UTC). Nothing where no regular file stands or the system tells
  // no time.
  virtual std::optional<int64_t> write_time(const std::string& name) = 0;
  // The first of `names` that is the file at `name` under another name; see
  // same_file_among.
  virtual std::optional<std::string> same_file_among(
      const std::string& name, const std::vector<std::string>& names) = 0;
  // What opening the file for reading in text mode finds.
  virtual Probe probe_text(const std::string& name) = 0;
  // The whole text as text-mode reading delivers it; nothing when it cannot be read.
  virtual std::optional<std::string> read_text(const std::string& name) = 0;
  // The same text piece by piece; nothing when the file cannot be opened.
  virtual std::unique_ptr<TextReader> open_text(const std::string& name) = 0;
  // Writes a new file in text mode, whole or not at all; see create_text_file.
  virtual Created create_text(const std::string& name, std::string_view text) = 0;
  // Replaces a file whole with one written in text mode, or where it must, writes it in
  // place, never over one of `board_files`; see replace_text_file.
  virtual Written replace_text(const std::string& name, std::string_view text,
                               const std::vector<std::string>& board_files) = 0;
  // Replaces a file whole with one that holds `bytes` as they are, or writes nothing;
  // never in place. See replace_file_bytes.
  virtual Written replace_bytes(const std::string& name, std::string_view bytes) = 0;
  // What replacing the file would meet; see replace_outlook.
  virtual ReplaceOutlook replace_outlook(const std::string& name,
                                         const std::vector<std::string>& board_files) = 0;
  // The whole of a regular file's bytes, as they are; nothing when it cannot be read,
  // and then `stop` tells why. See read_file_bytes: std::bad_alloc where the bytes do
  // not fit in memory.
  virtual std::optional<std::string> read_bytes(const std::string& name,
                                                ReadStop* stop) = 0;
  std::optional<std::string> read_bytes(const std::string& name) {
    return read_bytes(name, nullptr);
  }
  // Opens a regular file for update and closes it again, writing nothing: true when
  // that could be done.
  virtual bool open_for_update(const std::string& name) = 0;
  // Reads up to `block.size()` bytes from `offset` of a regular file, opened for that
  // read alone: how many it read, fewer only where the file ends; nothing when the file
  // cannot be opened or the read fails.
  virtual std::optional<std::size_t> read_block(const std::string& name, uint64_t offset,
                                                std::span<uint8_t> block) = 0;
};

// The platform's own files.
class RealDisk : public Disk {
 public:
  FileKind kind(const std::string& name) override;
  AtName at_name(const std::string& name) override;
  bool move_aside(const std::string& from, const std::string& to) override;
  std::optional<int64_t> write_time(const std::string& name) override;
  std::optional<std::string> same_file_among(
      const std::string& name, const std::vector<std::string>& names) override;
  Probe probe_text(const std::string& name) override;
  std::optional<std::string> read_text(const std::string& name) override;
  std::unique_ptr<TextReader> open_text(const std::string& name) override;
  Created create_text(const std::string& name, std::string_view text) override;
  Written replace_text(const std::string& name, std::string_view text,
                       const std::vector<std::string>& board_files) override;
  Written replace_bytes(const std::string& name, std::string_view bytes) override;
  ReplaceOutlook replace_outlook(const std::string& name,
                                 const std::vector<std::string>& board_files) override;
  using Disk::read_bytes;
  std::optional<std::string> read_bytes(const std::string& name, ReadStop* stop) override;
  bool open_for_update(const std::string& name) override;
  std::optional<std::size_t> read_block(const std::string& name, uint64_t offset,
                                        std::span<uint8_t> block) override;
};

}  // namespace quorvane

#endif  // QUORVANE_DISK_DISK_H_

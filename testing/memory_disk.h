// Files held in memory, with the text mode and the failures of real ones, for the tests
// and the fuzzers.
#ifndef QUORVANE_TESTING_MEMORY_DISK_H_
#define QUORVANE_TESTING_MEMORY_DISK_H_

#include <functional>
#include <map>
#include <set>
#include <string>

#include "disk/disk.h"

namespace quorvane {

class MemoryDisk : public Disk {
 public:
  // The files by name, each as the bytes a real one would hold.
  std::map<std::string, std::string> files;
  // Folders, by name.
  std::set<std::string> folders;
  // When each file was last written, where a test sets it, as write_time gives it: a
  // file without one has no time to tell.
  std::map<std::string, int64_t> write_times;
  // Names that are there but cannot be opened (no access, a folder, a pipe): a name
  // that is also in `files` is a file without read access, else something that is no
  // file.
  std::set<std::string> unopenable;
  // Files that may be read but not opened for update: read-only, or held by the board
  // so that no one else may change them.
  std::set<std::string> read_only;
  // Names that cannot be written, as on a full disk: the old file stays as it was.
  // Nothing is moved to or from them either.
  std::set<std::string> unwritable;
  // Files that another program holds open without sharing (Windows) all the while: they
  // are read as held open, and nothing is moved to or from them.
  std::set<std::string> held;
  // Files whose bytes do not fit in memory: reading them throws std::bad_alloc.
  std::set<std::string> too_big;
  // Links, by name: what they lead to is in the sets above, under the link's name. On
  // Windows a link is never moved, as a real one is not.
  std::set<std::string> links;
  // What replacing a file meets, where a test sets it; else what the sets above tell.
  std::map<std::string, ReplaceOutlook> outlooks;
  // Called before each block read, with the file's name: a board may change its files
  // between two reads.
  std::function<void(const std::string& name)> before_block_read;
  // True for a block read that fails, as on a disk with a bad sector or a region that
  // another program has locked: given the file's name and the offset.
  std::function<bool(const std::string& name, uint64_t offset)> block_read_fails;
  // The most bytes of a file that one piece of open_text reads, as a real file's reads
  // give the file in parts.
  std::size_t text_piece = 65536;
  // Files whose open_text reading fails after its first piece, as on a bad disk.
  std::set<std::string> failing_text_reads;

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

#endif  // QUORVANE_TESTING_MEMORY_DISK_H_

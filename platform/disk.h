// The one seam for the program's file work: config.cfg's test and writing, the template
// read, the screen write and the reads of users.dat. RealDisk does it on the platform's
// files; MemoryDisk holds the files in memory for the tests and fuzzers.
#ifndef QUORVANE_PLATFORM_DISK_H_
#define QUORVANE_PLATFORM_DISK_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/text_file.h"

namespace quorvane {

// What reading one record of a file of records gives.
enum class RecordRead {
  whole,        // the whole record was read
  none,         // the record is behind the end, or only part of it is there
  cannot_open,  // the file cannot be opened for update, or then for reading
};

class Disk {
 public:
  virtual ~Disk() = default;

  // What opening the file for reading in text mode finds.
  virtual Probe probe_text(const std::string& name) = 0;
  // The whole text as text-mode reading delivers it; nothing when it cannot be read.
  virtual std::optional<std::string> read_text(const std::string& name) = 0;
  // Writes a new file in text mode; see create_text_file.
  virtual bool create_text(const std::string& name, std::string_view text) = 0;
  // Replaces a file whole with one written in text mode; see replace_text_file.
  virtual bool replace_text(const std::string& name, std::string_view text) = 0;
  // Reads record `index` (from 0) of a file of records of `record.size()` bytes.
  // Each read opens the file twice: for update, as a test that the board would let it
  // be changed, and then for reading.
  virtual RecordRead read_record(const std::string& name, int index,
                                 std::span<uint8_t> record) = 0;
};

// The platform's own files.
class RealDisk : public Disk {
 public:
  Probe probe_text(const std::string& name) override;
  std::optional<std::string> read_text(const std::string& name) override;
  bool create_text(const std::string& name, std::string_view text) override;
  bool replace_text(const std::string& name, std::string_view text) override;
  RecordRead read_record(const std::string& name, int index,
                         std::span<uint8_t> record) override;
};

}  // namespace quorvane

#endif  // QUORVANE_PLATFORM_DISK_H_

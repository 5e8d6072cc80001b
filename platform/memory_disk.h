// Files held in memory, with the text mode and the failures of real ones, for the tests
// and the fuzzers.
#ifndef QUORVANE_PLATFORM_MEMORY_DISK_H_
#define QUORVANE_PLATFORM_MEMORY_DISK_H_

#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/disk.h"

namespace quorvane {

class MemoryDisk : public Disk {
 public:
  // The files by name, each as the bytes a real one would hold.
  std::map<std::string, std::string> files;
  // Names that are there but cannot be opened (no access, a folder).
  std::set<std::string> unopenable;
  // Names that cannot be written, as on a full disk: the old file stays as it was.
  std::set<std::string> unwritable;
  // Called before each record read, with the record's number: a board may change its
  // users.dat between two reads.
  std::function<void(int index)> before_record_read;

  Probe probe_text(const std::string& name) override;
  std::optional<std::string> read_text(const std::string& name) override;
  bool create_text(const std::string& name, std::string_view text) override;
  bool replace_text(const std::string& name, std::string_view text) override;
  RecordRead read_record(const std::string& name, int index,
                         std::span<uint8_t> record) override;
};

}  // namespace quorvane

#endif  // QUORVANE_PLATFORM_MEMORY_DISK_H_

// Files held in memory.
#include "platform/memory_disk.h"

#include <cstring>

namespace quorvane {

// A name in unopenable counts as unopenable whether or not files holds it; read_text and
// create_text both go by this answer.
Probe MemoryDisk::probe_text(const std::string& name) {
  if (unopenable.count(name) != 0) return Probe::unopenable;
  return files.count(name) != 0 ? Probe::opened : Probe::missing;
}

std::optional<std::string> MemoryDisk::read_text(const std::string& name) {
  if (probe_text(name) != Probe::opened) return std::nullopt;
  return from_text_mode(files.at(name));
}

bool MemoryDisk::create_text(const std::string& name, std::string_view text) {
  if (probe_text(name) != Probe::missing || unwritable.count(name) != 0) return false;
  files[name] = to_text_mode(text);
  return true;
}

bool MemoryDisk::replace_text(const std::string& name, std::string_view text) {
  // Both refusals come before the assignment, so a failed replace leaves the old bytes; a missing
  // name is simply made.
  if (unopenable.count(name) != 0 || unwritable.count(name) != 0) return false;
  files[name] = to_text_mode(text);
  return true;
}

RecordRead MemoryDisk::read_record(const std::string& name, int index,
                                   std::span<uint8_t> record) {
  // Runs before the lookup, so a change it makes to files or unopenable already counts for this
  // read.
  if (before_record_read) before_record_read(index);
  const auto file = files.find(name);
  if (file == files.end() || unopenable.count(name) != 0) return RecordRead::cannot_open;
  const std::string& bytes = file->second;
  const std::size_t offset = static_cast<std::size_t>(index) * record.size();
  // A partial record gives none and leaves the buffer untouched: with 585-byte records in 1004
  // bytes, index 1 would end at 1170.
  if (index < 0 || offset + record.size() > bytes.size()) return RecordRead::none;
  std::memcpy(record.data(), bytes.data() + offset, record.size());
  return RecordRead::whole;
}

}  // namespace quorvane

// The file work on the platform's own files.
#include <climits>
#include <cstdio>

#include "platform/disk.h"
#include "platform/platform.h"

namespace quorvane {

Probe RealDisk::probe_text(const std::string& name) {
  return probe_text_file(name);
}

std::optional<std::string> RealDisk::read_text(const std::string& name) {
  return read_text_file(name);
}

bool RealDisk::create_text(const std::string& name, std::string_view text) {
  return create_text_file(name, text);
}

bool RealDisk::replace_text(const std::string& name, std::string_view text) {
  return replace_text_file(name, text);
}

RecordRead RealDisk::read_record(const std::string& name, int index,
                                 std::span<uint8_t> record) {
  // Opening for update tells whether the board would let the file be changed: a file
  // that the board holds, or one that is read-only, stops the run here. Nothing is
  // written.
  std::FILE* test = open_regular_file(name, "rb+");
  if (test == nullptr) return RecordRead::cannot_open;
  std::fclose(test);

  std::FILE* file = open_regular_file(name, "rb");
  if (file == nullptr) return RecordRead::cannot_open;
  RecordRead result = RecordRead::none;
  const long long offset = static_cast<long long>(index) * record.size();
  if (index >= 0 && offset <= LONG_MAX &&
      std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 &&
      std::fread(record.data(), 1, record.size(), file) == record.size())
    result = RecordRead::whole;
  std::fclose(file);
  return result;
}

}  // namespace quorvane

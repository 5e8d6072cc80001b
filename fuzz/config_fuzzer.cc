// Fuzzes config.cfg: any bytes, through the program's reading, into Settings.
#include <cstdint>
#include <cstdlib>

#include "board/files.h"
#include "fuzz/text_mode_model.h"
#include "settings/config.h"
#include "testing/memory_disk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorvane;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  MemoryDisk disk;
  disk.files[config_file_name()] = std::string(bytes);
  if (!config_exists(disk)) std::abort();
  const Result<Settings> settings = read_config(disk);
  if (!settings.ok()) std::abort();

  // The same lines, split from the text that text mode delivers and each ended at its
  // first NUL byte, give the same settings.
  const std::string text = fuzz::text_mode(bytes);
  Settings expected;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    std::string_view line = std::string_view(text).substr(start, end - start);
    parse_config_line(line.substr(0, line.find('\0')), expected);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (settings->path != expected.path ||
      settings->topud_chunk_size != expected.topud_chunk_size ||
      settings->toppc_chunk_size != expected.toppc_chunk_size ||
      settings->excluded_names != expected.excluded_names)
    std::abort();
  // No setting holds a line end or a NUL byte.
  if (settings->path.find_first_of(std::string("\n\0", 2)) != std::string::npos)
    std::abort();
  for (const std::string& name : settings->excluded_names)
    if (name.empty() || name.find_first_of(std::string("\n\0", 2)) != std::string::npos)
      std::abort();
  return 0;
}

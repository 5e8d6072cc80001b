// Fuzzes config.cfg: any bytes, through the program's reading, into Settings.
#include <cstdint>
#include <cstdlib>

#include "fuzz/text_mode_model.h"
#include "platform/memory_disk.h"
#include "settings/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorvane;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  MemoryDisk disk;
  disk.files[config_file_name()] = std::string(bytes);
  Settings settings;
  Error error;
  if (!config_exists(disk) || !read_config(disk, &settings, &error)) std::abort();

  // The same lines, split from the text that text mode delivers, give the same settings.
  const std::string text = fuzz::text_mode(bytes);
  Settings expected;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    parse_config_line(std::string_view(text).substr(start, end - start), expected);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (settings.path != expected.path || settings.topud_buffer != expected.topud_buffer ||
      settings.toppc_buffer != expected.toppc_buffer)
    std::abort();
  if (settings.path.find('\n') != std::string::npos) std::abort();
  return 0;
}

// Fuzzes config.cfg: any bytes, through the real reader, into Settings.
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_folder.h"
#include "settings/config.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quorvane::fuzz::enter_fuzz_folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorvane;
  fuzz::write_file("config.cfg", data, size);
  Settings settings;
  read_config(settings);

  // The same lines, split from the text that text mode delivers, give the same settings.
  const std::string text =
      fuzz::text_mode(std::string_view(reinterpret_cast<const char*>(data), size));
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

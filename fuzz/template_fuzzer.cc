// Fuzzes a template with any chunk size: the first four bytes are the chunk size, the
// rest is topud.ans or toppc.ans, through the real chunk reader and the expansion.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_folder.h"
#include "reports/report.h"
#include "users/user_file_writer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quorvane::fuzz::enter_fuzz_folder();
  return 0;
}

namespace {

using namespace quorvane;

UserList sample_ranking() {
  return converted_users({
      {.name = "Alice", .calls = 5, .uploads = 12, .upload_k = 3400, .posts = 1},
      {.name = "$UF1 $UN2 $CA1", .calls = 2147483647, .downloads = -1, .uploads = 2},
      {.name = "Thirty characters of name here", .downloads = 32767, .download_k = 9},
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  int32_t chunk_size;
  std::memcpy(&chunk_size, data, 4);
  const int report = (data[4] & 1) ? 2 : 1;
  const ReportInstance& instance = report_instance(report);
  // Keep the chunk count within reach: sizes below 1 read one chunk anyway.
  Settings settings{"", chunk_size, chunk_size};
  fuzz::write_file(std::string(instance.template_name), data + 5, size - 5);

  static const UserList ranking = sample_ranking();
  ReportLists lists{ranking, ranking, ranking};
  const std::string screen = read_template(instance, settings, lists);

  // L div N + 1 chunks, or one chunk for sizes below 1.
  const std::string text = fuzz::text_mode(
      std::string_view(reinterpret_cast<const char*>(data + 5), size - 5));
  const size_t expected_chunks = chunk_size < 1 ? 1 : text.size() / chunk_size + 1;
  size_t count = 0;
  for (ChunkCutter chunks(text, chunk_size); chunks.next();) ++count;
  if (count != expected_chunks) std::abort();

  // Without a dollar sign nothing is replaced: the screen is the text with each chunk
  // cut at its first NUL byte.
  if (text.find('$') == std::string::npos) {
    const size_t step =
        chunk_size < 1 ? text.size() + 1 : static_cast<size_t>(chunk_size);
    std::string expected;
    for (size_t i = 0; i < expected_chunks; ++i) {
      std::string piece = i * step < text.size() ? text.substr(i * step, step) : "";
      expected += piece.substr(0, piece.find('\0'));
    }
    if (screen != expected) std::abort();
  }
  return 0;
}

// Gives each fuzz target a temporary folder of its own to run the program's code in.
#ifndef QUORVANE_FUZZ_FUZZ_FOLDER_H_
#define QUORVANE_FUZZ_FUZZ_FOLDER_H_

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace quorvane::fuzz {

// Makes a fresh folder the current one; the program reads its files from there.
inline void enter_fuzz_folder() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "quorvane-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  std::filesystem::current_path(pattern);
}

inline void write_file(const std::string& name, const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

// The characters text-mode reading delivers for `bytes`: up to the first 0x1A,
// with each CR LF as one LF.
inline std::string text_mode(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1a'));
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text.push_back(bytes[i]);
  }
  return text;
}

}  // namespace quorvane::fuzz

#endif  // QUORVANE_FUZZ_FUZZ_FOLDER_H_

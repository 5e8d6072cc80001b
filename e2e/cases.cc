// The makings of a case: names, texts and files' bytes.
#include "e2e/cases.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace quorvane::e2e {

// Joins the letters and digits of the words, with a capital after each gap: "two digits, 07"
// becomes TwoDigits07. Texts that differ only in punctuation can therefore give the same name.
std::string test_name(const std::string& words) {
  std::string name;
  bool upper = true;
  for (char c : words) {
    const bool alnum = std::isalnum(static_cast<unsigned char>(c));
    if (alnum) name += upper ? static_cast<char>(std::toupper(c)) : c;
    upper = !alnum;
  }
  return name;
}

std::string repeat(const std::string& text, int times) {
  std::string out;
  out.reserve(text.size() * times);
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

std::string read_file(const std::filesystem::path& file) {
  // Binary mode keeps each CR and LF as stored; a file that cannot be opened reads as empty.
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> files_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no set order, so sorting makes the lists comparable.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ansilove_example(const std::string& name) {
  return read_file(std::string(kAnsiloveExamples) + name);
}

}  // namespace quorvane::e2e

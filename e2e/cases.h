// The makings of a case: a table case's words as a test's name, repeated text, the
// bytes of a file, the names in a folder, real BBS art.
#ifndef QUORVANE_E2E_CASES_H_
#define QUORVANE_E2E_CASES_H_

#include <filesystem>
#include <string>
#include <vector>

namespace quorvane::e2e {

// A table case's words as a test's name: "a read-only screen" gives "AReadOnlyScreen".
std::string test_name(const std::string& words);

// `text`, `times` times over.
std::string repeat(const std::string& text, int times);

// A file's bytes as they are; empty when it cannot be read.
std::string read_file(const std::filesystem::path& file);

// The names in a folder, sorted.
std::vector<std::string> files_in(const std::filesystem::path& folder);

// Real BBS art from Debian's ansilove package, to put tokens in.
inline constexpr char kAnsiloveExamples[] = "/usr/share/doc/ansilove/examples/";
// The bytes of one of them, by its name under kAnsiloveExamples.
std::string ansilove_example(const std::string& name);

}  // namespace quorvane::e2e

#endif  // QUORVANE_E2E_CASES_H_

// Fuzzes config.cfg: any bytes, through the program's reading, into Settings, and
// into the findings that the run warns of and quorvane-check names.
#include <cstdint>
#include <cstdlib>

#include "board/files.h"
#include "check/config_review.h"
#include "fuzz/text_mode_model.h"
#include "settings/config.h"
#include "settings/config_findings.h"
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

  // The run warns of the checker's own findings, in its words.
  const std::vector<ConfigFinding> findings = config_findings(text);
  std::vector<const ConfigFinding*> warned;
  warned.reserve(findings.size());
  for (const ConfigFinding& finding : findings)
    if (warned_by_run(finding.problem)) warned.push_back(&finding);
  const std::vector<ConfigFinding> warnings = config_warnings(text);
  if (warnings.size() != warned.size()) std::abort();
  for (size_t i = 0; i < warned.size(); ++i)
    if (warnings[i].line != warned[i]->line || warnings[i].text != warned[i]->text)
      std::abort();
  // Lines joined by a CR alone are the one finding, but for a text in UTF-16.
  if (has_lone_cr(text) && !is_utf16(text) &&
      (findings.size() != 1 || findings[0].problem != ConfigProblem::lone_cr))
    std::abort();
  // A line as its finding says to write it is one line, read as a key of its own, and
  // gives no finding of a key spelt otherwise.
  for (const ConfigFinding& finding : findings) {
    if (!finding.mended) continue;
    const std::string& mended = *finding.mended;
    if (finding.line < 1 ||
        mended.find_first_of(std::string("\n\0", 2)) != std::string::npos)
      std::abort();
    if (key_of_line(mended) == nullptr) std::abort();
    for (const ConfigFinding& again : config_warnings(mended + "\n"))
      if (again.problem == ConfigProblem::no_key ||
          again.problem == ConfigProblem::key_spelt)
        std::abort();
  }
  return 0;
}

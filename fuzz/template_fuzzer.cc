// Fuzzes a template with any chunk size: the first four bytes are the chunk size, the
// fifth chooses the report (bit 0), fixed fields (bit 1) and a filler for empty places
// (bit 2), the rest is its template, through the template's part of a report run, from
// reading it to writing the screen.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/text_mode_model.h"
#include "platform/platform.h"
#include "reports/chunks.h"
#include "reports/expand.h"
#include "reports/report.h"
#include "testing/memory_disk.h"
#include "testing/user_file_writer.h"

namespace {

using namespace quorvane;

const Settings kBoard{std::string("board") + separator(), 0, 0, {}};

// The leaders of both reports for a board whose names hold tokens, blanks, pipes and
// control bytes and whose numbers reach the ends of their ranges, as a run gets them.
// Each ranking has four users: its fifth place is empty.
std::array<Leaders, 2> sample_leaders() {
  MemoryDisk disk;
  disk.files[users_file_name(kBoard)] = users_file_bytes({
      {.name = "Alice|12", .calls = 5, .uploads = 12, .upload_k = 3400, .posts = 1},
      {.name = "$UF1 $UN2 $CA1", .calls = 2147483647, .downloads = -1, .uploads = 2},
      {.name = "Thirty characters of name here", .downloads = 32767, .download_k = 9},
      {.name = "Esc\x1b[2J", .calls = 7, .downloads = 5, .posts = 9},
  });
  std::array<Leaders, 2> leaders;
  for (std::size_t i = 0; i < kReports.size(); ++i) {
    const Result<RankedUsers> users = report_users(disk, *kReports[i], kBoard);
    if (!users.ok()) std::abort();
    leaders[i] = users->leaders;
  }
  return leaders;
}

// L div N + 1 chunks, or one chunk for sizes below 1.
void check_chunk_count(const std::string& text, int32_t chunk_size) {
  const size_t expected = chunk_size < 1 ? 1 : text.size() / chunk_size + 1;
  size_t count = 0;
  for (ChunkCutter chunks(text, chunk_size); chunks.next();) ++count;
  if (count != expected) std::abort();
}

// Without a dollar sign nothing is replaced: the screen is the text with each chunk cut
// at its first NUL byte, every LF written as CR LF.
void check_plain_screen(const std::string& text, int32_t chunk_size,
                        const std::string& screen) {
  if (text.find('$') != std::string::npos) return;
  const size_t step = chunk_size < 1 ? text.size() + 1 : static_cast<size_t>(chunk_size);
  const size_t chunks = chunk_size < 1 ? 1 : text.size() / chunk_size + 1;
  std::string expected;
  for (size_t i = 0; i < chunks; ++i) {
    std::string piece = i * step < text.size() ? text.substr(i * step, step) : "";
    for (char c : piece.substr(0, piece.find('\0'))) {
      if (c == '\n') expected += '\r';
      expected += c;
    }
  }
  if (screen != expected) std::abort();
}

// The template's lines (each chunk cut at its first NUL), how much the replacements on
// each line made it grow, and whether every value on it fitted its field.
struct TemplateLines {
  std::vector<std::string> lines{1};
  std::vector<long> grown{0};
  std::vector<bool> all_fit{true};

  void new_line() {
    lines.emplace_back();
    grown.push_back(0);
    all_fit.push_back(true);
  }
};

TemplateLines lines_of_template(const std::string& text, int32_t chunk_size,
                                const ReportDescriptor& report, const Leaders& leaders,
                                const FieldRules& rules) {
  TemplateLines out;
  for (ChunkCutter chunks(text, chunk_size);
       const std::optional<ChunkText> chunk = chunks.next();) {
    std::vector<Replacement> replacements;
    const std::string expanded =
        expand_chunk(chunk->text, report, leaders, rules, &replacements);
    const std::size_t first_line = out.lines.size() - 1;
    for (char c : chunk->text) {
      if (c == '\n')
        out.new_line();
      else
        out.lines.back() += c;
    }
    // The chunk's text as the replacements left it, told apart from the expansion: each
    // replacement's line is the count of line ends before it.
    std::string working(chunk->text);
    for (const Replacement& r : replacements) {
      if (r.at + r.removed > working.size()) std::abort();
      const std::size_t line =
          first_line + static_cast<std::size_t>(
                           std::count(working.begin(), working.begin() + r.at, '\n'));
      out.grown[line] += static_cast<long>(r.length) - static_cast<long>(r.removed);
      // A value fits when it and the blank kept after it (for a token with blanks
      // behind it) take no more than the field; without fields a token gives way to
      // its value alone.
      const std::size_t keep = r.removed > 4 ? 1 : 0;
      if (r.value + keep > r.removed) out.all_fit[line] = false;
      if (!rules.fixed && (r.removed != 4 || r.length != r.value)) std::abort();
      working.replace(r.at, r.removed, std::string(r.length, 'x'));
    }
    if (working.size() != expanded.size()) std::abort();
  }
  return out;
}

// The screen's lines: each LF was written as CR LF.
std::vector<std::string> lines_of_screen(const std::string& screen) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < screen.size(); ++i) {
    if (screen[i] == '\r' && i + 1 < screen.size() && screen[i + 1] == '\n') {
      lines.emplace_back();
      ++i;
    } else {
      lines.back() += screen[i];
    }
  }
  return lines;
}

// A line of the screen is as long as the template's line and what the replacements on
// it added; with fixed fields, a line whose values all fit their fields is exactly as
// long.
void check_line_lengths(const TemplateLines& lines, const std::string& screen,
                        bool fixed) {
  const std::vector<std::string> screen_lines = lines_of_screen(screen);
  if (screen_lines.size() != lines.lines.size()) std::abort();
  for (std::size_t i = 0; i < screen_lines.size(); ++i) {
    const long difference = static_cast<long>(screen_lines[i].size()) -
                            static_cast<long>(lines.lines[i].size());
    if (difference != lines.grown[i]) std::abort();
    if (fixed && lines.all_fit[i] && difference != 0) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  int32_t chunk_size;
  std::memcpy(&chunk_size, data, 4);
  const std::size_t which = data[4] & 1;
  const ReportDescriptor& report = *kReports[which];
  const bool fixed = (data[4] & 2) != 0;
  const bool vacant = (data[4] & 4) != 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 5), size - 5);

  static const std::array<Leaders, 2> leaders = sample_leaders();
  static const std::string template_names[] = {template_file_name(kReports[0]->ansi()),
                                               template_file_name(kReports[1]->ansi())};
  static const std::string screen_names[] = {
      screen_file_name(kReports[0]->ansi(), kBoard),
      screen_file_name(kReports[1]->ansi(), kBoard)};
  MemoryDisk disk;
  disk.files[template_names[which]] = std::string(bytes);
  Settings settings = kBoard;
  settings.*report.chunk_size = chunk_size;
  if (fixed) settings.fields = "Fixed";
  if (vacant) settings.vacant = "-- $DN5 | vacant  ";
  const Result<ScreenWritten> written =
      write_screen(disk, report, report.ansi(), settings, leaders[which]);
  if (!written.ok() || !written->written) std::abort();
  const std::string& screen = disk.files[screen_names[which]];

  const std::string text = fuzz::text_mode(bytes);
  check_chunk_count(text, chunk_size);
  check_plain_screen(text, chunk_size, screen);
  check_line_lengths(
      lines_of_template(text, chunk_size, report, leaders[which], field_rules(settings)),
      screen, fixed);
  return 0;
}

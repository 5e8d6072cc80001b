// One report run: users, rankings, the template read in chunks, the report file.
#ifndef QUORVANE_REPORTS_REPORT_H_
#define QUORVANE_REPORTS_REPORT_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"
#include "users/user_record.h"

namespace quorvane {

// What tells the two reports apart.
struct ReportInstance {
  int report;                      // 1 or 2, as the token tables know it
  std::string_view template_name;  // in the current folder
  std::string_view report_name;    // in the board's text folder
  int32_t Settings::*chunk_size;
};

const ReportInstance& report_instance(int report);

// The run's users and its two rankings.
struct ReportLists {
  UserList eligible_users;
  UserList first_ranking;
  UserList second_ranking;
};

// Produces one report from start to end.
void run_report(const ReportInstance& instance, const Settings& settings);

// One chunk of a template's text.
struct ChunkText {
  std::size_t start;      // where the chunk begins in the template's text
  std::string_view text;  // up to the chunk's first NUL byte
};

// Cuts a template's text into chunks of `size` characters, one at a time as they are
// asked for: L div N full chunks and a last one, possibly empty; a size below 1 makes
// the whole text one chunk.
class ChunkCutter {
 public:
  ChunkCutter(std::string_view text, int32_t size);
  // The next chunk; nothing after the last one.
  std::optional<ChunkText> next();

 private:
  std::string_view text_;
  std::size_t step_;
  std::size_t start_ = 0;
  bool done_ = false;
};

// The template's path: the current folder and its name.
std::string template_file_name(const ReportInstance& instance);

// Reads the template, cuts it into chunks of the configured size and expands each one:
// the report's text, the expanded chunks one after another.
std::string read_template(const ReportInstance& instance, const Settings& settings,
                          const ReportLists& lists);

// Writes the report's text into its file in the board's text folder, replacing the
// file whole.
void write_report(const ReportInstance& instance, const Settings& settings,
                  std::string_view report);

// `path` followed by text\ and the report's file name.
std::string report_file_name(const ReportInstance& instance, const Settings& settings);

}  // namespace quorvane

#endif  // QUORVANE_REPORTS_REPORT_H_

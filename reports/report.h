// One report run: users, rankings, the template read in chunks, the report file.
#ifndef QUORVANE_REPORTS_REPORT_H_
#define QUORVANE_REPORTS_REPORT_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"
#include "users/user_record.h"

namespace quorvane {

// The expanded chunks of one report, in template order.
using ChunkList = std::vector<std::string>;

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

// The chunks of a template's text at chunk size `size`: L div N full chunks and a last,
// possibly empty one; a size below 1 makes the whole text one chunk. Each chunk's text
// ends at its first NUL byte.
struct ChunkText {
  std::size_t start;      // where the chunk begins in the template's text
  std::string_view text;  // up to the chunk's first NUL byte
};
std::vector<ChunkText> cut_chunks(std::string_view text, int32_t size);

// The template's path: the current folder and its name.
std::string template_file_name(const ReportInstance& instance);

// Reads the template in chunks of the configured size and expands each one.
ChunkList read_template(const ReportInstance& instance, const Settings& settings,
                        const ReportLists& lists);

// Adds a copy of `text` as the list's new last entry.
void append_chunk(ChunkList& chunks, std::string_view text);

// Writes every chunk into the report file, closes it and releases the list.
void write_report(const ReportInstance& instance, const Settings& settings,
                  ChunkList& chunks);

void free_chunk_list(ChunkList& chunks);

// `path` followed by text\ and the report's file name.
std::string report_file_name(const ReportInstance& instance, const Settings& settings);

}  // namespace quorvane

#endif  // QUORVANE_REPORTS_REPORT_H_

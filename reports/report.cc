// The report pipeline shared by both reports.
#include "reports/report.h"

#include <algorithm>
#include <new>

#include "platform/fatal.h"
#include "platform/platform.h"
#include "reports/tokens.h"
#include "users/rankings.h"
#include "users/user_file.h"

namespace quorvane {

namespace {

constexpr ReportInstance kReports[] = {
    {1, "topud.ans", "topstat1.ans", &Settings::topud_buffer},
    {2, "toppc.ans", "topstat2.ans", &Settings::toppc_buffer},
};

[[noreturn]] void chunk_memory_exhausted() {
  fatal_memory_error("Malloc Failed For Holding Parsed ANSI\n");
}

}  // namespace

const ReportInstance& report_instance(int report) {
  return kReports[report == 1 ? 0 : 1];
}

std::string report_file_name(const ReportInstance& instance, const Settings& settings) {
  std::string name = settings.path + "text";
  name += separator();
  name += instance.report_name;
  return name;
}

void append_chunk(ChunkList& chunks, std::string_view text) {
  try {
    chunks.emplace_back(text);
  } catch (const std::bad_alloc&) {
    chunk_memory_exhausted();
  }
}

void free_chunk_list(ChunkList& chunks) {
  ChunkList().swap(chunks);
}

std::vector<ChunkText> cut_chunks(std::string_view text, int32_t size) {
  std::vector<ChunkText> chunks;
  const std::size_t step = size < 1 ? text.size() + 1 : static_cast<std::size_t>(size);
  std::size_t start = 0;
  for (;;) {
    std::string_view chunk = text.substr(std::min(start, text.size()), step);
    chunks.push_back({start, chunk.substr(0, chunk.find('\0'))});
    // The last chunk is the one that is not full, empty when the text fills the others.
    if (chunk.size() < step) break;
    start += step;
  }
  return chunks;
}

std::string template_file_name(const ReportInstance& instance) {
  return in_current_folder(instance.template_name);
}

ChunkList read_template(const ReportInstance& instance, const Settings& settings,
                        const ReportLists& lists) {
  const std::string name = template_file_name(instance);
  ChunkList chunks;
  try {
    std::optional<std::string> text = read_text_file(name);
    if (!text) {
      fatal_file_error("ERROR!!!!! Can't Open ANSI Template For Reading:\n " + name);
    }
    for (const ChunkText& chunk : cut_chunks(*text, settings.*instance.chunk_size)) {
      append_chunk(chunks, expand_chunk(chunk.text, instance.report, lists.first_ranking,
                                        lists.second_ranking));
    }
  } catch (const std::bad_alloc&) {
    chunk_memory_exhausted();
  }
  return chunks;
}

void write_report(const ReportInstance& instance, const Settings& settings,
                  ChunkList& chunks) {
  const std::string name = report_file_name(instance, settings);
  TextWriter file(name);
  bool ok = file.is_open();
  for (const std::string& text : chunks) {
    if (!ok) break;
    ok = file.write(text);
  }
  ok = file.close() && ok;
  free_chunk_list(chunks);
  if (!ok) fatal_file_error("\n\nError creating ANSI " + name);
}

void run_report(const ReportInstance& instance, const Settings& settings) {
  ReportLists lists;
  collect_eligible_users(settings, lists.eligible_users);
  const TokenReport table = token_report(instance.report);
  build_rankings(lists.eligible_users, lists.first_ranking, table.first,
                 lists.second_ranking, table.second);
  ChunkList chunks = read_template(instance, settings, lists);
  write_report(instance, settings, chunks);
  free_user_list(lists.first_ranking);
  free_user_list(lists.second_ranking);
  free_user_list(lists.eligible_users);
}

}  // namespace quorvane

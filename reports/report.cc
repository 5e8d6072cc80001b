// The report pipeline shared by both reports.
#include "reports/report.h"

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

// The chunk's text ends at its first NUL byte.
std::string_view chunk_text(const std::string& buffer) {
  return std::string_view(buffer).substr(0, buffer.find('\0'));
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

ChunkList read_template(const ReportInstance& instance, const Settings& settings,
                        const ReportLists& lists) {
  const std::string name = in_current_folder(instance.template_name);
  TextReader file(name);
  if (!file.is_open()) {
    fatal_file_error("ERROR!!!!! Can't Open ANSI Template For Reading:\n " + name);
  }
  // A size below 1 reads the whole template as one chunk.
  const int64_t size = settings.*instance.chunk_size;
  ChunkList chunks;
  try {
    std::string buffer;
    int64_t filled = 0;
    auto finish_chunk = [&] {
      append_chunk(chunks, expand_chunk(chunk_text(buffer), instance.report,
                                        lists.first_ranking, lists.second_ranking));
      buffer.clear();
      filled = 0;
    };
    for (int c; (c = file.get()) != EOF;) {
      buffer.push_back(static_cast<char>(c));
      if (++filled == size) finish_chunk();
    }
    if (file.failed()) {
      fatal_file_error("ERROR!!!!! Can't Open ANSI Template For Reading:\n " + name);
    }
    finish_chunk();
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

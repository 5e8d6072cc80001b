// The report pipeline shared by both reports.
#include "reports/report.h"

#include <algorithm>
#include <new>

#include "platform/fatal.h"
#include "platform/platform.h"
#include "platform/text_file.h"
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

ChunkCutter::ChunkCutter(std::string_view text, int32_t size)
    : text_(text), step_(size < 1 ? text.size() + 1 : static_cast<std::size_t>(size)) {}

std::optional<ChunkText> ChunkCutter::next() {
  if (done_) return std::nullopt;
  std::string_view chunk = text_.substr(std::min(start_, text_.size()), step_);
  ChunkText result{start_, chunk.substr(0, chunk.find('\0'))};
  // The last chunk is the one that is not full, empty when the text fills the others.
  if (chunk.size() < step_) done_ = true;
  start_ += step_;
  return result;
}

std::string template_file_name(const ReportInstance& instance) {
  return in_current_folder(instance.template_name);
}

std::string read_template(const ReportInstance& instance, const Settings& settings,
                          const ReportLists& lists) {
  const std::string name = template_file_name(instance);
  try {
    std::optional<std::string> text = read_text_file(name);
    if (!text) {
      fatal_file_error("ERROR!!!!! Can't Open ANSI Template For Reading:\n " + name);
    }
    // The chunks are cut as they are expanded and the report held as one text, so
    // that memory stays near the template's size at any chunk size.
    std::string report;
    report.reserve(text->size());
    ChunkCutter chunks(*text, settings.*instance.chunk_size);
    while (std::optional<ChunkText> chunk = chunks.next()) {
      report += expand_chunk(chunk->text, instance.report, lists.first_ranking,
                             lists.second_ranking);
    }
    return report;
  } catch (const std::bad_alloc&) {
    chunk_memory_exhausted();
  }
}

void write_report(const ReportInstance& instance, const Settings& settings,
                  std::string_view report) {
  const std::string name = report_file_name(instance, settings);
  if (!replace_text_file(name, report))
    fatal_file_error("\n\nError creating ANSI " + name);
}

void run_report(const ReportInstance& instance, const Settings& settings) {
  ReportLists lists;
  collect_eligible_users(settings, lists.eligible_users);
  const TokenReport table = token_report(instance.report);
  build_rankings(lists.eligible_users, lists.first_ranking, table.first,
                 lists.second_ranking, table.second);
  const std::string report = read_template(instance, settings, lists);
  write_report(instance, settings, report);
  free_user_list(lists.first_ranking);
  free_user_list(lists.second_ranking);
  free_user_list(lists.eligible_users);
}

}  // namespace quorvane

// Replacing the tokens of a template's chunks with the leaders of a report.
#ifndef QUORVANE_REPORTS_EXPAND_H_
#define QUORVANE_REPORTS_EXPAND_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reports/report_descriptor.h"
#include "reports/tokens.h"

namespace quorvane {

// One replacement that an expansion made, in the order it made them.
struct Replacement {
  std::size_t token;   // index in the report's token table
  std::size_t at;      // where the four characters stood in the text at that moment
  std::size_t length;  // the length of the value text put in their place
};

// Replaces the first occurrence of each of the report's tokens in one chunk of
// template text with the leaders' names and numbers, and appends the result to `out`.
// Tells what it replaced when `replacements` is given; their places count from the
// chunk's start.
void expand_chunk(std::string_view chunk, const ReportDescriptor& report,
                  const Leaders& leaders, std::string& out,
                  std::vector<Replacement>* replacements = nullptr);

// The same, giving the expanded chunk.
std::string expand_chunk(std::string_view chunk, const ReportDescriptor& report,
                         const Leaders& leaders,
                         std::vector<Replacement>* replacements = nullptr);

// The screen's text: the template's text cut into chunks of `size`, each expanded, the
// results one after another.
std::string expand_template(std::string_view text, int32_t size,
                            const ReportDescriptor& report, const Leaders& leaders);

// The places in `text` where a token of the report's table stands.
int count_tokens(std::string_view text, const ReportDescriptor& report);

}  // namespace quorvane

#endif  // QUORVANE_REPORTS_EXPAND_H_

// Replacing the tokens of a template's chunks with the leaders of a report.
#ifndef QUORVANE_REPORTS_EXPAND_H_
#define QUORVANE_REPORTS_EXPAND_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reports/fields.h"
#include "reports/report_descriptor.h"
#include "reports/tokens.h"

namespace quorvane {

// One replacement that an expansion made, in the order it made them.
struct Replacement {
  std::size_t token;    // index in the report's token table
  std::size_t at;       // where the token stood in the text at that moment
  std::size_t removed;  // the characters taken out: the token, and with fixed fields
                        // the blanks of its field
  std::size_t length;   // the length of the text put in their place
  std::size_t value;    // the length of the value in that text
};

// Replaces the first occurrence of each of the report's tokens in one chunk of
// template text with the leaders' names and numbers, filled as `rules` say, and
// appends the result to `out`. Tells what it replaced when `replacements` is given;
// their places count from the chunk's start.
void expand_chunk(std::string_view chunk, const ReportDescriptor& report,
                  const Leaders& leaders, const FieldRules& rules, std::string& out,
                  std::vector<Replacement>* replacements = nullptr);

// The same, giving the expanded chunk.
std::string expand_chunk(std::string_view chunk, const ReportDescriptor& report,
                         const Leaders& leaders, const FieldRules& rules = {},
                         std::vector<Replacement>* replacements = nullptr);

// The screen's text: the template's text cut into chunks of `size`, each expanded, the
// results one after another.
std::string expand_template(std::string_view text, int32_t size,
                            const ReportDescriptor& report, const Leaders& leaders,
                            const FieldRules& rules = {});

// The places in `text` where a token of the report's table stands.
int count_tokens(std::string_view text, const ReportDescriptor& report);

}  // namespace quorvane

#endif  // QUORVANE_REPORTS_EXPAND_H_

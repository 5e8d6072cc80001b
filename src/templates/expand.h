// Replacing the tokens of a template with the leaders of a report: chunk by chunk, or
// with fixed fields whole in one pass.
#ifndef QUORVANE_TEMPLATES_EXPAND_H_
#define QUORVANE_TEMPLATES_EXPAND_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "templates/fields.h"
#include "templates/report_descriptor.h"
#include "templates/tokens.h"

namespace quorvane {

// One replacement that an expansion made, in the order it made them.
struct Replacement {
  std::size_t token;    // index in the report's token table
  std::size_t at;       // where the token stood in the text at that moment
  std::size_t removed;  // the characters taken out: the token's
  std::size_t length;   // the length of the text put in their place
  std::size_t value;    // the length of the value in that text
};

// Replaces the first occurrence of each of the report's tokens in one chunk of
// template text with the leaders' names and numbers, each token's four characters by
// its value alone, and appends the result to `out`. An empty place's name shows
// `vacant`. A name is kept from completing a code that the character before it begins
// (name_behind), in `out` as it stands at that moment, earlier chunks included. Tells
// what it replaced when `replacements` is given; their places count from the chunk's
// start. Numbers are written in `style`.
void expand_chunk(std::string_view chunk, const ReportDescriptor& report,
                  const Leaders& leaders, std::string_view vacant, std::string& out,
                  std::vector<Replacement>* replacements = nullptr,
                  const NumberStyle& style = {});

// The same, giving the expanded chunk.
std::string expand_chunk(std::string_view chunk, const ReportDescriptor& report,
                         const Leaders& leaders, std::string_view vacant = {},
                         std::vector<Replacement>* replacements = nullptr);

// What an expansion chunk by chunk replaced: each chunk's replacements as expand_chunk
// tells them, one chunk after another.
struct ChunkReplacements {
  std::vector<Replacement> made;
  std::vector<std::size_t> ends;  // for each chunk, where its replacements end in `made`
};

// The screen's text. With fixed fields the template is expanded whole in one pass
// (one_pass.h), and the chunk size is not used; otherwise its text is cut into chunks
// of `size`, each expanded by itself, the results one after another, and what each
// chunk replaced goes into `replaced` where it is given.
std::string expand_template(std::string_view text, int32_t size,
                            const ReportDescriptor& report, const Leaders& leaders,
                            const FieldRules& rules = {},
                            ChunkReplacements* replaced = nullptr);

// The places in `text` where a token of the report's table stands.
int count_tokens(std::string_view text, const ReportDescriptor& report);

}  // namespace quorvane

#endif  // QUORVANE_TEMPLATES_EXPAND_H_

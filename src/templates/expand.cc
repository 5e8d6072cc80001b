// The expansion of a template, chunk by chunk or in one pass.
#include "templates/expand.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>

#include "templates/chunks.h"
#include "templates/one_pass.h"
#include "templates/token_values.h"

namespace quorvane {

namespace {

// A set of tokens of a table, one bit for each by its index.
using TokenSet = uint32_t;
static_assert(topud_tokens.size() <= 32 && toppc_tokens.size() <= 32);

// Hands `found` the index of each token of the report that begins in text[from, to),
// in the order they stand; a token may run on past `to`. A token's "$" stands only at
// its start, so two tokens never overlap.
template <typename Found>
void for_each_token(std::string_view text, std::size_t from, std::size_t to,
                    const ReportDescriptor& report, Found&& found) {
  to = std::min(to, text.size());
  for (std::size_t at = text.find('$', from); at < to; at = text.find('$', at + 1)) {
    const int index = report.lookup->find(text.substr(at, kTokenWidth));
    if (index >= 0) found(index);
  }
}

// The tokens of the report that begin in text[from, to).
TokenSet tokens_in(std::string_view text, std::size_t from, std::size_t to,
                   const ReportDescriptor& report) {
  TokenSet found = 0;
  for_each_token(text, from, to, report,
                 [&](int index) { found |= TokenSet{1} << index; });
  return found;
}

}  // namespace

void expand_chunk(std::string_view chunk, const ReportDescriptor& report,
                  const Leaders& leaders, std::string_view vacant, std::string& out,
                  std::vector<Replacement>* replacements, const NumberStyle& style) {
  // The chunk is worked on where it lands, at the end of `out`.
  const std::size_t start = out.size();
  out.append(chunk);
  // A chunk without a dollar sign holds no token: nothing is searched for.
  const std::size_t first_dollar = chunk.find('$');
  if (first_dollar == std::string_view::npos) return;
  // The tokens that stand somewhere in the working text: only those are searched for,
  // in the table's order. Two tokens never overlap, so a replacement takes away only
  // the token it replaces, and can make new ones only where the text it puts in meets
  // the text around it.
  TokenSet present = tokens_in(out, start + first_dollar, out.size(), report);
  std::string number;
  std::string guarded;
  // The next present token at or after `i`, found by skipping the absent ones at once.
  for (std::size_t i = 0; (present >> i) != 0; ++i) {
    i += static_cast<std::size_t>(std::countr_zero(present >> i));
    const Token& token = report.tokens[i];
    // Each search sees the text as the earlier replacements left it.
    const std::size_t at = out.find(token.view(), start);
    // Present tokens are found: a replacement takes away only its own token.
    assert(at != std::string::npos);
    std::string_view put = place_value(token, leaders, vacant, style, number);
    if (token.value == TokenValue::name && at > 0 && completes_code(put, out[at - 1])) {
      guarded = name_behind(put, out[at - 1]);
      put = guarded;
    }
    if (replacements != nullptr)
      replacements->push_back({i, at - start, kTokenWidth, put.size(), put.size()});
    out.replace(at, kTokenWidth, put);
    present |= tokens_in(
        out, std::max(start, at >= kTokenWidth - 1 ? at - (kTokenWidth - 1) : 0),
        at + put.size(), report);
  }
}

std::string expand_chunk(std::string_view chunk, const ReportDescriptor& report,
                         const Leaders& leaders, std::string_view vacant,
                         std::vector<Replacement>* replacements) {
  std::string text;
  expand_chunk(chunk, report, leaders, vacant, text, replacements);
  return text;
}

int count_tokens(std::string_view text, const ReportDescriptor& report) {
  int count = 0;
  for_each_token(text, 0, text.size(), report, [&](int) { ++count; });
  return count;
}

std::string expand_template(std::string_view text, int32_t size,
                            const ReportDescriptor& report, const Leaders& leaders,
                            const FieldRules& rules, ChunkReplacements* replaced) {
  if (rules.fixed)
    return expand_in_one_pass(text, token_values(LiveSet{&report}, leaders, rules),
                              rules);
  // The chunks are cut as they are expanded and the screen held as one text, so that
  // memory stays near the template's size at any chunk size.
  std::string screen;
  screen.reserve(text.size());
  ChunkCutter chunks(text, size);
  while (std::optional<ChunkText> chunk = chunks.next()) {
    expand_chunk(chunk->text, report, leaders, rules.vacant, screen,
                 replaced != nullptr ? &replaced->made : nullptr, rules.numbers);
    if (replaced != nullptr) replaced->ends.push_back(replaced->made.size());
  }
  return screen;
}

}  // namespace quorvane

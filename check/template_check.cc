// Replays quorvane's chunk cutting and expansion on a template to tell each token's
// fate.
#include "check/template_check.h"

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <map>

#include "base/ascii.h"
#include "reports/chunks.h"
#include "reports/expand.h"

namespace quorvane {

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// True when the two letters, in any case, are those of a token of the report.
bool has_letter_pair(const ReportDescriptor& report, char ranking, char value) {
  return std::any_of(report.tokens.begin(), report.tokens.end(), [&](const Token& token) {
    return token.text[1] == ascii_upper(ranking) && token.text[2] == ascii_upper(value);
  });
}

// A dollar sign, two letters of a token in any case and a digit; or a dollar sign, two
// capitals and a digit that are no token of either report.
std::optional<Verdict> token_like(std::string_view four, const ReportDescriptor& report) {
  if (four.size() < kTokenWidth || four[0] != '$' || !is_ascii_letter(four[1]) ||
      !is_ascii_letter(four[2]) || !is_digit(four[3]))
    return std::nullopt;
  const bool capitals = is_ascii_upper(four[1]) && is_ascii_upper(four[2]);
  const bool own = has_letter_pair(report, four[1], four[2]);
  const bool other = std::any_of(kReports.begin(), kReports.end(), [&](auto* candidate) {
    return candidate != &report && has_letter_pair(*candidate, four[1], four[2]);
  });
  if (!own && !other) {
    if (capitals) return Verdict::not_a_token;
    return std::nullopt;
  }
  if (!capitals) return Verdict::lower_case;
  if (!own) return Verdict::other_report;
  if (four[3] < '1' || four[3] > '5') return Verdict::bad_place;
  return Verdict::replaced;  // decided by the chunks
}

// The tokens of the report with the same place that differ from a look-alike by one
// of its two letters, at most three.
std::vector<std::string> tokens_meant(std::string_view four,
                                      const ReportDescriptor& report) {
  std::vector<std::string> meant;
  for (const Token& token : report.tokens) {
    const std::string_view text = token.view();
    const int differing = (text[1] != four[1]) + (text[2] != four[2]);
    if (text[3] == four[3] && differing == 1) meant.emplace_back(text);
  }
  std::sort(meant.begin(), meant.end());
  if (meant.size() > 3) meant.resize(3);
  return meant;
}

}  // namespace

// The test excludes the four look-alike verdicts, so a new verdict counts as an own token unless
// it is added to this list.
bool is_own_token_verdict(Verdict verdict) {
  return verdict != Verdict::other_report && verdict != Verdict::lower_case &&
         verdict != Verdict::bad_place && verdict != Verdict::not_a_token;
}

// Of the look-alike verdicts only not_a_token counts. One such text therefore makes
// every_token_replaced false, while a lower_case or bad_place text has no effect on it.
bool counts_as_token(Verdict verdict) {
  return is_own_token_verdict(verdict) || verdict == Verdict::not_a_token;
}

// An empty list gives true, so a template without tokens passes.
bool every_token_replaced(const std::vector<FoundToken>& found) {
  return std::all_of(found.begin(), found.end(), [](const FoundToken& token) {
    return !counts_as_token(token.verdict) || token.verdict == Verdict::replaced;
  });
}

namespace {

// Every token-like text of the template, with what it is before the chunks decide.
std::vector<FoundToken> tokens_found(std::string_view text,
                                     const ReportDescriptor& report) {
  std::vector<FoundToken> found;
  for (std::size_t at = text.find('$'); at != std::string_view::npos;
       at = text.find('$', at + 1)) {
    const std::string_view four = text.substr(at, kTokenWidth);
    if (std::optional<Verdict> kind = token_like(four, report)) {
      found.push_back({std::string(four), at, *kind});
      if (*kind == Verdict::not_a_token) found.back().meant = tokens_meant(four, report);
    }
  }
  return found;
}

// The chunks as quorvane cuts them, and the template offsets of the tokens that its
// expansion replaced, with how each filled its field.
struct Expansion {
  std::vector<ChunkText> chunks;
  std::map<std::size_t, FieldFill> replaced;
};

Expansion expansion_of(std::string_view text, const ReportDescriptor& report,
                       int32_t size, const Leaders& leaders, const FieldRules& rules) {
  Expansion expansion;
  ChunkCutter cutter(text, size);
  while (std::optional<ChunkText> chunk = cutter.next()) {
    expansion.chunks.push_back(*chunk);
    if (chunk->text.find('$') == std::string_view::npos) continue;
    std::vector<Replacement> replacements;
    expand_chunk(chunk->text, report, leaders, rules, &replacements);
    // Follow every character of the working text back to the template; text brought
    // in by a replacement has no place there.
    std::vector<long> origin(chunk->text.size());
    for (std::size_t i = 0; i < origin.size(); ++i)
      origin[i] = static_cast<long>(chunk->start + i);
    for (const Replacement& r : replacements) {
      const long first = origin[r.at];
      bool from_template = first >= 0;
      for (std::size_t k = 1; k < kTokenWidth && from_template; ++k)
        from_template = origin[r.at + k] == first + static_cast<long>(k);
      if (from_template)
        expansion.replaced[static_cast<std::size_t>(first)] = {r.removed, r.value,
                                                               r.length, 0};
      origin.erase(origin.begin() + r.at, origin.begin() + r.at + r.removed);
      origin.insert(origin.begin() + r.at, r.length, -1);
    }
  }
  return expansion;
}

// The verdict on one token of the report's own table, as the chunks decide it.
void decide(FoundToken& token, const std::vector<FoundToken>& found,
            std::string_view text, const Expansion& expansion, const FieldRules& rules) {
  const std::vector<ChunkText>& chunks = expansion.chunks;
  // The chunk that holds the token's first character reaches up to the next one.
  auto next = std::upper_bound(
      chunks.begin(), chunks.end(), token.offset,
      [](std::size_t offset, const ChunkText& chunk) { return offset < chunk.start; });
  const ChunkText& chunk = *std::prev(next);
  const auto fill = expansion.replaced.find(token.offset);
  if (next != chunks.end() && token.offset + kTokenWidth > next->start) {
    token.verdict = Verdict::cut;
  } else if (token.offset + kTokenWidth > chunk.start + chunk.text.size()) {
    token.verdict = Verdict::after_nul;
  } else if (fill != expansion.replaced.end()) {
    token.verdict = Verdict::replaced;
    if (rules.fixed) {
      token.fill = fill->second;
      // Blanks of the token's run that lie in the next chunk are not its field's.
      const std::size_t run_end =
          token.offset + kTokenWidth + blanks_at(text, token.offset + kTokenWidth);
      if (next != chunks.end() && run_end > next->start)
        token.fill->cut = run_end - next->start;
    }
  } else {
    // The same token replaced earlier in this chunk, or a copy brought in by a name.
    const bool earlier =
        std::any_of(found.begin(), found.end(), [&](const FoundToken& other) {
          return other.text == token.text && other.offset < token.offset &&
                 other.offset >= chunk.start &&
                 expansion.replaced.count(other.offset) != 0;
        });
    token.verdict = earlier ? Verdict::twice : Verdict::shadowed;
  }
}

}  // namespace

std::vector<FoundToken> check_template(std::string_view text,
                                       const ReportDescriptor& report, int32_t size,
                                       const Leaders& leaders, const FieldRules& rules) {
  std::vector<FoundToken> found = tokens_found(text, report);
  const Expansion expansion = expansion_of(text, report, size, leaders, rules);
  for (FoundToken& token : found) {
    if (!is_own_token_verdict(token.verdict)) continue;
    decide(token, found, text, expansion, rules);
    if (token.verdict == Verdict::replaced && token.text[2] == 'N' && token.offset > 0 &&
        (text[token.offset - 1] == '|' || text[token.offset - 1] == '\x1b'))
      token.code_before = text[token.offset - 1];
  }
  return found;
}

SizeAdvice advise_sizes(std::string_view text, const ReportDescriptor& report,
                        int32_t configured, const Leaders& leaders,
                        const FieldRules& rules) {
  constexpr int kCount = kLargestAdvisedSize - kSmallestAdvisedSize + 1;
  SizeAdvice advice;
  std::vector<std::size_t> own;
  std::vector<std::bitset<kCount>> fails;
  for (int size = kSmallestAdvisedSize; size <= kLargestAdvisedSize; ++size) {
    const std::vector<FoundToken> found =
        check_template(text, report, size, leaders, rules);
    if (own.empty()) {
      for (const FoundToken& token : found)
        if (is_own_token_verdict(token.verdict)) own.push_back(token.offset);
      fails.resize(own.size());
    }
    bool all = true;
    std::size_t k = 0;
    for (const FoundToken& token : found) {
      if (!is_own_token_verdict(token.verdict)) continue;
      if (token.verdict != Verdict::replaced) {
        all = false;
        fails[k].set(size - kSmallestAdvisedSize);
      }
      ++k;
    }
    if (all) advice.sizes.push_back(size);
  }
  if (!advice.sizes.empty()) {
    advice.nearest = nearest_size(advice.sizes, configured);
    return advice;
  }
  for (std::size_t a = 0; a < own.size(); ++a) {
    if (fails[a].all()) {
      advice.blocking = {own[a]};
      return advice;
    }
  }
  for (std::size_t a = 0; a < own.size(); ++a) {
    for (std::size_t b = a + 1; b < own.size(); ++b) {
      if ((fails[a] | fails[b]).all()) {
        advice.blocking = {own[a], own[b]};
        return advice;
      }
    }
  }
  return advice;
}

int nearest_size(const std::vector<int>& sizes, int32_t configured) {
  // The first of equal minima wins, so in an ascending list the smaller size does: 40 and 60 are
  // equally near to 50, and 40 is returned. An empty list would dereference its end. The
  // subtraction is done in 64 bits so that an extreme configured value cannot overflow.
  return *std::min_element(sizes.begin(), sizes.end(), [&](int a, int b) {
    return std::abs(int64_t{a} - configured) < std::abs(int64_t{b} - configured);
  });
}

}  // namespace quorvane

// Replays quorvane's chunk cutting and expansion, or its one pass with fixed fields, on
// a template to tell each token's fate.
#include "check/template_check.h"

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <iterator>
#include <map>

#include "settings/config.h"
#include "templates/expand.h"
#include "templates/one_pass.h"
#include "templates/token_values.h"

namespace quorvane {

namespace {

Verdict verdict_of(LookAlikeKind kind) {
  switch (kind) {
    case LookAlikeKind::other_report:
      return Verdict::other_report;
    case LookAlikeKind::lower_case:
      return Verdict::lower_case;
    case LookAlikeKind::bad_place:
      return Verdict::bad_place;
    case LookAlikeKind::not_a_token:
      break;
  }
  return Verdict::not_a_token;
}

}  // namespace

bool is_own_token_verdict(Verdict verdict) {
  return verdict != Verdict::other_report && verdict != Verdict::lower_case &&
         verdict != Verdict::bad_place && verdict != Verdict::not_a_token;
}

bool counts_as_token(Verdict verdict) {
  return is_own_token_verdict(verdict) || verdict == Verdict::not_a_token;
}

bool every_token_replaced(const std::vector<FoundToken>& found) {
  return std::all_of(found.begin(), found.end(), [](const FoundToken& token) {
    return !counts_as_token(token.verdict) || token.verdict == Verdict::replaced;
  });
}

namespace {

// Every token of the template and every look-alike, in the order they stand, with
// what each is before the expansion decides: the look-alikes as the run's warnings
// find them.
std::vector<FoundToken> tokens_found(std::string_view text, const LiveSet& live) {
  const TemplateFindings findings = template_findings(text, live);
  std::vector<FoundToken> found;
  FilePlaceCounter places;
  auto look_alike = findings.look_alikes.begin();
  auto code = findings.codes_before.begin();
  for (std::size_t at = text.find('$'); at != std::string_view::npos;
       at = text.find('$', at + 1)) {
    if (look_alike != findings.look_alikes.end() && look_alike->offset == at) {
      found.push_back({look_alike->text, at, look_alike->place,
                       verdict_of(look_alike->kind), look_alike_words(*look_alike),
                       look_alike->meant});
      ++look_alike;
      continue;
    }
    const std::optional<TokenName> token = read_token_name(text.substr(at));
    if (!token || !live.contains(*token)) continue;
    found.push_back({std::string(token->view()), at,
                     places.at(text.substr(places.offset()), at), Verdict::replaced});
    if (code != findings.codes_before.end() && code->offset == at)
      found.back().code_before = (code++)->code;
  }
  return found;
}

// The chunk of a text of `length` characters, cut at `size` as quorvane cuts it, that
// holds the character at `offset`: where it begins, and how many characters of it
// reach the screen, up to its first NUL byte.
struct ChunkAt {
  std::size_t start;
  std::size_t length;
};

std::size_t chunk_step(std::string_view text, int32_t size) {
  return reads_whole_template(size) ? text.size() + 1 : static_cast<std::size_t>(size);
}

ChunkAt chunk_at(std::string_view text, std::size_t step, std::size_t offset) {
  const std::size_t start = offset / step * step;
  const std::string_view chunk = text.substr(start, step);
  return {start, std::min(chunk.find('\0'), chunk.size())};
}

// The template offsets of the tokens that the expansion of one chunk replaced, each
// with how its value filled it.
std::map<std::size_t, FieldFill> replaced_in(std::string_view text, const ChunkAt& chunk,
                                             const ReportDescriptor& report,
                                             const Leaders& leaders,
                                             const FieldRules& rules) {
  std::map<std::size_t, FieldFill> replaced;
  const std::string_view chunk_text = text.substr(chunk.start, chunk.length);
  std::vector<Replacement> replacements;
  std::string working;
  expand_chunk(chunk_text, report, leaders, rules.vacant, working, &replacements,
               rules.numbers);
  // Follow every character of the working text back to the template; text brought in
  // by a replacement has no place there.
  std::vector<long> origin(chunk_text.size());
  for (std::size_t i = 0; i < origin.size(); ++i)
    origin[i] = static_cast<long>(chunk.start + i);
  for (const Replacement& r : replacements) {
    const long first = origin[r.at];
    bool from_template = first >= 0;
    for (std::size_t k = 1; k < kTokenWidth && from_template; ++k)
      from_template = origin[r.at + k] == first + static_cast<long>(k);
    if (from_template)
      replaced[static_cast<std::size_t>(first)] = {r.removed, r.value, r.length};
    origin.erase(origin.begin() + r.at, origin.begin() + r.at + r.removed);
    origin.insert(origin.begin() + r.at, r.length, -1);
  }
  return replaced;
}

// The verdict on each token of the report's own table at chunk size `size`, as the
// chunks that hold them decide it: only those chunks are expanded, so that a large
// template costs the size of its tokens' chunks, not its own.
void decide_at(std::string_view text, std::vector<FoundToken>& found,
               const ReportDescriptor& report, int32_t size, const Leaders& leaders,
               const FieldRules& rules) {
  const std::size_t step = chunk_step(text, size);
  std::optional<ChunkAt> chunk;
  std::map<std::size_t, FieldFill> replaced;
  for (std::size_t i = 0; i < found.size(); ++i) {
    FoundToken& token = found[i];
    if (!is_own_token_verdict(token.verdict)) continue;
    if (!chunk || token.offset >= chunk->start + step) {
      chunk = chunk_at(text, step, token.offset);
      replaced = replaced_in(text, *chunk, report, leaders, rules);
    }
    if (token.offset + kTokenWidth > chunk->start + step) {
      token.verdict = Verdict::cut;
    } else if (token.offset + kTokenWidth > chunk->start + chunk->length) {
      token.verdict = Verdict::after_nul;
    } else if (replaced.count(token.offset) != 0) {
      token.verdict = Verdict::replaced;
    } else {
      // The same token replaced earlier in this chunk, or a copy brought in by a name.
      bool earlier = false;
      for (std::size_t j = i; j-- > 0 && found[j].offset >= chunk->start;)
        earlier = earlier ||
                  (found[j].text == token.text && replaced.count(found[j].offset) != 0);
      token.verdict = earlier ? Verdict::twice : Verdict::shadowed;
    }
    if (token.verdict != Verdict::replaced) token.code_before = 0;
  }
}

// The tokens of `found` with the verdicts of chunk size `size`, from the verdicts they
// had before any (each own token's "replaced").
std::vector<FoundToken> at_size(std::string_view text, std::vector<FoundToken> found,
                                const ReportDescriptor& report, int32_t size,
                                const Leaders& leaders, const FieldRules& rules) {
  decide_at(text, found, report, size, leaders, rules);
  return found;
}

}  // namespace

std::vector<FoundToken> check_full_set(std::string_view text, const LiveSet& live,
                                       const BulletinContent& content,
                                       const FieldRules& rules) {
  std::vector<FoundToken> found = tokens_found(text, live);
  // In one pass every token is replaced where it stands. Only what it tells of them is
  // kept, so that the screen is never held beside the template.
  std::vector<FilledToken> filled;
  std::string screen;
  OnePassExpansion expansion(full_token_values(content, rules), rules, screen, &filled);
  constexpr std::size_t kPiece = 64 * 1024;
  for (std::size_t at = 0; at < text.size(); at += kPiece) {
    expansion.add(text.substr(at, kPiece));
    expansion.drop_written();
  }
  expansion.finish();
  auto fill = filled.begin();
  for (std::size_t i = 0; i < found.size(); ++i) {
    FoundToken& token = found[i];
    if (!is_own_token_verdict(token.verdict)) continue;
    while (fill != filled.end() && fill->offset < token.offset) ++fill;
    if (rules.fixed && fill != filled.end() && fill->offset == token.offset)
      token.fill = FieldFill{fill->width, fill->value, fill->columns};
  }
  return found;
}

std::vector<FoundToken> check_template(std::string_view text,
                                       const ReportDescriptor& report, int32_t size,
                                       const Leaders& leaders, const FieldRules& rules) {
  if (rules.fixed) {
    // The report's leaders in their rankings' first places, and nothing else.
    BulletinContent content;
    std::copy(
        leaders.first.begin(), leaders.first.end(),
        content.standings.places[static_cast<std::size_t>(report.first_key)].begin());
    std::copy(
        leaders.second.begin(), leaders.second.end(),
        content.standings.places[static_cast<std::size_t>(report.second_key)].begin());
    return check_full_set(text, stock_live_set(report, true), content, rules);
  }
  return at_size(text, tokens_found(text, LiveSet{&report}), report, size, leaders,
                 rules);
}

SizeAdvice advise_sizes(std::string_view text, const ReportDescriptor& report,
                        int32_t configured, const Leaders& leaders,
                        const FieldRules& given) {
  constexpr int kCount = kLargestAdvisedSize - kSmallestAdvisedSize + 1;
  FieldRules rules = given;
  rules.fixed = false;
  SizeAdvice advice;
  std::vector<std::size_t> own;
  std::vector<std::bitset<kCount>> fails;
  // The tokens are found once; each size only decides their verdicts.
  const std::vector<FoundToken> tokens = tokens_found(text, LiveSet{&report});
  for (int size = kSmallestAdvisedSize; size <= kLargestAdvisedSize; ++size) {
    const std::vector<FoundToken> found =
        at_size(text, tokens, report, size, leaders, rules);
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

std::vector<int> sizes_for_all(const std::vector<std::string_view>& texts,
                               const ReportDescriptor& report, const Leaders& leaders,
                               const FieldRules& rules) {
  std::optional<std::vector<int>> sizes;
  for (std::string_view text : texts) {
    std::vector<int> these = advise_sizes(text, report, 0, leaders, rules).sizes;
    sizes = sizes ? sizes_in_both(*sizes, these) : std::move(these);
  }
  return sizes.value_or(std::vector<int>{});
}

std::vector<int> sizes_in_both(const std::vector<int>& a, const std::vector<int>& b) {
  std::vector<int> both;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
  return both;
}

int nearest_size(const std::vector<int>& sizes, int32_t configured) {
  return *std::min_element(sizes.begin(), sizes.end(), [&](int a, int b) {
    return std::abs(int64_t{a} - configured) < std::abs(int64_t{b} - configured);
  });
}

}  // namespace quorvane

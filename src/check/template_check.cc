// Replays quorvane's chunk cutting and expansion, or its one pass with fixed fields, on
// a template to tell each token's fate.
#include "check/template_check.h"

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <iterator>
#include <map>

#include "templates/chunks.h"
#include "templates/expand.h"
#include "templates/one_pass.h"
#include "templates/token_values.h"

namespace quorvane {

namespace {

// A kind that is no token leaves the switch and shares the final return, so any value without a
// case of its own also ends as not_a_token.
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

// Written by exclusion: a new Verdict counts as one of the report's own tokens until it is listed
// here.
bool is_own_token_verdict(Verdict verdict) {
  return verdict != Verdict::other_report && verdict != Verdict::lower_case &&
         verdict != Verdict::bad_place && verdict != Verdict::not_a_token;
}

bool counts_as_token(Verdict verdict) {
  return is_own_token_verdict(verdict) || verdict == Verdict::not_a_token;
}

// A list in which nothing counts, the empty one included, gives true.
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
  // Both lists of findings are walked in step with the dollar signs. An iterator moves on only
  // when its offset is met exactly, so the lists must be in ascending order; an entry at an offset
  // not visited would hold back those after it.
  auto look_alike = findings.look_alikes.begin();
  auto code = findings.codes_before.begin();
  // The search goes on one character further, not one token further, so in "$$UN1" the second
  // dollar sign is still tried.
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
    // The verdict replaced is provisional: decide() overwrites it when the template is expanded in
    // chunks, and in one pass it stands. The counter gets the text from its own offset on, so it
    // counts on from the token before.
    found.push_back({std::string(token->view()), at,
                     places.at(text.substr(places.offset()), at), Verdict::replaced});
    if (code != findings.codes_before.end() && code->offset == at)
      found.back().code_before = (code++)->code;
  }
  return found;
}

// The chunks as quorvane cuts them, and the template offsets of the tokens that its
// expansion replaced.
struct Expansion {
  std::vector<ChunkText> chunks;
  std::map<std::size_t, FieldFill> replaced;
};

Expansion expansion_of(std::string_view text, const ReportDescriptor& report,
                       int32_t size, const Leaders& leaders, const FieldRules& rules) {
  Expansion expansion;
  std::string working;
  ChunkCutter cutter(text, size);
  while (std::optional<ChunkText> chunk = cutter.next()) {
    // Stored before the test for a dollar sign, because decide() looks up a token's chunk and its
    // successor by position and needs the list without gaps.
    expansion.chunks.push_back(*chunk);
    if (chunk->text.find('$') == std::string_view::npos) continue;
    std::vector<Replacement> replacements;
    working.clear();
    expand_chunk(chunk->text, report, leaders, rules.vacant, working, &replacements,
                 rules.numbers);
    // Follow every character of the working text back to the template; text brought
    // in by a replacement has no place there.
    std::vector<long> origin(chunk->text.size());
    for (std::size_t i = 0; i < origin.size(); ++i)
      origin[i] = static_cast<long>(chunk->start + i);
    // The replacements are followed in the order they were made, since `at` refers to the working
    // text as it stood at that moment. With "X$UF1" as the name for "$UN1 $UF1", the first puts
    // five times -1 before the offsets 4 to 8; the next, at 1, then finds -1 there, so offset 5 is
    // never entered as replaced.
    for (const Replacement& r : replacements) {
      const long first = origin[r.at];
      bool from_template = first >= 0;
      // All characters must be neighbours in the template too. A token formed where brought-in
      // text meets template text, or where a replacement closed a gap, is none of the template's.
      for (std::size_t k = 1; k < kTokenWidth && from_template; ++k)
        from_template = origin[r.at + k] == first + static_cast<long>(k);
      if (from_template)
        expansion.replaced[static_cast<std::size_t>(first)] = {r.removed, r.value,
                                                               r.length};
      // Keeps `origin` as long as the working text, so that the next replacement's `at` points to
      // the right entry.
      origin.erase(origin.begin() + r.at, origin.begin() + r.at + r.removed);
      origin.insert(origin.begin() + r.at, r.length, -1);
    }
  }
  return expansion;
}

// The verdict on one token of the report's own table, as the chunks decide it.
void decide(FoundToken& token, const std::vector<FoundToken>& found,
            const Expansion& expansion) {
  const std::vector<ChunkText>& chunks = expansion.chunks;
  // The chunk that holds the token's first character reaches up to the next one.
  auto next = std::upper_bound(
      chunks.begin(), chunks.end(), token.offset,
      [](std::size_t offset, const ChunkText& chunk) { return offset < chunk.start; });
  // Relies on a chunk that starts at or before the token; with an empty list there would be
  // nothing to step back to.
  const ChunkText& chunk = *std::prev(next);
  // "$UN1" at 7 ends at 11: with the next chunk at 10 it is cut, with the next at 11 it is whole.
  // This comes before the NUL test, so a token that crosses a boundary is cut even if a NUL also
  // precedes it.
  if (next != chunks.end() && token.offset + kTokenWidth > next->start) {
    token.verdict = Verdict::cut;
  } else if (token.offset + kTokenWidth > chunk.start + chunk.text.size()) {
    token.verdict = Verdict::after_nul;
  } else if (expansion.replaced.count(token.offset) != 0) {
    token.verdict = Verdict::replaced;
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

std::vector<FoundToken> check_full_set(std::string_view text, const LiveSet& live,
                                       const BulletinContent& content,
                                       const FieldRules& rules) {
  std::vector<FoundToken> found = tokens_found(text, live);
  // In one pass every token is replaced where it stands.
  std::vector<FilledToken> filled;
  // Run for `filled` alone, which tells where values went and how wide they were.
  expand_in_one_pass(text, full_token_values(content, rules), rules, &filled);
  auto fill = filled.begin();
  // One walk over both lists: `fill` never goes back, so both must be in ascending order of
  // offset. Look-alikes are passed over and keep no fill.
  for (FoundToken& token : found) {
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
  // With fixed fields `size` plays no part, as the template is not cut into chunks.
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
  const LiveSet live{&report};
  std::vector<FoundToken> found = tokens_found(text, live);
  const Expansion expansion = expansion_of(text, report, size, leaders, rules);
  for (FoundToken& token : found) {
    if (!is_own_token_verdict(token.verdict)) continue;
    decide(token, found, expansion);
    // A token that stays as it is brings in no name that could complete a code: in "0123|$UN1" at
    // size 6 the token is cut, and the "|" before it is not reported.
    if (token.verdict != Verdict::replaced) token.code_before = 0;
  }
  return found;
}

SizeAdvice advise_sizes(std::string_view text, const ReportDescriptor& report,
                        int32_t configured, const Leaders& leaders,
                        const FieldRules& given) {
  constexpr int kCount = kLargestAdvisedSize - kSmallestAdvisedSize + 1;
  FieldRules rules = given;
  // With fixed fields check_template() ignores the size, and all sizes would give the same answer.
  rules.fixed = false;
  SizeAdvice advice;
  std::vector<std::size_t> own;
  std::vector<std::bitset<kCount>> fails;
  for (int size = kSmallestAdvisedSize; size <= kLargestAdvisedSize; ++size) {
    const std::vector<FoundToken> found =
        check_template(text, report, size, leaders, rules);
    // The own tokens are the same at all sizes, as only their verdicts change; the k-th of them
    // therefore belongs to fails[k] throughout. Without own tokens all sizes are listed.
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
        // Bit 0 stands for size 10 and bit 140 for size 150.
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
  // A single token that fails everywhere is named before any pair is tried. In "$UN1 $UN1" the
  // second, at 5 to 8, shares the first chunk with its twin at all sizes from 10 up, so the answer
  // is offset 5.
  for (std::size_t a = 0; a < own.size(); ++a) {
    if (fails[a].all()) {
      advice.blocking = {own[a]};
      return advice;
    }
  }
  for (std::size_t a = 0; a < own.size(); ++a) {
    for (std::size_t b = a + 1; b < own.size(); ++b) {
      // Together the two leave no size free: if one failed at 10 to 80 and the other at 81 to 150,
      // neither alone would explain the empty list.
      if ((fails[a] | fails[b]).all()) {
        advice.blocking = {own[a], own[b]};
        return advice;
      }
    }
  }
  // Reached when it takes three or more tokens to rule out all sizes; `blocking` is then empty as
  // well as `sizes`.
  return advice;
}

std::vector<int> sizes_for_all(const std::vector<std::string_view>& texts,
                               const ReportDescriptor& report, const Leaders& leaders,
                               const FieldRules& rules) {
  // Unset means that no text has been seen yet, unlike an empty list, which stays empty through
  // all later intersections. Without texts the result is empty.
  std::optional<std::vector<int>> sizes;
  for (std::string_view text : texts) {
    // The configured size only affects `nearest`, which is not used here, so 0 will do.
    std::vector<int> these = advise_sizes(text, report, 0, leaders, rules).sizes;
    if (sizes) {
      std::vector<int> both;
      // Needs both lists in ascending order, as advise_sizes() builds them, and keeps that order.
      std::set_intersection(sizes->begin(), sizes->end(), these.begin(), these.end(),
                            std::back_inserter(both));
      these = std::move(both);
    }
    sizes = std::move(these);
  }
  return sizes.value_or(std::vector<int>{});
}

int nearest_size(const std::vector<int>& sizes, int32_t configured) {
  // min_element returns the first of equals, so ascending input makes the smaller size win: for
  // 66, 64 comes before 68.
  return *std::min_element(sizes.begin(), sizes.end(), [&](int a, int b) {
    // The difference is taken in 64 bits because a configured size near the lowest int32_t would
    // overflow 32.
    return std::abs(int64_t{a} - configured) < std::abs(int64_t{b} - configured);
  });
}

}  // namespace quorvane

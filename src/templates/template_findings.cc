// Finding a template's look-alike tokens, its name tokens right behind a code's start
// and its encoding, and the words for them.
#include "templates/template_findings.h"

#include <algorithm>
#include <array>

#include "base/ascii.h"
#include "base/joined.h"

namespace quorvane {

namespace {

// Room for this many of a kind of finding, taken at the first.
constexpr std::size_t kListed = 8;

// For each report and each first capital of a token's pair, the second capitals that
// complete a pair of one of its tokens, one bit for each.
using LetterPairs = std::array<uint32_t, 26>;
constexpr std::array<LetterPairs, kReports.size()> kLetterPairs = [] {
  std::array<LetterPairs, kReports.size()> all{};
  for (std::size_t r = 0; r < kReports.size(); ++r)
    for (const Token& token : kReports[r]->tokens)
      all[r][static_cast<std::size_t>(token.text[1] - 'A')] |= uint32_t{1}
                                                               << (token.text[2] - 'A');
  return all;
}();

// True when the two letters, in any case, are those of a token of the report.
bool has_letter_pair(const ReportDescriptor& report, char ranking, char value) {
  const uint32_t seconds =
      kLetterPairs[static_cast<std::size_t>(report.number - 1)]
                  [static_cast<std::size_t>(ascii_upper(ranking) - 'A')];
  return (seconds >> (ascii_upper(value) - 'A') & 1) != 0;
}

// The live tokens with the same place that differ from a look-alike by one of its two
// letters, at most three, in alphabetical order.
std::vector<std::string> tokens_meant(std::string_view four, const LiveSet& live) {
  std::vector<std::string> meant;
  for (const CounterLetters& counter : kCounterLetters) {
    // Only a counter one letter away can be meant: the others are passed over first.
    const int differing = (counter.ranking != four[1]) + (counter.value != four[2]);
    if (differing != 1) continue;
    const std::string text{'$', counter.ranking, counter.value, four[3]};
    const std::optional<TokenName> token = read_token_name(text);
    if (!token || !live.contains(*token)) continue;
    auto at = meant.begin();
    while (at != meant.end() && *at < text) ++at;
    meant.emplace(at, text);
  }
  if (meant.size() > 3) meant.resize(3);
  return meant;
}

// "did you mean $CA1 or $CN1?".
std::string meant_words(const std::vector<std::string>& meant) {
  if (meant.empty()) return "";
  std::string text = ": did you mean ";
  for (std::size_t i = 0; i < meant.size(); ++i) {
    if (i > 0) text.append(i + 1 == meant.size() ? " or " : ", ");
    text.append(meant[i]);
  }
  text.push_back('?');
  return text;
}

}  // namespace

FilePlace FilePlaceCounter::at(std::string_view text, std::size_t to) {
  std::string_view part = text.substr(0, to - offset_);
  offset_ = to;
  for (std::size_t end = part.find('\n'); end != std::string_view::npos;
       end = part.find('\n')) {
    ++place_.line;
    place_.column = 1;
    part.remove_prefix(end + 1);
  }
  for (std::size_t tab = part.find('\t'); tab != std::string_view::npos;
       tab = part.find('\t')) {
    place_.column = (place_.column + tab - 1) / 8 * 8 + 9;
    part.remove_prefix(tab + 1);
  }
  place_.column += part.size();
  return place_;
}

std::string place_words(const FilePlace& place) {
  return joined(
      {"line ", std::to_string(place.line), ", column ", std::to_string(place.column)});
}

std::optional<LookAlikeKind> look_alike_kind(std::string_view text, const LiveSet& live) {
  if (text.size() < kTokenWidth || text[0] != '$' || !is_ascii_letter(text[1]) ||
      !is_ascii_letter(text[2]) || !is_digit(text[3]))
    return std::nullopt;
  const bool capitals = is_ascii_upper(text[1]) && is_ascii_upper(text[2]);
  // With the full set both reports' counters are this template's own.
  auto of_this = [&](const ReportDescriptor* candidate) {
    return live.full || candidate == live.report;
  };
  const bool own = std::any_of(kReports.begin(), kReports.end(), [&](auto* candidate) {
    return of_this(candidate) && has_letter_pair(*candidate, text[1], text[2]);
  });
  const bool other = std::any_of(kReports.begin(), kReports.end(), [&](auto* candidate) {
    return !of_this(candidate) && has_letter_pair(*candidate, text[1], text[2]);
  });
  if (!own && !other) {
    if (capitals) return LookAlikeKind::not_a_token;
    return std::nullopt;
  }
  if (!capitals) return LookAlikeKind::lower_case;
  if (!own) return LookAlikeKind::other_report;
  const std::optional<TokenName> token = read_token_name(text);
  if (token && live.contains(*token)) return std::nullopt;
  return LookAlikeKind::bad_place;
}

std::string look_alike_words(const LookAlike& look_alike) {
  switch (look_alike.kind) {
    case LookAlikeKind::other_report:
      return "not a token of this report: it belongs to the other template";
    case LookAlikeKind::lower_case:
      return "not a token: tokens are upper case";
    case LookAlikeKind::bad_place:
      return joined({"not a token: places are 1 to ", std::to_string(kTopPlaces)});
    case LookAlikeKind::not_a_token:
      return joined({"not a token", meant_words(look_alike.meant)});
  }
  return "";
}

std::string code_before_words(char code) {
  return joined({"right behind ", code == '|' ? "a \"|\"" : "an ESC",
                 ": a name that would complete a code there has its first character "
                 "printed as \"?\""});
}

TemplateScan::TemplateScan(const LiveSet& live, std::size_t most)
    : live_(live), most_(most), joiner_(kTokenWidth) {}

void TemplateScan::add(std::string_view text) {
  joiner_.add(text, [this](std::string_view piece, std::size_t offset, bool last) {
    return scan(piece, offset, last);
  });
}

TemplateFindings TemplateScan::finish() {
  joiner_.finish([this](std::string_view piece, std::size_t offset, bool last) {
    return scan(piece, offset, last);
  });
  found_.saved_as_utf8 = utf8_.saved_as_utf8();
  return std::move(found_);
}

std::size_t TemplateScan::scan(std::string_view text, std::size_t offset, bool last) {
  std::size_t end = text.size();
  auto place_of = [&](std::size_t at) {
    return places_.at(text.substr(places_.offset() - offset), offset + at);
  };
  for (std::size_t at = text.find('$'); at != std::string_view::npos;
       at = text.find('$', at + 1)) {
    if (text.size() - at < kTokenWidth) {
      // A token may begin here: the next piece tells.
      if (!last) end = at;
      break;
    }
    // Tokens and look-alikes alike have a letter right behind their "$".
    if (!is_ascii_letter(text[at + 1])) continue;
    const std::string_view four(text.data() + at, kTokenWidth);
    const std::optional<TokenName> token = read_token_name(four);
    if (const std::optional<ValueKind> kind =
            token ? live_.kind_of(*token) : std::nullopt) {
      const char code = at > 0 ? text[at - 1] : before_;
      if (*kind != ValueKind::name || (code != '|' && code != kEscape)) continue;
      if (found_.codes_before.empty())
        found_.codes_before.reserve(std::min(most_, kListed));
      if (found_.code_before_count++ < most_)
        found_.codes_before.push_back(
            {std::string(four), offset + at, place_of(at), code});
    } else if (const std::optional<LookAlikeKind> kind = look_alike_kind(four, live_)) {
      if (found_.look_alikes.empty())
        found_.look_alikes.reserve(std::min(most_, kListed));
      if (found_.look_alike_count++ < most_)
        found_.look_alikes.push_back({std::string(four), offset + at, place_of(at), *kind,
                                      *kind == LookAlikeKind::not_a_token
                                          ? tokens_meant(four, live_)
                                          : std::vector<std::string>{}});
    }
  }
  const std::string_view done = text.substr(0, end);
  utf8_.add(done);
  place_of(end);
  if (!done.empty()) before_ = done.back();
  return end;
}

TemplateFindings template_findings(std::string_view text, const LiveSet& live,
                                   std::size_t most) {
  TemplateScan scan(live, most);
  scan.add(text);
  return scan.finish();
}

}  // namespace quorvane

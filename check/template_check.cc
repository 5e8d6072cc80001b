// Replays quorvane's chunk reading and expansion on a template to tell each token's fate.
#include "check/template_check.h"

#include <algorithm>
#include <bitset>
#include <cctype>
#include <cstdlib>
#include <set>
#include <span>

#include "reports/report.h"
#include "reports/tokens.h"
#include "users/rankings.h"
#include "users/user_file_writer.h"

namespace quorvane {

namespace {

constexpr std::string_view kReport1Pairs[] = {"UN", "UF", "UK", "DN", "DF", "DK"};
constexpr std::string_view kReport2Pairs[] = {"CN", "CA", "PN", "PO"};

bool pair_of(std::string_view pair, std::span<const std::string_view> pairs) {
  return std::find(pairs.begin(), pairs.end(), pair) != pairs.end();
}

bool is_letter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// A dollar sign, two letters of a token in any case and a digit.
std::optional<Verdict> token_like(std::string_view four, int report) {
  if (four.size() < 4 || four[0] != '$' || !is_letter(four[1]) || !is_letter(four[2]) ||
      !is_digit(four[3]))
    return std::nullopt;
  const std::string upper = {
      static_cast<char>(std::toupper(static_cast<unsigned char>(four[1]))),
      static_cast<char>(std::toupper(static_cast<unsigned char>(four[2])))};
  const bool report1 = pair_of(upper, kReport1Pairs);
  const bool report2 = pair_of(upper, kReport2Pairs);
  if (!report1 && !report2) return std::nullopt;
  if (upper != four.substr(1, 2)) return Verdict::lower_case;
  if ((report == 1) != report1) return Verdict::other_report;
  if (four[3] < '1' || four[3] > '5') return Verdict::bad_place;
  return Verdict::replaced;  // decided by the chunks
}

}  // namespace

bool is_own_token(Verdict verdict) {
  return verdict != Verdict::other_report && verdict != Verdict::lower_case &&
         verdict != Verdict::bad_place;
}

std::vector<FoundToken> check_template(std::string_view text, int report, int32_t size,
                                       const CheckRankings& rankings) {
  std::vector<FoundToken> found;
  for (std::size_t at = text.find('$'); at != std::string_view::npos;
       at = text.find('$', at + 1)) {
    if (std::optional<Verdict> kind = token_like(text.substr(at, 4), report))
      found.push_back({std::string(text.substr(at, 4)), at, *kind});
  }

  std::vector<ChunkText> chunks;
  ChunkCutter cutter(text, size);
  while (std::optional<ChunkText> chunk = cutter.next()) chunks.push_back(*chunk);
  std::set<std::size_t> replaced;
  for (const ChunkText& chunk : chunks) {
    if (chunk.text.find('$') == std::string_view::npos) continue;
    std::vector<Replacement> replacements;
    expand_chunk(chunk.text, report, rankings.first, rankings.second, &replacements);
    // Follow every character of the working text back to the template; text brought
    // in by a replacement has no place there.
    std::vector<long> origin(chunk.text.size());
    for (std::size_t i = 0; i < origin.size(); ++i)
      origin[i] = static_cast<long>(chunk.start + i);
    for (const Replacement& r : replacements) {
      const long first = origin[r.at];
      bool from_template = first >= 0;
      for (std::size_t k = 1; k < 4 && from_template; ++k)
        from_template = origin[r.at + k] == first + static_cast<long>(k);
      if (from_template) replaced.insert(static_cast<std::size_t>(first));
      origin.erase(origin.begin() + r.at, origin.begin() + r.at + 4);
      origin.insert(origin.begin() + r.at, r.length, -1);
    }
  }

  for (FoundToken& token : found) {
    if (!is_own_token(token.verdict)) continue;
    const std::size_t index = size < 1 ? 0 : token.offset / size;
    if (size >= 1 && (token.offset + 3) / size != index) {
      token.verdict = Verdict::cut;
      continue;
    }
    const ChunkText& chunk = chunks[index];
    if (token.offset + 4 > chunk.start + chunk.text.size()) {
      token.verdict = Verdict::after_nul;
    } else if (replaced.count(token.offset) != 0) {
      token.verdict = Verdict::replaced;
    } else {
      // The same token replaced earlier in this chunk, or a copy brought in by a name.
      const bool earlier =
          std::any_of(found.begin(), found.end(), [&](const FoundToken& other) {
            return other.text == token.text && other.offset < token.offset &&
                   other.offset >= chunk.start && replaced.count(other.offset) != 0;
          });
      token.verdict = earlier ? Verdict::twice : Verdict::shadowed;
    }
  }
  return found;
}

SizeAdvice advise_sizes(std::string_view text, int report, int32_t configured,
                        const CheckRankings& rankings) {
  constexpr int kCount = kLargestAdvisedSize - kSmallestAdvisedSize + 1;
  SizeAdvice advice;
  std::vector<std::size_t> own;
  std::vector<std::bitset<kCount>> fails;
  for (int size = kSmallestAdvisedSize; size <= kLargestAdvisedSize; ++size) {
    const std::vector<FoundToken> found = check_template(text, report, size, rankings);
    if (own.empty()) {
      for (const FoundToken& token : found)
        if (is_own_token(token.verdict)) own.push_back(token.offset);
      fails.resize(own.size());
    }
    bool all = true;
    std::size_t k = 0;
    for (const FoundToken& token : found) {
      if (!is_own_token(token.verdict)) continue;
      if (token.verdict != Verdict::replaced) {
        all = false;
        fails[k].set(size - kSmallestAdvisedSize);
      }
      ++k;
    }
    if (all) advice.sizes.push_back(size);
  }
  if (!advice.sizes.empty()) {
    advice.nearest =
        *std::min_element(advice.sizes.begin(), advice.sizes.end(), [&](int a, int b) {
          return std::abs(int64_t{a} - configured) < std::abs(int64_t{b} - configured);
        });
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

CheckRankings sample_rankings() {
  std::vector<UserFields> users;
  for (int place = 1; place <= 5; ++place) {
    const int32_t number = 600 - 100 * place;
    std::string name = "Sample User ";
    name += std::to_string(place);  // appended: GCC 12 warns falsely on "..." + string
    users.push_back({.name = name,
                     .calls = number,
                     .downloads = static_cast<int16_t>(number),
                     .download_k = number * 40,
                     .uploads = number,
                     .upload_k = number * 50,
                     .posts = number});
  }
  const UserList list = converted_users(users);
  return {list, list};
}

}  // namespace quorvane

// The verdicts and the advice, as quorvane-check prints them.
#include "check/printout.h"

#include <algorithm>
#include <vector>

#include "bulletins/messages.h"
#include "check/full_set_check.h"
#include "check/output.h"
#include "check/template_check.h"
#include "templates/chunks.h"
#include "templates/encoding.h"
#include "templates/expand.h"
#include "templates/one_pass.h"

namespace quorvane {

namespace {

const char* verdict_text(Verdict verdict) {
  switch (verdict) {
    case Verdict::replaced:
      return "replaced";
    case Verdict::cut:
      return "cut by a chunk boundary: shows as its four characters";
    case Verdict::twice:
      return "twice in one chunk: this second one stays";
    case Verdict::after_nul:
      return "after a NUL byte in its chunk: left out of the screen";
    case Verdict::shadowed:
      return "stays: a name brought in the same token, replaced there instead";
    default:
      return "";  // a look-alike, which has its words
  }
}

// What a "|" or ESC right before a name token may make of the name.
std::string code_text(char code_before) {
  if (code_before == 0) return "";
  return "; " + code_before_words(code_before);
}

std::string where(const FoundToken& token) {
  return place_words(token.place);
}

// With fixed fields: what a value too wide for its field does to the line.
std::string field_note(const FieldFill& fill) {
  const std::size_t moves = fill.written - fill.width;
  std::string note = "its field is " + std::to_string(fill.width) + " wide";
  note += fill.width > kTokenWidth
              ? " (the token and " + std::to_string(fill.width - kTokenWidth) +
                    (fill.width - kTokenWidth == 1 ? " column" : " columns") +
                    " of room: blanks and cursor moves), its value " +
                    std::to_string(fill.value) + " and the column of room kept after it"
              : " (no room after the token), its value " + std::to_string(fill.value);
  note += ": the rest of the line moves " + std::to_string(moves) +
          (moves == 1 ? " column" : " columns") + " right";
  return note;
}

// The sizes, as many to a line as fit in 79 columns.
void print_sizes(Console& console, const std::vector<int>& sizes) {
  std::string line = "   ";
  for (int size : sizes) {
    if (line.size() + 4 > 79) {
      print(console, "%s\n", line.c_str());
      line = "   ";
    }
    line += ' ';
    line += std::to_string(size);
  }
  print(console, "%s\n", line.c_str());
}

// Every token with its place and its fate, the field notes, and the summary.
void print_tokens(Console& console, const CheckedTemplate& checked,
                  const std::vector<FoundToken>& found) {
  int own = 0, replaced = 0;
  if (!found.empty())
    print(console,
          "  Tokens, by the file's line and column (a tab counts to the next multiple of "
          "8):\n");
  for (const FoundToken& token : found) {
    print(console, "  %s  %s: %s%s\n", token.text.c_str(), where(token).c_str(),
          token.words.empty() ? verdict_text(token.verdict) : token.words.c_str(),
          code_text(token.code_before).c_str());
    if (counts_as_token(token.verdict)) ++own;
    if (token.verdict == Verdict::replaced) ++replaced;
  }
  for (const FoundToken& token : found)
    if (token.fill && token.fill->written > token.fill->width)
      print(console, "  note: %s  %s: %s\n", token.text.c_str(), where(token).c_str(),
            field_note(*token.fill).c_str());
  if (found.empty()) print(console, "  no tokens\n");
  if (checked.full_set())
    print(console, "  %d of %d tokens replaced.\n", replaced, own);
  else
    print(console, "  %d of %d tokens replaced at chunk size %d.\n", replaced, own,
          checked.size);
}

// Where no size replaces every token: the one or two tokens to blame, and for a token
// that repeats an earlier one, that one.
void print_blocking(Console& console, std::string_view text,
                    const std::vector<FoundToken>& found, const SizeAdvice& advice) {
  print(console, "  No chunk size from %d to %d replaces every token",
        kSmallestAdvisedSize, kLargestAdvisedSize);
  auto name = [&](std::size_t offset) {
    const auto token = std::find_if(found.begin(), found.end(), [&](const FoundToken& t) {
      return t.offset == offset;
    });
    return std::string(text.substr(offset, kTokenWidth)) + " (" + where(*token) + ")";
  };
  if (advice.blocking.size() == 1) {
    print(console, ": %s is never replaced", name(advice.blocking[0]).c_str());
  } else if (advice.blocking.size() == 2) {
    print(console, ": at every size %s or %s is not", name(advice.blocking[0]).c_str(),
          name(advice.blocking[1]).c_str());
  }
  for (std::size_t blocking : advice.blocking) {
    const auto first = std::find_if(found.begin(), found.end(), [&](const FoundToken& t) {
      return is_own_token_verdict(t.verdict) && t.offset < blocking &&
             t.text == text.substr(blocking, kTokenWidth);
    });
    if (first == found.end()) continue;
    print(console,
          ": %s takes its turn; one chunk replaces each token once; move one to another "
          "chunk or use another place",
          name(first->offset).c_str());
    break;
  }
  print(console, ".\n");
}

// The chunk sizes that keep every token whole, of the template and of its twin.
void print_sizes_advice(Console& console, const CheckedTemplate& checked,
                        std::string_view text, const std::vector<FoundToken>& found,
                        const Leaders& leaders,
                        const std::optional<std::string>& twin_text) {
  const ReportDescriptor& report = *checked.report;
  const SizeAdvice advice =
      advise_sizes(text, report, checked.size, leaders, checked.rules);
  if (!advice.nearest) return print_blocking(console, text, found, advice);
  std::vector<int> sizes = advice.sizes;
  std::string of;
  if (twin_text) {
    sizes = sizes_for_all({text, *twin_text}, report, leaders, checked.rules);
    of = " of this template and of its twin " + checked.twin;
  }
  if (sizes.empty()) {
    print(console,
          "  No chunk size from %d to %d replaces every token%s together; with Set "
          "FIELDS \"fixed\" the chunk sizes are not used, and every token is "
          "replaced.\n",
          kSmallestAdvisedSize, kLargestAdvisedSize, of.c_str());
    return;
  }
  print(console, "  Chunk sizes from %d to %d that replace every token%s:\n",
        kSmallestAdvisedSize, kLargestAdvisedSize, of.c_str());
  print_sizes(console, sizes);
  // At 0 and below the whole template is one chunk, as the first line says: no size
  // is nearer to that than another.
  if (!reads_whole_template(checked.size))
    print(console, "  Nearest to %d: %d\n", checked.size,
          nearest_size(sizes, checked.size));
}

// The template's encoding, its tokens and, for chunks, the sizes that keep them whole.
int print_found(Console& console, const CheckedTemplate& checked, std::string_view text,
                const BoardLeaders& filled, const std::optional<std::string>& twin_text) {
  if (is_saved_as_utf8(text))
    print(console,
          "  saved as UTF-8: the board shows its bytes as CP437 characters, and the art "
          "comes out garbled; save it as CP437 (DOS) text\n");
  const std::vector<FoundToken> found = check_checked(checked, text, filled);
  print_tokens(console, checked, found);
  print_kept_as_text(console, tokens_kept_as_text(text, live_set_of(checked)));
  if (!checked.full_set())
    print_sizes_advice(console, checked, text, found, filled.leaders, twin_text);
  return every_token_replaced(found) ? kAllReplaced : kSomeNotReplaced;
}

}  // namespace

LiveSet live_set_of(const CheckedTemplate& checked) {
  if (checked.bulletin != nullptr) return kBulletinLiveSet;
  return stock_live_set(*checked.report, checked.rules.fixed);
}

std::vector<FoundToken> check_checked(const CheckedTemplate& checked,
                                      std::string_view text, const BoardLeaders& filled) {
  if (!checked.full_set())
    return check_template(text, *checked.report, checked.size, filled.leaders,
                          checked.rules);
  return check_full_set(text, live_set_of(checked), filled.content, checked.rules);
}

std::string expand_checked(const CheckedTemplate& checked, std::string_view text,
                           const BoardLeaders& filled) {
  if (!checked.full_set())
    return expand_template(text, checked.size, *checked.report, filled.leaders,
                           checked.rules);
  return expand_in_one_pass(text, full_token_values(filled.content, checked.rules),
                            checked.rules);
}

int print_check(Console& console, const CheckedTemplate& checked, std::string_view text,
                const BoardLeaders& filled, const std::optional<std::string>& twin_text) {
  if (checked.bulletin != nullptr) {
    print(console,
          "%s: the bulletin of %s, expanded whole in one pass with every token%s\n",
          checked.name.c_str(), bulletin_line_words(*checked.bulletin).c_str(),
          checked.rules.fixed ? ", in fixed fields" : "");
    return print_found(console, checked, text, filled, twin_text);
  }
  const ReportDescriptor& report = *checked.report;
  if (checked.rules.fixed)
    print(console,
          "%s: report %d (%s), expanded whole in one pass with Set FIELDS \"fixed\": "
          "the chunk sizes are not used\n",
          checked.name.c_str(), report.number, std::string(report.subject).c_str());
  else
    print(console, "%s: report %d (%s), chunk size %d (%s)%s\n", checked.name.c_str(),
          report.number, std::string(report.subject).c_str(), checked.size,
          checked.size_source.c_str(),
          reads_whole_template(checked.size) ? ": the whole template is one chunk" : "");
  return print_found(console, checked, text, filled, twin_text);
}

}  // namespace quorvane

// The verdicts and the advice, as quorvane-check prints them.
#include "check/printout.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "bulletins/messages.h"
#include "check/full_set_check.h"
#include "check/output.h"
#include "check/template_check.h"
#include "platform/platform.h"
#include "settings/config.h"
#include "templates/chunks.h"
#include "templates/encoding.h"
#include "templates/expand.h"
#include "templates/one_pass.h"

namespace quorvane {

namespace {

// Callers ask for this only when a token brings no words of its own. A verdict that reaches the
// default then prints nothing after the colon, so a new one needs either a case here or words in
// its token.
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
  // Zero means that no such code stands before the token. Otherwise the text starts with "; ",
  // because it is joined straight to the verdict.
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
  // A field wider than the token has room after it, and the note tells how much: one more than
  // kTokenWidth gives "1 column", two more "2 columns". A field no wider than the token has none.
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
    // Four columns are a blank and a size of three digits. After the 3 leading blanks, 19 such
    // sizes fill exactly 79 (3 + 19 * 4), and the twentieth starts a new line. Longer sizes would
    // need a greater allowance here.
    if (line.size() + 4 > 79) {
      print(console, "%s\n", line.c_str());
      line = "   ";
    }
    line += ' ';
    line += std::to_string(size);
  }
  // Prints the last line, which the loop leaves unprinted. The caller returns early on an empty
  // list, which would give a line of blanks here.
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
    // A token's own words go before the general text of its verdict; look-alikes depend on this,
    // as verdict_text has nothing for them.
    print(console, "  %s  %s: %s%s\n", token.text.c_str(), where(token).c_str(),
          token.words.empty() ? verdict_text(token.verdict) : token.words.c_str(),
          code_text(token.code_before).c_str());
    // `found` can also hold entries that do not count as tokens. They are listed with their fate
    // but stay out of the total in the summary.
    if (counts_as_token(token.verdict)) ++own;
    if (token.verdict == Verdict::replaced) ++replaced;
  }
  // A loop of its own, so that the notes follow the whole list and do not break it up.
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

// The token of `found` at `offset`, with its place: "$UN1 (line 1, column 5)".
std::string token_at(const std::vector<FoundToken>& found, std::size_t offset) {
  // `offset` must be that of a token in `found`, as the match is used directly. blocking_words
  // passes the offsets from the advice and those of tokens it has just found there.
  const auto token = std::find_if(found.begin(), found.end(), [&](const FoundToken& t) {
    return t.offset == offset;
  });
  return token->text + " (" + where(*token) + ")";
}

// Where no size replaces every token: the one or two tokens to blame, and for a token
// that repeats an earlier one, that one.
std::string blocking_words(const std::vector<FoundToken>& found,
                           const SizeAdvice& advice) {
  std::string words = "No chunk size from " + std::to_string(kSmallestAdvisedSize) +
                      " to " + std::to_string(kLargestAdvisedSize) +
                      " replaces every token";
  // One offset means a token that no size replaces, two mean a pair of which each size misses one.
  // With any other number the sentence names no token.
  if (advice.blocking.size() == 1) {
    words += ": " + token_at(found, advice.blocking[0]) + " is never replaced";
  } else if (advice.blocking.size() == 2) {
    words += ": at every size " + token_at(found, advice.blocking[0]) + " or " +
             token_at(found, advice.blocking[1]) + " is not";
  }
  // Looks for the cause in repetition. With $UN1 at offsets 0 and 40 and the second one blocking,
  // the words add that the one at 0 takes its turn. The first blocking token with such a
  // forerunner is explained, and the loop ends there.
  for (std::size_t blocking : advice.blocking) {
    // token_at puts the token's text first, so its first kTokenWidth characters are the name
    // without the place.
    const std::string text = token_at(found, blocking).substr(0, kTokenWidth);
    const auto first = std::find_if(found.begin(), found.end(), [&](const FoundToken& t) {
      return is_own_token_verdict(t.verdict) && t.offset < blocking && t.text == text;
    });
    if (first == found.end()) continue;
    words += ": " + token_at(found, first->offset) +
             " takes its turn; one chunk replaces each token once; move one to another "
             "chunk or use another place";
    break;
  }
  return words + ".";
}

// With the twin: " of this template and of its twin topud.asc".
std::string of_twin(const CheckedTemplate& checked, const TemplateReview& review) {
  // Starts with a blank and is empty without a twin, so it can be put right after "every token" in
  // either case.
  return review.with_twin ? " of this template and of its twin " + checked.twin : "";
}

// The chunk sizes that keep every token whole, of the template and of its twin.
void print_sizes_advice(Console& console, const CheckedTemplate& checked,
                        const TemplateReview& review) {
  // Needs `advice` to be set, which print_review tests before the call.
  const SizeAdvice& advice = *review.advice;
  // `nearest` is unset when no size serves this template even by itself. The twin plays no part
  // then, and the tokens to blame are named.
  if (!advice.nearest) {
    print(console, "  %s\n", blocking_words(review.found, advice).c_str());
    return;
  }
  // With a twin only the sizes good for both count. Each template may have sizes of its own and
  // the two still share none: 40 and 50 for one and 60 for the other leave an empty list.
  const std::vector<int>& sizes = review.with_twin ? *review.with_twin : advice.sizes;
  const std::string of = of_twin(checked, review);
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

// Shared by the full review and the summary, so that both say the same.
constexpr char kUtf8Words[] =
    "saved as UTF-8: the board shows its bytes as CP437 characters, and the art comes "
    "out garbled; save it as CP437 (DOS) text";

// The template's name as the sysop knows it: without quorvane's folder before it.
std::string shown_name(const std::string& name) {
  // Only a folder at the very start of the name is cut off; a name that begins otherwise is kept
  // whole.
  const std::string here = in_current_folder("");
  return name.starts_with(here) ? name.substr(here.size()) : name;
}

}  // namespace

// Gives a list in the form review_template takes as `twin_sizes`. The 0 stands in the place of the
// current chunk size, and of the advice only `sizes` is handed on, not the nearest one. It reads
// `report`, which therefore has to be set.
std::vector<int> sizes_of(const CheckedTemplate& checked, std::string_view text,
                          const BoardLeaders& filled) {
  return advise_sizes(text, *checked.report, 0, filled.leaders, checked.rules).sizes;
}

// Gathers all that print_review and print_summary show, and prints nothing itself. A template of
// the full set has no chunks, so it gets no advice and `twin_sizes` is left unread.
TemplateReview review_template(const CheckedTemplate& checked, std::string_view text,
                               const BoardLeaders& filled,
                               const std::optional<std::vector<int>>& twin_sizes) {
  TemplateReview review;
  review.saved_as_utf8 = is_saved_as_utf8(text);
  review.found = check_checked(checked, text, filled);
  review.kept_as_text = tokens_kept_as_text(text, live_set_of(checked));
  if (!checked.full_set()) {
    review.advice =
        advise_sizes(text, *checked.report, checked.size, filled.leaders, checked.rules);
    // Stays unset without a twin, which differs from an empty list: empty means that the two
    // templates share no size.
    if (twin_sizes) review.with_twin = sizes_in_both(review.advice->sizes, *twin_sizes);
  }
  return review;
}

// Only the fate of the tokens decides. Text saved as UTF-8 and tokens kept as text are printed but
// do not change the status.
int review_status(const TemplateReview& review) {
  return every_token_replaced(review.found) ? kAllReplaced : kSomeNotReplaced;
}

void print_review(Console& console, const CheckedTemplate& checked,
                  const TemplateReview& review) {
  // The bulletin is tested first because the branches below read `report`, and a bulletin's
  // template is described by its own line in the settings instead.
  if (checked.bulletin != nullptr) {
    print(console,
          "%s: the bulletin of %s, expanded whole in one pass with every token%s\n",
          checked.name.c_str(), bulletin_line_words(*checked.bulletin).c_str(),
          checked.rules.fixed ? ", in fixed fields" : "");
  } else if (checked.rules.fixed) {
    // The subject is copied into a string so that %s gets a text that ends in a NUL; the copy
    // lives until the call returns.
    print(console,
          "%s: report %d (%s), expanded whole in one pass with Set FIELDS \"fixed\": "
          "the chunk sizes are not used\n",
          checked.name.c_str(), checked.report->number,
          std::string(checked.report->subject).c_str());
  } else {
    print(console, "%s: report %d (%s), chunk size %d (%s)%s\n", checked.name.c_str(),
          checked.report->number, std::string(checked.report->subject).c_str(),
          checked.size, checked.size_source.c_str(),
          reads_whole_template(checked.size) ? ": the whole template is one chunk" : "");
  }
  if (review.saved_as_utf8) print(console, "  %s\n", kUtf8Words);
  print_tokens(console, checked, review.found);
  print_kept_as_text(console, review.kept_as_text);
  if (review.advice) print_sizes_advice(console, checked, review);
}

// The short form: one line on the template, and below it only what needs attention. The needs are
// collected first because the line above them depends on the same counts.
void print_summary(Console& console, const CheckedTemplate& checked,
                   const TemplateReview& review) {
  int own = 0, replaced = 0;
  for (const FoundToken& token : review.found) {
    if (counts_as_token(token.verdict)) ++own;
    if (token.verdict == Verdict::replaced) ++replaced;
  }
  // What needs the sysop, a line each.
  std::vector<std::string> needs;
  if (review.saved_as_utf8) needs.emplace_back(kUtf8Words);
  constexpr char kMakeLive[] =
      "a token of the full set, which Set FIELDS \"fixed\" in config.cfg makes live";
  // Tells whether a found token is also in the list kept as text, matched by offset. Such a token
  // gets the hint on its own line here and is passed over in the loop for the others, so it is not
  // named twice.
  auto kept = [&](std::size_t offset) {
    return std::any_of(review.kept_as_text.begin(), review.kept_as_text.end(),
                       [&](const TextToken& text) { return text.offset == offset; });
  };
  for (const FoundToken& token : review.found) {
    // A replaced token is still listed when a code stands right before it, since the code may
    // change how the name shows.
    if (token.verdict != Verdict::replaced || token.code_before != 0)
      needs.push_back(token.text + "  " + where(token) + ": " +
                      (token.words.empty() ? verdict_text(token.verdict) : token.words) +
                      code_text(token.code_before) +
                      (kept(token.offset) ? std::string("; ") + kMakeLive : ""));
    if (token.fill && token.fill->written > token.fill->width)
      needs.push_back("note: " + token.text + "  " + where(token) + ": " +
                      field_note(*token.fill));
  }
  // The others, which look like no token of a stock template: "$USR", "$UNT".
  for (const TextToken& token : review.kept_as_text)
    if (std::none_of(
            review.found.begin(), review.found.end(),
            [&](const FoundToken& found) { return found.offset == token.offset; }))
      needs.push_back(token.text + "  " + place_words(token.place) + ": stays as text, " +
                      kMakeLive);
  // The advice on sizes is given only when a chunk boundary cuts a token. One that merely comes
  // twice in a chunk does not bring it up by itself.
  const bool cut =
      std::any_of(review.found.begin(), review.found.end(),
                  [](const FoundToken& t) { return t.verdict == Verdict::cut; });
  if (review.advice && cut) {
    const std::vector<int>& sizes =
        review.with_twin ? *review.with_twin : review.advice->sizes;
    // From the worst case to the best: no size serves this template, none serves it and its twin
    // together, or the nearest good one is named. When the whole template is already one chunk, no
    // size is named.
    if (!review.advice->nearest)
      needs.push_back(blocking_words(review.found, *review.advice));
    else if (sizes.empty())
      needs.push_back("No chunk size from " + std::to_string(kSmallestAdvisedSize) +
                      " to " + std::to_string(kLargestAdvisedSize) +
                      " replaces every token" + of_twin(checked, review) +
                      " together; with Set FIELDS \"fixed\" every token is replaced.");
    else if (!reads_whole_template(checked.size))
      needs.push_back("The nearest chunk size that replaces every token" +
                      of_twin(checked, review) + ": " +
                      std::to_string(nearest_size(sizes, checked.size)) +
                      " (quorvane-check --fix writes it).");
  }
  const std::string name = shown_name(checked.name);
  // Every token replaced, and nothing left as text that looks like one.
  const bool all =
      std::all_of(review.found.begin(), review.found.end(),
                  [](const FoundToken& t) { return t.verdict == Verdict::replaced; }) &&
      review.kept_as_text.empty();
  // `all` asks for more than equal counts: three replaced tokens beside an entry that does not
  // count as one give "3 of 3 tokens replaced", not "3 tokens, all replaced". An empty list passes
  // it, so a template without tokens ends here.
  if (own == 0 && all)
    print(console, "  %s: no tokens\n", name.c_str());
  else if (all)
    print(console, "  %s: %d token%s, all replaced\n", name.c_str(), own,
          own == 1 ? "" : "s");
  else if (checked.full_set())
    print(console, "  %s: %d of %d tokens replaced\n", name.c_str(), replaced, own);
  else
    print(console, "  %s: %d of %d tokens replaced at chunk size %d\n", name.c_str(),
          replaced, own, checked.size);
  for (const std::string& line : needs) print(console, "    %s\n", line.c_str());
}

// The bulletin comes first, since `report` is read only for the stock templates. review_template
// and check_checked both ask here, so the tokens kept as text and those checked are judged by one
// set.
LiveSet live_set_of(const CheckedTemplate& checked) {
  if (checked.bulletin != nullptr) return kBulletinLiveSet;
  return stock_live_set(*checked.report, checked.rules.fixed);
}

// Takes the same turn on full_set() as expand_checked, and the two must stay alike, or the fates
// reported would not be those of the expanded screen. The chunked way reads `leaders`, the full
// set `content`.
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
  // The values are worked out under the same rules as the expansion, so both have to be given the
  // same `rules`.
  return expand_in_one_pass(text, full_token_values(filled.content, checked.rules),
                            checked.rules);
}

}  // namespace quorvane

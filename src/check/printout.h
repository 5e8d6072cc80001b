// quorvane-check's printout for one template: every token with its place on the screen
// and its fate, and the chunk sizes that replace them all.
#ifndef QUORVANE_CHECK_PRINTOUT_H_
#define QUORVANE_CHECK_PRINTOUT_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/board.h"
#include "check/exit_status.h"
#include "check/full_set_check.h"
#include "check/template_check.h"
#include "disk/env.h"
#include "templates/fields.h"
#include "templates/report_descriptor.h"
#include "templates/tokens.h"

namespace quorvane {

// A template to check, and the chunk size it is checked at.
struct CheckedTemplate {
  std::string name;                // as the sysop named it, or as quorvane names it
  const ReportDescriptor* report;  // none for an added bulletin
  int32_t size;
  std::string size_source;  // where the size comes from
  FieldRules rules = {};    // how its tokens are filled, from config.cfg
  // The twin that quorvane reads at the same chunk size, where it is quorvane's own
  // template and the twin stands beside it.
  std::string twin = {};
  // The added bulletin whose template it is, of the settings; none for a stock one.
  const AddedBulletin* bulletin = nullptr;

  // True when it is filled whole in one pass with the full set.
  bool full_set() const { return bulletin != nullptr || rules.fixed; }
};

// The tokens that the run replaces in the template.
LiveSet live_set_of(const CheckedTemplate& checked);

// Every token-like text of the template and its verdict, as the run fills it.
std::vector<FoundToken> check_checked(const CheckedTemplate& checked,
                                      std::string_view text, const BoardLeaders& filled);

// The screen that the run makes of the template.
std::string expand_checked(const CheckedTemplate& checked, std::string_view text,
                           const BoardLeaders& filled);

// Thrown where memory runs out while a template is read, checked or filled: the check
// ends with the run's words for such a template.
struct NoMemoryForScreen {};

// What the check of one template found, for its printout and the verdict: it holds
// nothing of the template's text, however large that is.
struct TemplateReview {
  bool saved_as_utf8 = false;
  std::vector<FoundToken> found;
  std::vector<TextToken> kept_as_text;  // tokens of the full set that stay as text
  // Without fixed fields, a stock template's chunk sizes: its own, and, where its twin
  // stands, those that replace every token of both.
  std::optional<SizeAdvice> advice;
  std::optional<std::vector<int>> with_twin;
};

// Reviews `text`, the template `checked`, filled with `filled`; `twin_sizes` are the
// sizes that replace every token of its twin, where the twin stands (sizes_of).
TemplateReview review_template(const CheckedTemplate& checked, std::string_view text,
                               const BoardLeaders& filled,
                               const std::optional<std::vector<int>>& twin_sizes);

// The sizes from 10 to 150 at which every token of a report's template `text` is
// replaced, for its twin's advice.
std::vector<int> sizes_of(const CheckedTemplate& checked, std::string_view text,
                          const BoardLeaders& filled);

// kAllReplaced, or kSomeNotReplaced where a token that counts stays as text.
int review_status(const TemplateReview& review);

// Prints every token of the review with its place and its fate, its notes and the
// chunk sizes, under a heading that names the template and how it is filled.
void print_review(Console& console, const CheckedTemplate& checked,
                  const TemplateReview& review);

// Prints one line for the template, "topud.ans: 30 tokens, all replaced", and below
// it, where there are any, what needs the sysop: each token that stays as text, a
// value too wide for its field, a name behind a code, a text saved as UTF-8, the chunk
// size to write.
void print_summary(Console& console, const CheckedTemplate& checked,
                   const TemplateReview& review);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_PRINTOUT_H_

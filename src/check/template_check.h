// What happens to each token of a template at a chunk size, or with fixed fields in one
// pass, found with quorvane's own chunk cutting and expansions.
#ifndef QUORVANE_CHECK_TEMPLATE_CHECK_H_
#define QUORVANE_CHECK_TEMPLATE_CHECK_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "templates/fields.h"
#include "templates/report_descriptor.h"
#include "templates/template_findings.h"
#include "templates/tokens.h"

namespace quorvane {

enum class Verdict {
  replaced,   // quorvane puts a name or a number in its place
  cut,        // a chunk boundary cuts it: the screen shows its four characters
  twice,      // the same token stands earlier in its chunk: this one stays
  after_nul,  // a NUL byte before it ends its chunk's text: it does not reach the screen
  shadowed,   // a name brought in the same token, which was replaced instead
  // The look-alikes (templates/template_findings.h):
  other_report,  // a token of the other template
  lower_case,    // tokens are upper case
  bad_place,     // places are 1 to 5
  not_a_token,   // a dollar sign, two capitals and a digit that are no token
};

// How a value filled the field of its token, in columns.
struct FieldFill {
  std::size_t width;    // of the field: the token and the room behind it
  std::size_t value;    // of the value
  std::size_t written;  // of what took the field's place; more than `width` when the
                        // value did not fit and the rest of the line moved
};

// A token, or a text that looks like one, found in a template's text.
struct FoundToken {
  std::string text;
  std::size_t offset;  // in the template's text-mode characters
  FilePlace place;
  Verdict verdict;
  // For a look-alike: what is wrong with it, in the words of the run's warning.
  std::string words = {};
  // For a look-alike that is no token: the report's tokens that differ from it by one
  // letter, at most three, in alphabetical order.
  std::vector<std::string> meant = {};
  // For a name token that is replaced: the "|" or ESC right before it, with which a
  // name could make a code of the board or the terminal ("|CL" clears the caller's
  // screen), and which quorvane keeps it from; 0 for none.
  char code_before = 0;
  // For a token replaced with fixed fields: how its value filled its field.
  std::optional<FieldFill> fill = std::nullopt;
};

// Every token-like text of `text` and its verdict at chunk size `size`, or with fixed
// fields in one pass, its tokens filled as `rules` say.
std::vector<FoundToken> check_template(std::string_view text,
                                       const ReportDescriptor& report, int32_t size,
                                       const Leaders& leaders,
                                       const FieldRules& rules = {});

// The same where the template is filled whole in one pass with the full set
// (`live.full`): an added bulletin, or a stock template with fixed fields; its tokens
// filled from `content` as `rules` say.
std::vector<FoundToken> check_full_set(std::string_view text, const LiveSet& live,
                                       const BulletinContent& content,
                                       const FieldRules& rules);

// True for the verdicts given to tokens of the report's own table.
bool is_own_token_verdict(Verdict verdict);

// True for the verdicts that count as tokens in a template's summary: those of the
// report's own table, and look-alikes, which the sysop meant as tokens and which are
// never replaced.
bool counts_as_token(Verdict verdict);

// True when every token that counts (see counts_as_token) is replaced.
bool every_token_replaced(const std::vector<FoundToken>& found);

constexpr int kSmallestAdvisedSize = 10;
constexpr int kLargestAdvisedSize = 150;

struct SizeAdvice {
  std::vector<int> sizes;      // from 10 to 150, at which every own token is replaced
  std::optional<int> nearest;  // the one nearest to the configured size
  // When there is none: the one or two tokens (offsets) of which at every size at
  // least one is not replaced.
  std::vector<std::size_t> blocking;
};

// The chunk sizes for one template; they matter only without fixed fields, and are
// found so (an empty place's name and the numbers as `rules` write them).
SizeAdvice advise_sizes(std::string_view text, const ReportDescriptor& report,
                        int32_t configured, const Leaders& leaders,
                        const FieldRules& rules = {});

// The sizes from 10 to 150 at which every token of each of `texts` (a template and its
// twin, read at the same chunk size) is replaced, in ascending order.
// The sizes that are in both, in ascending order: those of a template and its twin.
std::vector<int> sizes_in_both(const std::vector<int>& a, const std::vector<int>& b);

std::vector<int> sizes_for_all(const std::vector<std::string_view>& texts,
                               const ReportDescriptor& report, const Leaders& leaders,
                               const FieldRules& rules = {});

// The size of `sizes` (not empty) nearest to `configured`, the smaller of two as near.
int nearest_size(const std::vector<int>& sizes, int32_t configured);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_TEMPLATE_CHECK_H_

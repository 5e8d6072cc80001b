// What a template holds that the sysop should hear of, found in one place for the run's
// warnings and quorvane-check's findings, so that both name it in the same words: texts
// that look like tokens but are not replaced, name tokens right behind a code's start,
// and a text saved as UTF-8.
#ifndef QUORVANE_TEMPLATES_TEMPLATE_FINDINGS_H_
#define QUORVANE_TEMPLATES_TEMPLATE_FINDINGS_H_

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "templates/encoding.h"
#include "templates/piece_joiner.h"
#include "templates/token_values.h"

namespace quorvane {

// Where a character stands in a template file, as a text editor counts: its line (a
// line ends at each LF, which is also where CR LF ends one), and its column in it, each
// character one column and a tab reaching the next multiple of 8.
struct FilePlace {
  std::size_t line = 1;    // from 1
  std::size_t column = 1;  // from 1
};

// Counts the places of a text's characters as they come, in the order of their offsets.
class FilePlaceCounter {
 public:
  // The place of offset `to`; `text` holds the characters from where the counter stands
  // (the offset of its last call, 0 at first) up to at least `to`.
  FilePlace at(std::string_view text, std::size_t to);
  std::size_t offset() const { return offset_; }

 private:
  std::size_t offset_ = 0;
  FilePlace place_;
};

// "line 3, column 12".
std::string place_words(const FilePlace& place);

// What makes a token-like text a look-alike: a dollar sign, two letters and a digit,
// the sysop's token as the template's expansion does not take it.
enum class LookAlikeKind : uint8_t {
  lower_case,    // the letters of a counter, not both capitals: "$cn2"
  other_report,  // a token of the other report's table, in a stock template: "$CN1"
  bad_place,     // a counter of this report, at a place it does not have here: "$UN7"
  not_a_token,   // two capitals that are no counter: "$CC3"
};

struct LookAlike {
  std::string text;  // its four characters
  std::size_t offset;
  FilePlace place;
  LookAlikeKind kind;
  // For not_a_token: the live tokens with the same place that differ from it by one
  // of its two letters, at most three, in alphabetical order.
  std::vector<std::string> meant;
};

// What is wrong with a look-alike, and what it may have been meant to be: "not a
// token: did you mean $CA3 or $CN3?".
std::string look_alike_words(const LookAlike& look_alike);

// The look-alike that the four characters at the start of `text` are, if any, in a
// template whose live tokens are `live`.
std::optional<LookAlikeKind> look_alike_kind(std::string_view text, const LiveSet& live);

// A live name token right behind "|" or ESC in the template: a name put there could
// complete a code, and is kept from it (name_behind).
struct CodeBeforeName {
  std::string token;
  std::size_t offset;
  FilePlace place;
  char code;  // "|" or ESC
};

// What is to be said of such a token: right behind what it stands, and what quorvane
// does about it.
std::string code_before_words(char code);

// A template's findings, each kind in the order they stand.
struct TemplateFindings {
  bool saved_as_utf8 = false;
  std::vector<LookAlike> look_alikes;  // the first ones, up to the scan's most
  std::size_t look_alike_count = 0;    // all of them
  std::vector<CodeBeforeName> codes_before;
  std::size_t code_before_count = 0;
};

// Finds a template's findings as its text comes piece by piece.
class TemplateScan {
 public:
  // Lists at most `most` of each kind of finding; counts all.
  explicit TemplateScan(const LiveSet& live,
                        std::size_t most = std::numeric_limits<std::size_t>::max());

  // The template's next characters.
  void add(std::string_view text);
  // The template has ended: its findings.
  TemplateFindings finish();

 private:
  std::size_t scan(std::string_view text, std::size_t offset, bool last);

  LiveSet live_;
  std::size_t most_;
  PieceJoiner joiner_;
  Utf8Test utf8_;
  FilePlaceCounter places_;
  char before_ = '\0';  // the character before the text of the next scan
  TemplateFindings found_;
};

// The findings of a whole template's text.
TemplateFindings template_findings(
    std::string_view text, const LiveSet& live,
    std::size_t most = std::numeric_limits<std::size_t>::max());

}  // namespace quorvane

#endif  // QUORVANE_TEMPLATES_TEMPLATE_FINDINGS_H_

// A template's findings, for the run's warnings and quorvane-check alike: look-alike
// tokens, name tokens right behind a code's start, UTF-8, and where each stands.
#include "templates/template_findings.h"

#include <random>

#include "gtest/gtest.h"
#include "templates/report_descriptor.h"

namespace quorvane {
namespace {

using namespace std::string_view_literals;

// Each finding as "TEXT@line:column kind", in the order they stand.
std::string found(const TemplateFindings& findings) {
  std::string out;
  for (const LookAlike& l : findings.look_alikes) {
    out += l.text + "@" + std::to_string(l.place.line) + ":" +
           std::to_string(l.place.column) + " " + look_alike_words(l) + "; ";
  }
  for (const CodeBeforeName& c : findings.codes_before)
    out += c.token + "@" + std::to_string(c.place.line) + ":" +
           std::to_string(c.place.column) + (c.code == '|' ? " pipe" : " esc") + "; ";
  return out;
}

TEST(TemplateFindings, NameEveryLookAlike) {
  const LiveSet topud{&kUploadsDownloads};
  const LiveSet toppc{&kCallsPosts};
  const struct {
    const LiveSet& live;
    std::string text;
    std::string found;
  } cases[] = {
      {topud, "", ""},
      {topud, "$UN1 $UF5 $DK3 costs $5, or $$", ""},
      {toppc, "$cn2 $Cn2 $cN2",
       "$cn2@1:1 not a token: tokens are upper case; "
       "$Cn2@1:6 not a token: tokens are upper case; "
       "$cN2@1:11 not a token: tokens are upper case; "},
      {toppc, "$CC3", "$CC3@1:1 not a token: did you mean $CA3 or $CN3?; "},
      {toppc, "$PA1", "$PA1@1:1 not a token: did you mean $CA1, $PN1 or $PO1?; "},
      {toppc, "$XY3", "$XY3@1:1 not a token; "},
      {topud, "$UN7 $UN0 $DF9",
       "$UN7@1:1 not a token: places are 1 to 5; "
       "$UN0@1:6 not a token: places are 1 to 5; "
       "$DF9@1:11 not a token: places are 1 to 5; "},
      {topud, "$CN1 $po5",
       "$CN1@1:1 not a token of this report: it belongs to the other template; "
       "$po5@1:6 not a token: tokens are upper case; "},
      {toppc, "$UN1",
       "$UN1@1:1 not a token of this report: it belongs to the other "
       "template; "},
      // A dollar sign, two letters and a digit, nothing else: the third character is
      // a letter, and for a pair that is no counter a capital.
      {topud, "$C51 $Cx1 $C-1 $U 1 $UNT $USR $DAT $UN $U $U9X $C5X $U.1 $D.1 $C.1 $P.1",
       ""},
      {toppc, "$CX5 $C51 $UX2 $U12",
       "$CX5@1:1 not a token: did you mean $CA5 or $CN5?; $UX2@1:11 not a token; "},
      // Lines and columns of the file: a tab reaches the next multiple of 8, and a CR
      // LF ends a line as a LF does.
      {toppc, "ab\n\tx$CC1\n12345678\t$CC2\n1234567\t$cn3\r\n\t\t$CC4",
       "$CC1@2:10 not a token: did you mean $CA1 or $CN1?; "
       "$CC2@3:17 not a token: did you mean $CA2 or $CN2?; "
       "$cn3@4:9 not a token: tokens are upper case; "
       "$CC4@5:17 not a token: did you mean $CA4 or $CN4?; "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(found(template_findings(c.text, c.live)), c.found) << c.text;
}

TEST(TemplateFindings, NameTokensRightBehindACodesStart) {
  const TemplateFindings findings = template_findings(
      "A|$CN1 B\x1b$PN2 |$CA1 \x1b$PO1 x$CN3 |$cn4\n|$CN5", LiveSet{&kCallsPosts});
  EXPECT_EQ(found(findings),
            "$cn4@1:34 not a token: tokens are upper case; "
            "$CN1@1:3 pipe; $PN2@1:10 esc; $CN5@2:2 pipe; ");
  EXPECT_EQ(findings.code_before_count, 3u);
  EXPECT_EQ(code_before_words('|'),
            "right behind a \"|\": a name that would complete a code there has its "
            "first character printed as \"?\"");
  EXPECT_EQ(code_before_words('\x1b'),
            "right behind an ESC: a name that would complete a code there has its "
            "first character printed as \"?\"");
}

TEST(TemplateFindings, ListTheFirstAndCountThemAll) {
  std::string text;
  for (int i = 0; i < 9; ++i) text += "$cn1 |$CN1 ";
  const TemplateFindings findings = template_findings(text, LiveSet{&kCallsPosts}, 5);
  EXPECT_EQ(findings.look_alikes.size(), 5u);
  EXPECT_EQ(findings.look_alike_count, 9u);
  EXPECT_EQ(findings.codes_before.size(), 5u);
  EXPECT_EQ(findings.code_before_count, 9u);
  EXPECT_EQ(findings.look_alikes[4].offset, 44u);
}

// However the text comes in pieces, the findings are those of the whole.
TEST(TemplateFindings, PiecesFindWhatTheWholeHolds) {
  const std::string_view texts[] = {
      "\xEF\xBB\xBF$cn1|$CN1\n\t$CC3 caf\xC3\xA9 \xE2\x96\x88$PO7",
      "$$cn1 $CN\n\x1b$PN1 \xF0\x9F\x98\x80\r\n$XY1",
      "\xDB\xDB\xB2 $CC1 |$CN2",
      "a\0$cn1\0|$CN1"sv,
  };
  std::mt19937 random(5);
  for (std::string_view text : texts) {
    const TemplateFindings whole = template_findings(text, LiveSet{&kCallsPosts});
    for (int round = 0; round < 100; ++round) {
      TemplateScan scan(LiveSet{&kCallsPosts});
      for (std::size_t at = 0; at < text.size();) {
        const std::size_t piece = round == 0 ? 1 : 1 + random() % 7;
        scan.add(text.substr(at, piece));
        at += piece;
      }
      const TemplateFindings pieces = scan.finish();
      ASSERT_EQ(found(pieces), found(whole)) << text;
      ASSERT_EQ(pieces.saved_as_utf8, whole.saved_as_utf8) << text;
    }
  }
  EXPECT_TRUE(template_findings(texts[0], LiveSet{&kCallsPosts}).saved_as_utf8);
  EXPECT_TRUE(template_findings(texts[1], LiveSet{&kCallsPosts}).saved_as_utf8);
  EXPECT_FALSE(template_findings(texts[2], LiveSet{&kCallsPosts}).saved_as_utf8);
}

}  // namespace
}  // namespace quorvane

// Everything that tells the two reports apart, in one place.
#ifndef QUORVANE_REPORTS_REPORT_DESCRIPTOR_H_
#define QUORVANE_REPORTS_REPORT_DESCRIPTOR_H_

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "reports/tokens.h"
#include "settings/settings.h"
#include "users/rankings.h"

namespace quorvane {

struct ReportDescriptor {
  int number;                      // 1 or 2, as the sysop's manual counts them
  std::string_view subject;        // what its rankings rank
  std::string_view template_name;  // in the current folder
  std::string_view screen_name;    // in the board's text folder
  int32_t Settings::*chunk_size;   // the template's chunk-size setting
  std::span<const Token> tokens;   // in the order they are replaced
  const TokenLookup* lookup;       // the same tokens, found by their text
  RankingKey first_key;
  RankingKey second_key;
};

inline constexpr ReportDescriptor kUploadsDownloads = {1,
                                                       "uploads and downloads",
                                                       "topud.ans",
                                                       "topstat1.ans",
                                                       &Settings::topud_buffer,
                                                       topud_tokens,
                                                       &topud_lookup,
                                                       RankingKey::uploads,
                                                       RankingKey::downloads};

inline constexpr ReportDescriptor kCallsPosts = {2,
                                                 "calls and posts",
                                                 "toppc.ans",
                                                 "topstat2.ans",
                                                 &Settings::toppc_buffer,
                                                 toppc_tokens,
                                                 &toppc_lookup,
                                                 RankingKey::calls,
                                                 RankingKey::posts};

// The reports in the order a run makes them.
inline constexpr std::array<const ReportDescriptor*, 2> kReports = {&kUploadsDownloads,
                                                                    &kCallsPosts};

// The top five of both of a report's rankings.
Leaders leaders_of(const Rankings& rankings, const ReportDescriptor& report);

}  // namespace quorvane

#endif  // QUORVANE_REPORTS_REPORT_DESCRIPTOR_H_

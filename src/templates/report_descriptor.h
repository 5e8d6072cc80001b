// Everything that tells the two reports apart, in one place.
#ifndef QUORVANE_TEMPLATES_REPORT_DESCRIPTOR_H_
#define QUORVANE_TEMPLATES_REPORT_DESCRIPTOR_H_

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "board/files.h"
#include "templates/tokens.h"
#include "settings/config.h"
#include "settings/settings.h"
#include "users/rankings.h"

namespace quorvane {

struct ReportDescriptor {
  int number;                               // 1 or 2, as the sysop's manual counts them
  std::string_view subject;                 // what its rankings rank
  std::array<ScreenDescriptor, 2> screens;  // in the order they are written
  int32_t Settings::*chunk_size;            // the templates' chunk-size setting
  ConfigKey chunk_size_key;                 // the key of config.cfg that sets it
  std::span<const Token> tokens;            // in the order they are replaced
  const TokenLookup* lookup;                // the same tokens, found by their text
  RankingKey first_key;
  RankingKey second_key;

  // The ANSI screen, which every report writes.
  const ScreenDescriptor& ansi() const { return screens[0]; }
};

inline constexpr ReportDescriptor kUploadsDownloads = {
    1,
    "uploads and downloads",
    {{{"ANSI", "topud.ans", "topstat1.ans", true},
      {"ASCII", "topud.asc", "topstat1.asc", false}}},
    &Settings::topud_chunk_size,
    ConfigKey::topud,
    topud_tokens,
    &topud_lookup,
    RankingKey::uploads,
    RankingKey::downloads};

inline constexpr ReportDescriptor kCallsPosts = {
    2,
    "calls and posts",
    {{{"ANSI", "toppc.ans", "topstat2.ans", true},
      {"ASCII", "toppc.asc", "topstat2.asc", false}}},
    &Settings::toppc_chunk_size,
    ConfigKey::toppc,
    toppc_tokens,
    &toppc_lookup,
    RankingKey::calls,
    RankingKey::posts};

// The reports in the order a run makes them.
inline constexpr std::array<const ReportDescriptor*, 2> kReports = {&kUploadsDownloads,
                                                                    &kCallsPosts};

}  // namespace quorvane

#endif  // QUORVANE_TEMPLATES_REPORT_DESCRIPTOR_H_

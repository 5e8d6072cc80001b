// What the cases of quorvane-check share.
#include "e2e/check_cases.h"

#include <algorithm>

namespace quorvane::e2e {

namespace {

// Builds the data that several checker tests share: marker users, templates with tokens put in,
// expected advice and a small board. marker_users gives each place from 1 to 5 four users whose
// figures fall by 100 from place to place, and marker_value computes the same figures back from a
// token. The two must change together, or the tests would look for values that no user has.
std::vector<UserFields> marker_users() {
  std::vector<UserFields> users;
  for (int p = 1; p <= 5; ++p) {
    const std::string n = std::to_string(p);
    users.push_back({.name = "Qu" + n + "q",
                     .uploads = 81000 - 100 * p,
                     .upload_k = 72000 - 100 * p});
    users.push_back({.name = "Qd" + n + "q",
                     .downloads = static_cast<int16_t>(30000 - 100 * p),
                     .download_k = 63000 - 100 * p});
    users.push_back({.name = "Qc" + n + "q", .calls = 54000 - 100 * p});
    users.push_back({.name = "Qp" + n + "q", .posts = 45000 - 100 * p});
  }
  return users;
}

}  // namespace

const std::vector<UserFields> kMarkers = marker_users();

std::string marker_value(const std::string& token) {
  // For $UK3 the place is 3 and the value 72000 - 300 = 71700. The last base, 45000, serves $PO.
  const int p = token[3] - '0';
  const std::string pair = token.substr(1, 2);
  if (pair[1] == 'N')
    return std::string("Q") + static_cast<char>(pair[0] - 'A' + 'a') + token[3] + "q";
  const int base = pair == "UF"   ? 81000
                   : pair == "UK" ? 72000
                   : pair == "DF" ? 30000
                   : pair == "DK" ? 63000
                   : pair == "CA" ? 54000
                                  : 45000;
  return std::to_string(base - 100 * p);
}

std::string with_tokens(const std::string& art, std::size_t step,
                        const std::vector<std::string>& tokens) {
  // Without a 0x1A, end is npos and the limit below becomes the size of the art. A step of 0 would
  // never advance.
  const std::size_t end = art.find('\x1a');
  std::string out;
  std::size_t k = 0;
  for (std::size_t at = 0; at < std::min(end, art.size()); at += step) {
    std::string piece = art.substr(at, std::min(step, end - at));
    // At most 60 tokens go in. A piece with a line end stays as it is and uses up no token, so the
    // cycle goes on unbroken.
    if (k < 60 && piece.find('\n') == std::string::npos) {
      // With a step of 37 a whole piece gets its token after 18 characters.
      piece.insert(piece.size() / 2, tokens[k % tokens.size()]);
      ++k;
    }
    out += piece;
  }
  // What stands from the 0x1A on, such as a SAUCE record, is put back unchanged.
  return out + (end == std::string::npos ? "" : art.substr(end));
}

const std::string kTokensByPlace =
    "  Tokens, by the file's line and column (a tab counts to the next multiple of 8):\n";

const std::string kEverySize =
    "  Chunk sizes from 10 to 150 that replace every token:\n"
    "    10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34\n"
    "    35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59\n"
    "    60 61 62 63 64 65 66 67 68 69 70 71 72 73 74 75 76 77 78 79 80 81 82 83 84\n"
    "    85 86 87 88 89 90 91 92 93 94 95 96 97 98 99 100 101 102 103 104 105 106\n"
    "    107 108 109 110 111 112 113 114 115 116 117 118 119 120 121 122 123 124 125\n"
    "    126 127 128 129 130 131 132 133 134 135 136 137 138 139 140 141 142 143 144\n"
    "    145 146 147 148 149 150\n";

// Alice and Dave are eligible; Sysop has too high a level, Gone is marked deleted and the fourth
// has no name.
const std::vector<UserFields> kSetupBoard = {
    {.name = "Alice", .calls = 3, .uploads = 2},
    {.name = "Sysop", .level = 255},
    {.flags = 0x04, .name = "Gone"},
    {.name = ""},
    {.name = "Dave", .posts = 4},
};

}  // namespace quorvane::e2e

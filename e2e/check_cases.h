// What the cases of quorvane-check share: users whose every value tells its token,
// tokens put into real art, the advice for a template that fits at every size, and the
// board of the setup checks.
#ifndef QUORVANE_E2E_CHECK_CASES_H_
#define QUORVANE_E2E_CHECK_CASES_H_

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "e2e/program.h"

namespace quorvane::e2e {

// Every token of both reports gets a value of its own: a name such as "Qu1q" for
// $UN1 (no two capitals, which a "|" before it would keep from a board code), or a
// five-digit number. How often a value stands in the report tells how often quorvane
// replaced its token.
extern const std::vector<UserFields> kMarkers;
// The value that kMarkers give `token`.
std::string marker_value(const std::string& token);

// The line before quorvane-check's list of a template's tokens.
extern const std::string kTokensByPlace;

// Puts a token every `step` characters into `art`, cycling through `tokens`.
std::string with_tokens(const std::string& art, std::size_t step,
                        const std::vector<std::string>& tokens);

// The advice for a template whose every token is replaced at every size.
extern const std::string kEverySize;

// The board of the setup checks: two eligible users and one left out for each of the
// board's reasons.
extern const std::vector<UserFields> kSetupBoard;

// What a case does to the sandbox before the runs.
using Arrange = std::function<void(Sandbox&)>;

}  // namespace quorvane::e2e

#endif  // QUORVANE_E2E_CHECK_CASES_H_

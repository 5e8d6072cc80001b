// Every finding in config.cfg that quorvane-check names: what the run warns of, and what
// it takes a look at the board's names and the reports' templates to tell.
#ifndef QUORVANE_CHECK_CONFIG_REVIEW_H_
#define QUORVANE_CHECK_CONFIG_REVIEW_H_

#include <string_view>
#include <vector>

#include "settings/config_findings.h"

namespace quorvane {

// The findings for config.cfg's text as text mode reads it, in the order of its lines,
// those about the file as a whole first, a missing PATH last. With `excluded_counts`,
// how many users each of the excluded names that these lines give left out in a pass
// over users.dat, excluded names that left no one out are found too.
std::vector<ConfigFinding> config_findings(
    std::string_view text, const std::vector<int>* excluded_counts = nullptr);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_CONFIG_REVIEW_H_

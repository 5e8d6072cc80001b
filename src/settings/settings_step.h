// config.cfg as a run takes it: made with the default content where there is none,
// read, each of its findings that the run warns of told at once, and its settings read.
#ifndef QUORVANE_SETTINGS_SETTINGS_STEP_H_
#define QUORVANE_SETTINGS_SETTINGS_STEP_H_

#include <functional>
#include <vector>

#include "base/error.h"
#include "disk/env.h"
#include "settings/config_findings.h"
#include "settings/settings.h"

namespace quorvane {

// What a layer above may make of the findings that the run warns of, with the settings
// read, before they are told (the advice to write a bulletin's line judged by the
// bulletins' names).
using FindingsJudge =
    std::function<void(std::vector<ConfigFinding>& findings, const Settings& settings)>;

// The run's step of config.cfg: its settings into `settings`, or the stop when it cannot
// be made or read, or is saved as UTF-16. The warnings come before anything later can
// stop the run, each as `judge` leaves it where there is one.
Status read_run_settings(Env& env, Settings& settings,
                         const FindingsJudge& judge = nullptr);

}  // namespace quorvane

#endif  // QUORVANE_SETTINGS_SETTINGS_STEP_H_

// config.cfg as a run takes it: made with the default content where there is none,
// read, each of its findings that the run warns of told at once, and its settings read.
#ifndef QUORVANE_SETTINGS_SETTINGS_STEP_H_
#define QUORVANE_SETTINGS_SETTINGS_STEP_H_

#include "base/error.h"
#include "disk/env.h"
#include "settings/settings.h"

namespace quorvane {

// The run's step of config.cfg: its settings into `settings`, or the stop when it cannot
// be made or read. The warnings come before anything later can stop the run.
Status read_run_settings(Env& env, Settings& settings);

}  // namespace quorvane

#endif  // QUORVANE_SETTINGS_SETTINGS_STEP_H_

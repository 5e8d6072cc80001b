// Where the run was started: in quorvane's own folder, which holds its files, or not.
#ifndef QUORVANE_RUN_OWN_FOLDER_H_
#define QUORVANE_RUN_OWN_FOLDER_H_

#include "base/error.h"
#include "disk/env.h"

namespace quorvane {

// Stops a run that the sysop started outside quorvane's own folder (C:\mystic>
// quorvane\quorvane.exe): config.cfg is not in the current folder, nor is either
// template, but the program's own folder holds config.cfg or a template. Such a run
// would write a stray config.cfg with the default settings and then stop on a
// template it looks for in the wrong place.
Status check_started_in_own_folder(Env& env);

}  // namespace quorvane

#endif  // QUORVANE_RUN_OWN_FOLDER_H_

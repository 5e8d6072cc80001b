// The end-to-end harness in one include: runs the built programs the way a sysop does,
// in a sandbox folder of their own, and checks what they print and leave behind.
#ifndef QUORVANE_E2E_PROGRAM_H_
#define QUORVANE_E2E_PROGRAM_H_

#include "e2e/accounts.h"    // nobody and other accounts' files
#include "e2e/build.h"       // which build is under test
#include "e2e/cases.h"       // test names, texts, files' bytes, real art
#include "e2e/expected.h"    // the console texts of a run
#include "e2e/held_open.h"   // a screen the board holds open
#include "e2e/launch.h"      // RunOptions, RunResult: how a run is started
#include "e2e/plant.h"       // links, FIFOs, folders at the board's names
#include "e2e/sandbox.h"     // Sandbox, Board, standard_board, the files' names
#include "e2e/small_disk.h"  // a text folder that fills up
#include "e2e/terminal.h"    // a run on a pseudo-terminal
#include "e2e/tree.h"        // what a run changed in the sandbox

#endif  // QUORVANE_E2E_PROGRAM_H_

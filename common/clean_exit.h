// How a program's run ends when it is stopped: by SIGINT, SIGTERM or SIGHUP,
// by SIGPIPE (a write to a pipe whose reader is gone, as in `program | head`),
// or by an exception that nothing below main caught (memory exhausted, a
// failure of the system).  Either way no temporary file is left behind and
// every output that existed before is as it was.
#pragma once

#include <functional>
#include <string_view>

#include "common/temporary_files.h"

// Runs a program's whole run, `run`, with the temporary files recorded in a
// TemporaryFiles made here, and returns its exit status.
//
// Before `run` starts (and so before it starts any thread) the calling
// thread blocks SIGINT, SIGTERM and SIGHUP; every thread started later
// inherits that, and one thread of its own waits for them.  When one comes,
// that thread removes the recorded temporary files and ends the process by
// the same signal, which the shell reports as status 128 + the signal.
// SIGPIPE, which comes to the thread that wrote, is handed to that thread by
// a handler and ends the process in the same way.  (A
// program that holds the record, TemporaryFiles::hold(), while it replaces
// its outputs has them all replaced first.)  If the signals cannot be
// watched, they keep their usual effect; one that the program was started
// with ignored stays ignored.
//
// An exception that leaves `run` ends the run with exit status 1, "PROGRAM:
// " and the reason on standard error, and every recorded temporary file
// removed.
int run_with_clean_exit(std::string_view program, const std::function<int(TemporaryFiles&)>& run);

#pragma once

namespace lexprep {

// The lexprep program.  Returns the exit status.
int run(int argc, char** argv);

}  // namespace lexprep

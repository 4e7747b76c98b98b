#pragma once

namespace lexexport {

// The lexexport program.  Returns the exit status.
int run(int argc, char** argv);

}  // namespace lexexport

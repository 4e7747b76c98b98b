#pragma once

namespace protoclone {

// The protoclone program.  Returns the exit status.
int run(int argc, char** argv);

}  // namespace protoclone

#pragma once

#include "common/temporary_files.h"

namespace lexexport {

// The lexexport program.  Returns the exit status.
int run(int argc, char** argv, TemporaryFiles& temporaries);

}  // namespace lexexport

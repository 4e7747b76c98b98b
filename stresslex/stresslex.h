// The stresslex program: builds a stress lexicon for phonetize's
// --stress-lexicon from the stressed dictionaries Debian ships.
#pragma once

class TemporaryFiles;

namespace stresslex {

// The stresslex program.  Its temporary files are recorded in `temporaries`.
// Returns the exit status.
int run(int argc, char** argv, TemporaryFiles& temporaries);

}  // namespace stresslex

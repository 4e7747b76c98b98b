#pragma once

class TemporaryFiles;

namespace phonetize {

// The phonetize program: phonetize WORDLIST DICTIONARY.  Its temporary
// files are recorded in `temporaries`.  Returns the exit status.
int run(int argc, char** argv, TemporaryFiles& temporaries);

}  // namespace phonetize

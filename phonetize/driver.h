#pragma once

namespace phonetize {

// The phonetize program: phonetize WORDLIST DICTIONARY.  Returns the exit
// status.
int run(int argc, char** argv);

}  // namespace phonetize

// The stresslex program: builds a stress lexicon for phonetize's
// --stress-lexicon from the stressed dictionaries Debian ships.
#pragma once

namespace stresslex {

int run(int argc, char** argv);

}  // namespace stresslex

// The stressed words of a speech synthesiser's Russian lexicon, one entry a
// line in Scheme notation:
//   ("абажур" n (3))
//   ("аксен" name (2) fix_yo)
// the word (UTF-8, lower case), its part of speech, and the number of its
// stressed vowel counted from 1 (0 for a word without stress, such as a
// preposition).  "fix_yo" says that the stressed "е" of the spelling is "ё".
// The first line may name the lexicon.
#pragma once

#include <string>
#include <string_view>

#include "stresslex/source_forms.h"

namespace stresslex {

// Where the Debian package installs it.
inline constexpr std::string_view kFestivalDefaultPath =
    "/usr/share/festival/voices/russian/msu_ru_nsh_clunits/dict/msu_ru_nsh_dict.scm";

SourceForms read_festival_lexicon(const std::string& path);

// Reads the text of the lexicon.  Exposed for the tests.
void read_festival_text(std::string_view text, SourceForms& source);

}  // namespace stresslex

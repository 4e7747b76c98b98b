// The stressed Russian words of a dictd dictionary whose articles mark the
// stressed vowel of a Russian word by writing it as a capital ("зАмок",
// "замОк", "Ёлка"); a word of one vowel carries no mark.
#pragma once

#include <string>
#include <string_view>

#include "stresslex/source_forms.h"

namespace stresslex {

// Where the Debian package installs it.
inline constexpr std::string_view kMuellerDefaultPath = "/usr/share/dictd/mueller7accent.dict.dz";

// Reads a dictd data file, compressed (gzip or dictzip) or not.
SourceForms read_mueller_dictionary(const std::string& path);

// Reads the text of the articles (UTF-8).  Exposed for the tests.
void read_mueller_text(std::string_view text, SourceForms& source);

}  // namespace stresslex

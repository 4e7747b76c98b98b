// Lines of a prompts file: the name of a recording, white space, then the
// words spoken in it, separated by blanks or "_".
//
//   */t0001 до+брое у+тро
//
// HTK's prompt files write the name as a label file pattern ("*/t0001"); the
// leading "*/" is not part of the recording's name (a name of nothing but
// "*/" stays as it is).
#pragma once

#include <string>
#include <string_view>

namespace phonetize {

// Splits one line into the recording's name and the text of its entry, in
// which every run of blanks and tabs between words is one "_", as the word
// list writes a phrase.  Leading and trailing blanks, tabs and line feeds do
// not count.  `name` is empty for a line without any name (a blank line);
// `text` is empty for a name alone.  Replaces the contents of both.
void split_prompt(std::string_view line, std::string& name, std::string& text);

}  // namespace phonetize

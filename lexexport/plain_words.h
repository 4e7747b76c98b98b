// Dictionary words as transcripts hold them.
#pragma once

#include <string>
#include <string_view>

namespace lexexport {

// Appends `word` (Windows-1251, as read from the dictionary) without what
// the word list added for the transcriber:
// - the stress marks: every backslash (the emphasis mark), and every "+"
//   except a plus sign, which is a "+" at the start of the word, after a
//   digit, a blank or "_", or before a digit ("2+2", "+5" stay);
// - the "w" that the dictionary puts before an entry beginning with a
//   non-zero number ("w25" is "25", "w007" is "007", "w0" stays);
// - with `blanks`, every "_" becomes a blank.
void append_plain_word(std::string_view word, bool blanks, std::string& out);

}  // namespace lexexport

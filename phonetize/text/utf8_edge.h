// Running text read from UTF-8 into the Windows-1251 notation.
//
// Typeset text holds a few characters that Windows-1251 lacks but that read
// exactly as one of its own: the minus sign and the non-breaking hyphens are
// a hyphen, the figure dash and the horizontal bar are the em dash, the
// multiplication sign is "*", and the rouble sign is the abbreviation "руб."
// after a blank.  They are replaced first; then the text is read as a UTF-8
// word list is (phonetize/stress/accent_marks.h: the acute accent after a
// vowel is "+").  Any other character outside the code page stops the
// reading.
#pragma once

#include <string>
#include <string_view>

#include "common/encoding.h"

namespace phonetize::text {

// Appends the Windows-1251 notation of a line of running text in UTF-8.
// The status says where the reading stopped, and at which character, as
// append_notation_of_utf8 does; the offset counts in `utf8`.
encoding::Conversion append_text_of_utf8(std::string_view utf8, std::string& out);

}  // namespace phonetize::text

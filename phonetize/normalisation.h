#pragma once

#include <string>

namespace phonetize {

// Rewrites the sentence text in place so that the word stage meets only
// lower-case Russian words: digit groups, "Бог", capitals, the signs "=" and
// "+", numbers read out as words and the loan phrases with "э".
void normalize_text(std::string& text);

}  // namespace phonetize

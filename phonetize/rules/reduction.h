// Reduction of unstressed vowels: pre-tonic "о" and "а" become [а] right
// before the stress and a short [ъ] further away, "э" and "а" after a soft
// consonant become [и], post-tonic vowels are mostly reduced to [ъ] or [ь].
#pragma once

#include <cstddef>
#include <string>

namespace phonetize {

// Strong reduction turns a vowel into the reduced "ъ" (after a hard
// consonant) or "ь" (after a soft one); weak reduction only changes its quality.
enum class Reduction { weak, strong };

// Reduces the full vowel at `pos` of the framed word in place.  An unstressed
// "у" keeps its letter but gets one "*" appended at the very end of the
// buffer: the phrase rules rely on that second "*" behind the word.
void reduce_vowel(Reduction mode, std::string& word, std::size_t pos);

// Reduces every unstressed vowel of the first segment, by its distance from
// the first "+" and by what stands before it.  A word without "+" keeps its vowels.
void reduce_unstressed_vowels(std::string& word);

}  // namespace phonetize

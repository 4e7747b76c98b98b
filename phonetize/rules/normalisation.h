#pragma once

#include <string>
#include <string_view>

namespace phonetize {

// Rewrites the sentence text in place so that the word stage meets only
// lower-case Russian words: digit groups, "Бог", capitals, the signs "=" and
// "+", numbers read out as words and the loan phrases with "э".
void normalize_text(std::string& text);

// The steps of normalize_text, in the order it runs them.

// "помо+щн" is read "помо+шн"; the leading zeros of a digit run are cut off
// one by one ("007" becomes "0 0 7", a "0" right after a decimal comma
// stays); a hyphen between digits is a dash ("5-6" becomes "5 - 6").
void normalize_numerals(std::string& text);

// The "г" of "Бог" is a fricative: "х" at the end of the word, the voiced
// "h" before an ending ("Бога" gives "Боhа").
void pronounce_bog(std::string& text);

// A capital is lower-cased where it starts a word; in an abbreviation ("МГУ",
// "Т34", "А.С.") it is spelled out by its letter name.
void lower_or_spell_capitals(std::string& text);

// The name a capital is spelled out by ("М" is "э+м", "Й" is "и+ кра+ткое"),
// without the blank that follows it in the text; empty for a byte that is
// no capital of the Russian alphabet.
std::string_view letter_name(char capital);

// "=" reads " равно+", a "+" after a blank or a digit or before a digit
// " плю+с"; a "+" after a letter is a stress mark and stays.
void spell_signs(std::string& text);

// Every number, with its ending or its fraction, is replaced by its words.
void spell_numbers(std::string& text);

// The loan phrases "де-ю+ре", "но+та-бе+не", "дие+та", ... are read with
// "э" (a hard consonant before it), their hyphens as blanks.
void harden_loan_phrases(std::string& text);

}  // namespace phonetize

// A digit form read out as words.  The input's first byte chooses the mode
// (plain, feminine, or a denominator after a numerator's last digit); the
// rest is the text, which starts with a digit.
#include <algorithm>
#include <string>

#include "fuzz/fuzz_support.h"
#include "phonetize/rules/numerals.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  using phonetize::NumberMode;
  const unsigned selector = data[0];
  const NumberMode mode = selector % 3 == 0   ? NumberMode::plain()
                          : selector % 3 == 1 ? NumberMode::feminine()
                                              : NumberMode::denominator(static_cast<int>(selector / 3 % 10));
  std::string text(fuzz::as_text(data + 1, size - 1));
  if (!phonetize::is_digit(text.front())) return 0;
  const std::string before = text;
  std::string words;
  const std::size_t end = phonetize::expand_number(text, 0, words, mode);
  fuzz::check(end > 0 && end <= text.size(), "the form read is not empty and lies inside the text");
  fuzz::check(text.size() == before.size() || text.size() == before.size() + 1,
              "the text grows by at most the moved \".\"");
  fuzz::check(!words.empty(), "a number has words");
  // An ordinal ending is copied into the words, but it stops at a digit.
  fuzz::check(std::none_of(words.begin(), words.end(), phonetize::is_digit), "no digit is left in the words");
  return 0;
}

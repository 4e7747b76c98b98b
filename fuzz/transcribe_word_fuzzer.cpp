// One phonetic word through the word phonetics.  The input's first byte
// chooses the word-end marker an enclitic would have left; the rest is the
// word, without the bytes the word stage never hands on (blanks, ".",
// digits, capitals).
#include <array>
#include <string>

#include "common/cp1251.h"
#include "fuzz/fuzz_support.h"
#include "phonetize/rules/numerals.h"
#include "phonetize/rules/state.h"
#include "phonetize/rules/word_phonetics.h"

namespace {

using namespace cp1251::literals;

constexpr std::array<std::string_view, 5> kMarkers = {"*", "же*"_cp, "ли*"_cp, "бы*"_cp, "б*"_cp};

bool reaches_word_stage(char c) {
  const auto byte = static_cast<unsigned char>(c);
  const bool capital = (byte >= 0xC0 && byte <= 0xDF) || byte == 0xA8;
  return c != ' ' && c != '.' && !phonetize::is_digit(c) && !capital;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  phonetize::TranscriberState state;
  state.word_end_marker = kMarkers[data[0] % kMarkers.size()];
  std::string word;
  for (const char c : fuzz::as_text(data + 1, size - 1)) {
    if (reaches_word_stage(c)) word += c;
  }
  if (!word.empty() && word.front() == '*') return 0;  // a consumed slot
  phonetize::transcribe_word(word, state);
  fuzz::check(word.size() >= 2 && word.front() == '*' && word.find('*', 1) != std::string::npos,
              "the word comes back framed by \"*\"");
  fuzz::check(!state.word_end_marker.empty() && state.word_end_marker.back() == '*',
              "the word-end marker ends with \"*\"");
  return 0;
}

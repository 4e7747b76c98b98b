#include "phonetize/rules/word_phonetics.h"

#include <algorithm>
#include <array>
#include <span>

#include "phonetize/rules/clusters.h"
#include "phonetize/rules/loanwords.h"
#include "phonetize/rules/notation.h"
#include "phonetize/rules/reduction.h"
#include "phonetize/rules/voicing.h"

namespace phonetize {
namespace {

// Words whose "ого" keeps its "г": мно+го, немно+го, до+рого, стро+го.
constexpr std::array kOgoKeepsG = {"мно+го*"_cp, "до+рого*"_cp, "стро+го*"_cp};

// The "г" of an ending found at `at`: right after its first vowel, or after
// the stress mark that follows that vowel ("о+го*").
void read_g_as_v(std::string& word, std::size_t at) {
  word[word[at + 1] == '+' ? at + 2 : at + 1] = "в"_ch;
}

// The later of the last stressed and the last unstressed form of `ending`;
// if neither occurs, the same for `fallback`.
std::size_t find_ending(std::string_view word, std::string_view ending, std::string_view fallback) {
  const auto at = find_last_either(word, ending);
  return at != npos ? at : find_last_either(word, fallback);
}

}  // namespace

void check_word_end_marker(std::string_view word, TranscriberState& state) {
  if (!contains(word, state.word_end_marker)) state.word_end_marker = "*";
}

void rewrite_luchsh(std::string& word) {
  if (const auto at = find(word, "лу+чш"_cp); at != npos) word[at + 3] = "т"_ch;
}

void mark_loanword_e(std::string& word) {
  // The routine keeps no state and leaves the word untouched when it answers
  // no, so asking once per "е" of the word gives the answer of the first ask.
  if (contains(word, "е"_cp)) resolve_loanword_e(std::span(word).subspan(1));
}

void rewrite_genitive_endings(std::string& word) {
  // Every ending below, stressed or not, holds "го".
  if (!contains(word, "го"_cp)) return;
  if (const auto at = find_ending(word, "ого+*"_cp, "о+го*"_cp);
      at != npos && !std::any_of(kOgoKeepsG.begin(), kOgoKeepsG.end(),
                                 [&word](std::string_view keeper) { return ends_with(word, keeper); })) {
    read_g_as_v(word, at);
  }
  if (const auto at = find_ending(word, "его+*"_cp, "е+го*"_cp); at != npos) read_g_as_v(word, at);
  // сего+дня: "его" inside the word.
  if (contains(word, "сего+дн"_cp)) word[find_last_either(word, "его+"_cp) + 1] = "в"_ch;
}

bool rewrite_spelling(std::string& word, TranscriberState& state) {
  if (word.empty()) {
    word = "**";
    return false;
  }
  word.insert(word.begin(), '*');
  word += '*';
  check_word_end_marker(word, state);
  rewrite_luchsh(word);
  mark_loanword_e(word);
  rewrite_genitive_endings(word);
  simplify_consonant_clusters(word, state.word_end_marker);
  return true;
}

std::optional<IrregularSign> rewrite_softness(std::string& word) {
  if (auto sign = soften_before_soft_sign(word)) return sign;
  rewrite_soft_series_vowels(word);
  if (auto sign = rewrite_soft_sign_before_vowel(word)) return sign;
  if (auto sign = rewrite_hard_sign(word)) return sign;
  mark_always_soft_consonants(word);
  return std::nullopt;
}

void rewrite_assimilation(std::string& word, std::optional<IrregularSign> irregular_sign) {
  if (irregular_sign) {
    assimilate_voicing_from(word, *irregular_sign);
  } else {
    devoice_final_consonant(word);
    assimilate_voicing(word);
  }
  merge_long_soft_consonants(word);
  spread_softness_over_dentals(word);
  spread_softness_over_velars(word);
  mark_long_consonants(word);
}

void transcribe_word(std::string& word, TranscriberState& state) {
  if (!rewrite_spelling(word, state)) return;
  const auto irregular_sign = rewrite_softness(word);
  rewrite_assimilation(word, irregular_sign);
  reduce_unstressed_vowels(word);
}

}  // namespace phonetize

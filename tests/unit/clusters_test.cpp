#include "phonetize/rules/clusters.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/cp1251.h"
#include "phonetize/rules/state.h"
#include "phonetize/rules/word_phonetics.h"

namespace {

using namespace cp1251::literals;
using phonetize::rewrite_spelling;
using phonetize::TranscriberState;

std::string first_segment(const std::string& word) { return word.substr(1, word.find('*', 1) - 1); }

struct ClusterCase {
  std::string_view word;
  std::string_view expected;  // the first segment after the spelling rules
};

TEST(SimplifyConsonantClusters, RewritesTheFirstOccurrenceOfEachCluster) {
  const ClusterCase cases[] = {
      // Unpronounced middle consonants, with their exceptions.
      {"ме+стный"_cp, "ме+сный"_cp},
      {"по+здно"_cp, "по+зно"_cp},
      {"счастли+вый"_cp, "щасли+вый"_cp},
      {"истле+ть"_cp, "истле+ть"_cp},
      {"се+рдце"_cp, "се+рце"_cp},
      {"со+лнце"_cp, "со+нце"_cp},
      {"здра+вствуй"_cp, "здра+ствуй"_cp},
      {"чу+вство"_cp, "чу+ство"_cp},
      {"де+вственный"_cp, "де+вственный"_cp},
      // "г" before "к" and "ч".
      {"ле+гкий"_cp, "ле+хкий"_cp},
      {"мя+гче"_cp, "мя+хче"_cp},
      // "ч" read "ш" only in the listed words.
      {"что+"_cp, "што+"_cp},
      {"начто+"_cp, "нашто+"_cp},
      {"что+бы"_cp, "што+бы"_cp},
      {"ничто+"_cp, "ничто+"_cp},
      {"ску+чно"_cp, "ску+шно"_cp},
      {"коне+чно"_cp, "коне+шно"_cp},
      {"бесконе+чно"_cp, "бесконе+чно"_cp},
      // Affricates.
      {"отца+"_cp, "оцца+"_cp},
      {"отчёт"_cp, "оччёт"_cp},
      {"де+тский"_cp, "де+цкий"_cp},
      {"отсы+пать"_cp, "отсы+пать"_cp},
      {"пя+ться"_cp, "пя+ться"_cp},
      // Long hissing consonants.
      {"сча+стье"_cp, "ща+стье"_cp},
      {"мужчи+на"_cp, "мущи+на"_cp},
      {"сши+ть"_cp, "шши+ть"_cp},
      {"сжечь"_cp, "жжечь"_cp},
      {"исщипа+ть"_cp, "ищщипа+ть"_cp},
      // "стч": the affricate rule takes "тч" first, then "сч" is caught.
      {"хле+стче"_cp, "хле+щче"_cp},
      // Each cluster alone in its word, so that every rule is seen to run
      // (the step skips words without any of its clusters).
      {"се+рдчишко"_cp, "се+рчишко"_cp},
      {"подцепи+ть"_cp, "поццепи+ть"_cp},
      {"подчини+ть"_cp, "поччини+ть"_cp},
      {"городско+й"_cp, "гороцко+й"_cp},
      {"развозчи+к"_cp, "развощи+к"_cp},
      {"безжа+лый"_cp, "бежжа+лый"_cp},
      {"разши+ть"_cp, "рашши+ть"_cp},
      {"безщи+тный"_cp, "бещщи+тный"_cp},
      {"учи+лся"_cp, "учи+лся"_cp},
      // Each rule rewrites only the first occurrence.
      {"стнастна"_cp, "снастна"_cp},
      {"отца+отца+"_cp, "оцца+отца+"_cp},
  };
  for (const auto& [word, expected] : cases) {
    SCOPED_TRACE(std::string(word));
    TranscriberState state;
    std::string buffer(word);
    ASSERT_TRUE(rewrite_spelling(buffer, state));
    EXPECT_EQ(first_segment(buffer), expected);
  }
}

struct BufferCase {
  std::string_view word;
  std::string_view marker;    // word_end_marker as the word stage left it
  std::string_view expected;  // the whole buffer
};

TEST(SimplifyConsonantClusters, RemovingKeepsTheLengthAndTheReflexiveEndingClosesTheWord) {
  const BufferCase cases[] = {
      {"ме+стный"_cp, "*"_cp, "*ме+сный**"_cp},
      {"счастли+вый"_cp, "*"_cp, "*щасли+вый***"_cp},
      {"учи+тся"_cp, "*"_cp, "*учи+ца**"_cp},
      {"смея+ться"_cp, "*"_cp, "*смея+ца***"_cp},
      // A glued enclitic ends up behind the "*".
      {"учи+тсябы"_cp, "бы*"_cp, "*учи+ца*бы*"_cp},
      {"смея+тьсябы"_cp, "бы*"_cp, "*смея+ца**бы*"_cp},
      // "тся" not at the end of the word proper is left alone.
      {"тся+ча"_cp, "*"_cp, "*тся+ча*"_cp},
      {"учи+тсябы"_cp, "*"_cp, "*учи+тсябы*"_cp},
  };
  for (const auto& [word, marker, expected] : cases) {
    SCOPED_TRACE(std::string(word));
    TranscriberState state;
    state.word_end_marker = marker;
    std::string buffer(word);
    ASSERT_TRUE(rewrite_spelling(buffer, state));
    EXPECT_EQ(buffer, expected);
  }
}

}  // namespace

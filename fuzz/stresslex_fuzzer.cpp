// The stress dictionaries' readers, the merge and the stress guess on any
// bytes.  The first byte chooses the reader (the dictd articles or the voice
// lexicon); the rest is the file.  Every line of the lexicon written must be
// one lower-case Russian form with one "+" after a vowel, perhaps a tab and
// a count, the lines sorted and each once; a model learned from the forms must stress a vowel of any
// word it is given.
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "phonetize/rules/notation.h"
#include "phonetize/stress/guess.h"
#include "stresslex/festival_lexicon.h"
#include "stresslex/lexicon_builder.h"
#include "stresslex/mueller_dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view text = fuzz::as_text(data + 1, size - 1);
  stresslex::SourceForms source;
  source.path = "fuzz";
  if (data[0] % 2 == 0) {
    stresslex::read_mueller_text(text, source);
  } else {
    stresslex::read_festival_text(text, source);
  }
  source.finish();
  const stresslex::Lexicon lexicon = stresslex::merge_sources({&source});
  const std::string written = stresslex::lexicon_text(lexicon, encoding::Encoding::kCp1251);

  std::string previous;
  std::size_t start = 0;
  while (start < written.size()) {
    const std::size_t end = written.find('\n', start);
    fuzz::check(end != std::string::npos, "every line ends with a line feed");
    std::string line = written.substr(start, end - start);
    start = end + 1;
    // A form written with two stresses carries a count on each of its lines.
    if (const std::size_t tab = line.find('\t'); tab != std::string::npos) {
      const std::string count = line.substr(tab + 1);
      fuzz::check(!count.empty() && count.front() != '0' &&
                      count.find_first_not_of("0123456789") == std::string::npos,
                  "a count is a number from 1 on");
      line.resize(tab);
    }
    const std::size_t plus = line.find('+');
    fuzz::check(plus != std::string::npos && plus > 0 && line.find('+', plus + 1) == std::string::npos,
                "one stress mark a line");
    fuzz::check(phonetize::kVowelLetters.has(line[plus - 1]), "the mark follows a vowel");
    for (std::size_t i = 0; i < line.size(); ++i) {
      fuzz::check(i == plus || phonetize::kLowerCaseLetters.has(line[i]), "lower-case Russian letters only");
    }
    fuzz::check(previous < line, "sorted, each once");
    previous = line;
  }

  std::vector<phonetize::StressedWord> forms;
  for (const auto& form : lexicon.forms) forms.push_back({form.letters, form.stressed});
  const phonetize::StressGuessModel model(std::move(forms));
  for (const auto& form : lexicon.forms) {
    // The form with its last letter dropped: a word the model may not know.
    const std::string word = form.letters.substr(0, form.letters.size() - 1);
    const phonetize::StressGuess guess = model.guess(word);
    fuzz::check(guess.stressed == std::string::npos ? word.find_first_of(phonetize::kVowelLetters.letters()) ==
                                                          std::string::npos
                                                    : guess.stressed < word.size() &&
                                                          phonetize::kVowelLetters.has(word[guess.stressed]),
                "the guess stresses a vowel of the word");
  }
  return 0;
}

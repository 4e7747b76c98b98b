// The word lexicon of running text: every word the transcripts hold (the
// words of Transcription::words, as --words writes them, "+" included) with
// each pronunciation it takes, in the dictionary format of phonetize.
//
// A word's first pronunciation is the word alone, as the rules transcribe
// it (what phonetize --text of that word alone gives); then come the
// pronunciations it took inside the entries, each once, in the order they
// first came.  Inside an entry a word sounds as its neighbours make it: a
// final consonant voiced before a voiced one ("брат зайди": б р а+ д), a
// final vowel reduced before an unstressed syllable.  Its slice of the
// entry's phones is cut at the borders of the phonetic words
// (Transcription::phonetic_words), so that an aligner or a toolkit that
// takes alternative pronunciations finds each word as it was said.
//
// Clitic groups.  The rules join a preposition to the word after it ("в
// саду": ф с а+ д у) and a particle to the word before it ("сказа+л бы"), so
// that one phonetic word holds several words of the transcript.  Such a group
// is cut into its words where its phones line up with the words' phones
// alone, one for one: a vowel against a vowel, a consonant against the same
// consonant voiced, devoiced, softened or hardened ("ф" for "в"; "з" for
// "с" in "с бра+том"), the markers "1" and "2" with the word they follow.
// Then each word takes its piece: "в" gets "ф", "саду" gets "с а+ д у".  A
// group whose sounds merged across the border does not line up ("в ва+гоне"
// is в а+ г ъ н' э, one "в" for two; "из са+да" is и с а+ д а): it is kept
// whole, and its words keep only the pronunciations they have alone and in
// other entries.  Every word of a transcript always has its pronunciation
// alone, so a transcript can always be aligned word by word; the
// concatenated pieces of a cut group are exactly the group's phones.
//
// Words without a vowel.  The prepositions "в", "к", "с" and the particles
// "ж", "б", "ль" are words of the transcripts too.  Alone the text stage
// reads "в" as the letter's name and the rules give "ж" a vowel of its own,
// neither of which is how the word is said; their first pronunciation is the
// sound of their letters ("в"; "ль" is л'), as they are heard before a
// vowel, and the entries add what they became there ("ф", "в'", "ф'").
//
// The work is split as a run's is: on each worker a WordLexiconGatherer
// reads the transcriptions of a block (made with
// TranscriberOptions::phonetic_words) into WordPronunciations, transcribing
// each new word alone once; the thread that writes adds the blocks in order
// to the WordLexicon, which keeps each word once.  The lexicon is the same
// for any number of threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/encoding.h"
#include "common/phone_set.h"
#include "phonetize/transcriber.h"

namespace phonetize {

// How a word lexicon is written: the encoding of its file (its words, and
// its phones in the notation) and the spelling of its phones.
struct WordLexiconFormat {
  encoding::Encoding encoding = encoding::Encoding::kCp1251;
  phone_set::Spelling phones = phone_set::Spelling::kNotation;
};

// How the clitic groups of some entries were written.
struct CliticGroupCounts {
  std::uint64_t cut = 0;         // cut into the pieces of their words
  std::uint64_t kept_whole = 0;  // their phones did not line up with their words'

  void add(const CliticGroupCounts& other) {
    cut += other.cut;
    kept_whole += other.kept_whole;
  }
};

// The words of some entries, as a worker gathers them for the lexicon: for
// each word of each transcribed entry, in order, the word, its phones alone
// and its phones in the entry (none when the entry gives it no piece of its
// own), all in the lexicon's format.
class WordPronunciations {
 public:
  void clear();
  std::size_t size() const { return words_.size(); }
  // The n-th word, its phones alone, its phones in its entry (empty: none).
  std::string_view word(std::size_t n) const;
  std::string_view alone(std::size_t n) const;
  std::string_view in_context(std::size_t n) const;
  const CliticGroupCounts& groups() const { return groups_; }

 private:
  friend class WordLexiconGatherer;
  void add(std::string_view word, std::string_view alone, std::string_view in_context);

  struct Ends {
    std::size_t word = 0;
    std::size_t alone = 0;
    std::size_t in_context = 0;
  };
  std::string text_;  // the three texts of each word, one after another
  std::vector<Ends> words_;
  CliticGroupCounts groups_;
};

// Reads transcriptions into WordPronunciations; one per worker.
class WordLexiconGatherer {
 public:
  explicit WordLexiconGatherer(const WordLexiconFormat& format) : format_(format) {}

  // Adds the words of `t` to `out`: nothing unless it was transcribed.  `t`
  // is a transcription of running text with TranscriberOptions::phonetic_words;
  // `transcriber`, of the same options, reads each word alone the first time
  // this gatherer meets it (the words are kept by their Windows-1251 form).
  void add(const Transcription& t, Transcriber& transcriber, WordPronunciations& out);

 private:
  // A word alone: its phones in the notation, and their row in the
  // lexicon's format.
  struct Alone {
    std::vector<std::string> phones;
    std::string row;
  };
  const Alone& alone(const std::string& word, Transcriber& transcriber);
  // The row of phones in the notation ("ф с а+ "), in the lexicon's format.
  void append_row(std::string_view notation_row, std::string& out) const;

  WordLexiconFormat format_;
  std::unordered_map<std::string, Alone> alone_;
  Transcription scratch_;
  std::vector<std::string> words_;        // Windows-1251
  std::vector<std::string> in_context_;   // the rows of the words of one entry
  std::string text_;
};

// The lexicon: every word once, in the order of first appearance, with its
// pronunciations.
class WordLexicon {
 public:
  explicit WordLexicon(const WordLexiconFormat& format) : format_(format) {}

  void add(const WordPronunciations& block);

  // The lexicon in the dictionary format: one line per pronunciation
  // (Transcriber::append_dictionary_line's: the word HTK-escaped, a blank,
  // one or two tabs, the phones), the lines of a word together, and the
  // closing line kDictionaryEnd.
  std::string text() const;

  std::size_t words() const { return words_.size(); }
  std::size_t pronunciations() const { return pronunciations_; }
  const CliticGroupCounts& groups() const { return groups_; }
  // "PROGRAM: FILE: words: 12, pronunciations: 15, clitic groups: 3 (cut: 2,
  // kept whole: 1)", with a line feed.
  std::string summary(std::string_view program, std::string_view file) const;

 private:
  struct Word {
    std::string word;
    std::vector<std::string> rows;
  };
  void add_row(Word& word, std::string_view row);

  WordLexiconFormat format_;
  std::unordered_map<std::string, std::size_t> index_;
  std::vector<Word> words_;
  std::size_t pronunciations_ = 0;
  CliticGroupCounts groups_;
};

}  // namespace phonetize

/*
 * Writes the word lexicon of running text for Python and binds the function to the module's
 * Transcriber class. Entries pass through a pipeline in blocks: the reader fills a block, a worker
 * transcribes its lines and gathers their words into the same block, and the last stage adds those
 * words to one lexicon shared by the whole call. The lexicon stays in memory until the pipeline
 * returns; only then does its text go to the output file.
 */
#include "python/src/word_lexicon.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/output_file.h"
#include "common/temporary_files.h"
#include "phonetize/batch.h"
#include "phonetize/word_lexicon.h"
#include "python/src/batch.h"
#include "python/src/lexicon.h"
#include "python/src/text.h"
#include "python/src/transcriber.h"

namespace phonetize::python {
namespace {

// A block of entries and the words its worker gathered from them.
struct WordBlock {
  Block entries;
  // Cleared before each gathering, so that words left from an earlier use of the block are not
  // added again.
  WordPronunciations words;
};

// Transcribes the entries as running text on the worker threads and writes
// the word lexicon, as phonetize --text --word-lexicon does, to `path`
// (replaced only once every entry is transcribed).  The number of its words.
std::uint64_t write_word_lexicon(const PyTranscriber& self, py::handle entries, py::handle path,
                                 const std::string& encoding_name, py::handle threads) {
  check_entries(entries);
  // A copy: phonetic_words is switched on below for the workers of this call, and the
  // Transcriber's own options stay as they were.
  TranscriberOptions options = self.transcriber_options();
  // The words of a word lexicon are those running text is read into.
  if (!options.text) throw py::value_error("write_word_lexicon needs a Transcriber with text=True");
  const auto encoding = encoding_of(encoding_name);
  check_phones_encoding(encoding, options.phones);
  // Declared before the file that is built on it, so that it is destroyed after the file.
  TemporaryFiles temporaries;
  OutputFile file(temporaries);
  // Opened before any entry is transcribed, so that a path that cannot be opened fails at once and
  // not after a long run.
  if (!file.open(path_bytes(path))) raise_os_error(file.error(), path, "write");

  options.phonetic_words = true;
  const WordLexiconFormat format{encoding, options.phones};
  // The one count for the transcribers, the gatherers and the pipeline: a worker's number indexes
  // both vectors.
  const unsigned n = thread_count(threads, length_hint(entries));
  EntryReader reader(entries);
  std::vector<Transcriber> workers = make_workers(options, n);
  std::vector<WordLexiconGatherer> gatherers(n, WordLexiconGatherer(format));
  WordLexicon lexicon(format);
  OrderedPipeline<WordBlock> pipeline(n);
  run_released([&] {
    pipeline.run([&reader](WordBlock& block) { return reader.fill(block.entries); },
                 [](const WordBlock& block) { return is_empty_block(block.entries); },
                 [&workers, &gatherers](unsigned worker, WordBlock& block) {
                   prepare_block(block.entries, true);
                   block.words.clear();
                   for (std::size_t i = 0; i < block.entries.count; ++i) {
                     Item& item = block.entries.items[i];
                     workers[worker].transcribe(item.line, item.encoding(), item.result);
                     gatherers[worker].add(item.result, workers[worker], block.words);
                   }
                 },
                 [&lexicon](WordBlock& block) { lexicon.add(block.words); });
  });
  file.write(lexicon.text());
  // commit() is not reached when finish() fails, so an incomplete file does not take the place of
  // the one at `path`.
  if (!file.finish() || !file.commit()) raise_os_error(file.error(), path, "write");
  return lexicon.words();
}

}  // namespace

void add_word_lexicon(py::module_& module) {
  // reinterpret_borrow checks no type: the attribute must already be the class bound to
  // PyTranscriber. A missing attribute throws here.
  auto transcriber = py::reinterpret_borrow<py::class_<PyTranscriber>>(module.attr("Transcriber"));
  transcriber.def(
      "write_word_lexicon", &write_word_lexicon, py::arg("entries"), py::arg("path"), py::kw_only(),
      py::arg("encoding") = "cp1251", py::arg("threads") = py::none(),
      "write_word_lexicon(entries, path, *, encoding='cp1251', threads=None) -> int\n"
      "\n"
      "Reads the entries (str or bytes lines of running text; the Transcriber\n"
      "must have text=True, else ValueError) and writes to `path` the word\n"
      "lexicon phonetize --text --word-lexicon writes, byte for byte: every word\n"
      "of their words as a result's `words` holds it ('+' included), in the\n"
      "order of first appearance, one dictionary line per pronunciation: first\n"
      "the word alone, then each other pronunciation it took inside an entry\n"
      "(its slice of the entry's phones; a preposition or particle joined to\n"
      "its host gets its own piece where the phones line up with the words'\n"
      "own).  A word without a vowel ('в', 'с', 'к') is alone the sound of its\n"
      "letters.  Set-aside entries add nothing.  `encoding` is 'cp1251' or\n"
      "'utf-8', as for write_dictionary.  The file is replaced whole, and only\n"
      "when every entry has been read.  Returns the number of words.");
}

}  // namespace phonetize::python

// A whole dictionary file through lexprep's processing, read by the real
// InputFile.  The training files must read back, as HTK reads them, into one
// utterance per entry counted, each label a single item, the phones those
// that were counted.
#include <numeric>
#include <string>
#include <unordered_map>

#include "common/htk_names.h"
#include "common/input_file.h"
#include "common/text_sink.h"
#include "fuzz/fuzz_support.h"
#include "lexprep/lexprep.h"

namespace {

// A label line: one item, not a time, not the "." that ends a transcription.
std::string read_label(std::string_view line) {
  fuzz::check(line != ".", "a label is not the end mark");
  const auto items = fuzz::htk_items(line);
  fuzz::check(items.size() == 1, "a label line holds one item");
  fuzz::check(!htk::reads_as_number(items.front()), "a label does not read as a time");
  std::string name;
  htk::read_name(items.front(), name);
  fuzz::check(!name.empty(), "a label reads as a name");
  return name;
}

// Reads an MLF of label files named by `file_name(i)` and calls
// `take(i, label)` for each label; returns the number of label files.
template <typename FileName, typename Take>
long read_mlf(std::string_view mlf, FileName file_name, Take take) {
  const auto lines = fuzz::split_lines(mlf);
  fuzz::check(lines.size() >= 2 && lines.front() == "#!MLF!#" && lines.back().empty(),
              "an MLF starts with its header and ends with a line feed");
  long files = 0;
  std::size_t i = 1;
  while (i + 1 < lines.size()) {
    fuzz::check(lines[i] == file_name(files), "label files are numbered in order");
    ++i;
    for (; i + 1 < lines.size() && lines[i] != "."; ++i) take(files, read_label(lines[i]));
    fuzz::check(i + 1 < lines.size(), "every label file ends with \".\"");
    ++i;
    ++files;
  }
  return files;
}

std::string numbered(std::string_view prefix, long number, int width, std::string_view suffix) {
  std::string digits = std::to_string(number);
  if (digits.size() < static_cast<std::size_t>(width)) digits.insert(0, width - digits.size(), '0');
  return std::string(prefix) + digits + std::string(suffix);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::MemoryFile file;
  file.fill(fuzz::as_text(data, size));
  InputFile dictionary;
  fuzz::check(dictionary.open(file.path()), "the memory file opens");
  StringSink monophones, phone_mlf, word_mlf, grammar;
  lexprep::PhoneTable table;
  const long entries =
      lexprep::write_training_files(dictionary, {monophones, phone_mlf, word_mlf, grammar}, table, nullptr).entries;
  fuzz::check(!dictionary.failed(), "a memory file reads");

  std::unordered_map<std::string, long> phones;
  const long phone_files = read_mlf(
      phone_mlf.text(), [](long i) { return numbered("\"wavs/t", i, 4, ".lab\""); },
      [&](long, const std::string& label) { ++phones[label]; });
  fuzz::check(phone_files == entries, "one phone-level label file per entry");
  long words = 0;
  const long word_files = read_mlf(
      word_mlf.text(), [](long i) { return numbered("\"*/KelN2", i, 3, ".lab\""); },
      [&](long, const std::string&) { ++words; });
  fuzz::check(word_files == entries && words == entries, "one word label file of one word per entry");

  // Every label between the framing silences is a counted phone.
  const auto& names = table.names();
  const auto& counts = table.counts();
  const long counted = std::accumulate(counts.begin(), counts.end(), 0L);
  fuzz::check(phones["sil"] >= 2 * entries, "silence frames every utterance");
  phones["sil"] -= 2 * entries;
  long labelled = 0;
  for (const auto& [name, n] : phones) labelled += n;
  fuzz::check(labelled == counted, "the phone labels are the phones counted");
  for (std::size_t k = 0; k < names.size(); ++k) {
    fuzz::check(phones[names[k]] == counts[k], "each phone is labelled as often as it is counted");
  }

  // The monophone list: each phone once, as HTK reads a list, then "sil".
  const auto lines = fuzz::split_lines(monophones.text());
  fuzz::check(lines.size() == names.size() + 2 && lines[names.size()] == "sil" && lines.back().empty(),
              "the monophone list holds every phone once and then \"sil\"");
  std::string name;
  for (std::size_t k = 0; k < names.size(); ++k) {
    const auto items = fuzz::htk_items(lines[k]);
    fuzz::check(items.size() == 1, "a monophone line holds one item");
    htk::read_name(items.front(), name);
    fuzz::check(name == names[k], "a monophone reads back as the phone");
  }
  fuzz::check(grammar.text().starts_with("$wrd =\n") && grammar.text().ends_with(";\n( sil $wrd sil )\n"),
              "the grammar is a word loop");
  return 0;
}

#include "lexexport/lexexport.h"

#include <getopt.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "common/cli.h"
#include "common/encoding.h"
#include "common/input_file.h"
#include "common/line_reader.h"
#include "common/output_file.h"
#include "common/status.h"
#include "common/text_sink.h"
#include "lexexport/exporter.h"
#include "lexexport/options.h"

namespace lexexport {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kProgram = "lexexport";

// The files of the dictionary folder, lexicon first, then in the order of
// Exporter::phone_files().
constexpr std::array<std::string_view, 5> kKaldiFiles = {"lexicon.txt", "nonsilence_phones.txt", "silence_phones.txt",
                                                         "optional_silence.txt", "extra_questions.txt"};
// A recipe reads this one instead of lexicon.txt when it is there.
constexpr std::string_view kKaldiLexiconWithProbabilities = "lexiconp.txt";

void warn(std::string_view message) {
  const std::string line = std::string(kProgram) + ": " + std::string(message) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

int usage_error(std::string_view message) {
  cli::refuse(kProgram, message);
  return cli::bad_usage(kProgram);
}

// The folders a run made, removed again (when still empty) unless the run
// completes.
class MadeFolders {
 public:
  MadeFolders() = default;
  MadeFolders(const MadeFolders&) = delete;
  MadeFolders& operator=(const MadeFolders&) = delete;
  ~MadeFolders() {
    if (kept_) return;
    std::error_code ignored;
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) fs::remove(*it, ignored);
  }

  // Makes `folder` and the folders above it that are missing.  False when
  // that fails or a file of that name is in the way.
  bool make(const fs::path& folder) {
    std::vector<fs::path> missing;
    std::error_code error;
    for (fs::path at = folder; !at.empty(); at = at.parent_path()) {
      if (fs::exists(at, error)) {
        if (!fs::is_directory(at, error)) return false;
        break;
      }
      missing.push_back(at);
      if (at == at.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
      if (!fs::create_directory(*it, error) && error) return false;
      made_.push_back(*it);
    }
    return fs::is_directory(folder, error);
  }

  void keep() { kept_ = true; }

 private:
  std::vector<fs::path> made_;
  bool kept_ = false;
};

int cannot_write(const OutputFile& file) {
  return fail("Can't write file " + file.path() + "\n", kProgram, file.path(), file.error());
}

// Finishes every output, then commits them: all of them replace their
// targets, or none when one cannot be written.
int finish_and_commit(const std::vector<OutputFile*>& outputs, TemporaryFiles& temporaries) {
  for (OutputFile* file : outputs) {
    if (!file->finish()) return cannot_write(*file);
  }
  // A stop signal waits until they are all in place.
  const auto hold = temporaries.hold();
  for (OutputFile* file : outputs) {
    if (!file->commit()) return cannot_write(*file);
  }
  return kExitSuccess;
}

int write_phone_table_only(const std::string& path, TemporaryFiles& temporaries) {
  OutputFile table(temporaries);
  if (!table.open(path)) return fail("Can't open file " + path + "\n", kProgram, path, table.error());
  table.write(ascii_table());
  return finish_and_commit({&table}, temporaries);
}

}  // namespace

int run(int argc, char** argv, TemporaryFiles& temporaries) {
  Options options;
  if (const auto status = parse_options(argc, argv, options)) return *status;
  const std::vector<std::string> files(argv + optind, argv + argc);
  if (!options.target) {
    if (options.phone_table.empty()) return usage_error("choose a target: --kaldi, --mfa or --sphinx");
    if (!files.empty()) return usage_error("--phone-table without a target takes no other file");
    return write_phone_table_only(options.phone_table, temporaries);
  }
  const Settings& settings = options.settings;
  const Target target = settings.target;
  switch (target) {
    case Target::kKaldi:
      if (files.size() != 2) return usage_error("--kaldi takes DICTIONARY DIR");
      break;
    case Target::kMfa:
      if (files.size() != 2) return usage_error("--mfa takes DICTIONARY FILE");
      break;
    case Target::kSphinx:
      if (files.size() != 3) return usage_error("--sphinx takes DICTIONARY FILE.dic FILE.phone");
      break;
  }
  if (settings.blank_words && !holds_blank_words(target)) {
    warn("--blank-words: " + std::string(lexicon_name(target)) + " splits lines at white space; \"_\" is kept");
  }
  const std::string& dictionary_name = files[0];

  InputFile dictionary;
  if (!dictionary.open(dictionary_name)) {
    return fail("Can't open file " + dictionary_name + "\n", kProgram, dictionary_name, dictionary.error());
  }
  // Whole lines; one that is not UTF-8 is an entry refused like any other.
  LineReader::Settings reading;
  reading.encoding = settings.encoding;
  reading.check = LineReader::Check::kNone;
  reading.program = kProgram;
  reading.name = dictionary_name;
  reading.warn = [](const std::string& warning) { std::fputs(warning.c_str(), stderr); };
  LineReader lines(dictionary, std::move(reading));
  if (lines.utf16() != encoding::Utf16::kNo) {
    return cli::refuse(kProgram, encoding::utf16_refusal(dictionary_name, lines.utf16()));
  }

  MadeFolders folders;
  std::vector<std::string> paths;
  if (target == Target::kKaldi) {
    const fs::path folder = files[1];
    if (!folders.make(folder)) return fail("Can't create folder " + files[1] + "\n");
    for (const auto name : kKaldiFiles) paths.push_back((folder / name).string());
    std::error_code error;
    if (fs::exists(folder / kKaldiLexiconWithProbabilities, error)) {
      warn((folder / kKaldiLexiconWithProbabilities).string() +
           " is there too; recipes read it instead of lexicon.txt, so remove it or make it anew");
    }
  } else {
    paths.assign(files.begin() + 1, files.end());
  }
  if (!options.phone_table.empty()) paths.push_back(options.phone_table);

  std::vector<std::unique_ptr<OutputFile>> outputs;
  std::vector<OutputFile*> all;
  for (const auto& path : paths) {
    outputs.push_back(std::make_unique<OutputFile>(temporaries));
    if (!outputs.back()->open(path)) {
      return fail("Can't open file " + path + "\n", kProgram, path, outputs.back()->error());
    }
    all.push_back(outputs.back().get());
  }

  FileSink lexicon(*outputs[0]);
  Exporter exporter(settings, lexicon, [&](std::uint64_t line, std::string_view reason) {
    warn(dictionary_name + ", line " + std::to_string(line) + ": " + std::string(reason));
  });
  if (!read_dictionary(lines, exporter)) {
    return fail("Can't read file " + dictionary_name + "\n", kProgram, dictionary_name, dictionary.error());
  }
  const auto phone_files = exporter.phone_files();
  for (std::size_t i = 0; i < phone_files.size(); ++i) outputs[i + 1]->write(phone_files[i]);
  if (!options.phone_table.empty()) outputs.back()->write(ascii_table());
  if (const int status = finish_and_commit(all, temporaries); status != kExitSuccess) return status;
  folders.keep();

  const Counts& counts = exporter.counts();
  warn(std::to_string(counts.entries) + " entries, " + std::to_string(counts.written) + " lexicon lines, " +
       std::to_string(counts.repeated) + " repeated pronunciations left out, " + std::to_string(counts.refused) +
       " entries refused");
  return kExitSuccess;
}

}  // namespace lexexport

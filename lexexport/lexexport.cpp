/*
 * Runs one export: it turns a pronunciation dictionary into the lexicon files of the chosen
 * toolkit, or passes control to run_transcripts() or the phone table writer when the options ask
 * for those. The option checks and the file count come first, then the dictionary, the output
 * folder and all outputs are opened before read_dictionary() starts. The exporter writes the
 * lexicon through a sink during that pass, and the phone lists follow it because they depend on
 * the phones used. Nothing is put in place before the common commit at the end, and a return
 * before it leaves the made folders to their destructor.
 */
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
#include "lexexport/made_folders.h"
#include "lexexport/options.h"
#include "lexexport/transcript_run.h"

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

int write_phone_table_only(const std::string& path, phone_set::Spelling spelling, TemporaryFiles& temporaries) {
  OutputFile table(temporaries);
  if (!table.open(path)) return cli::cannot_open(kProgram, table);
  table.write(phone_table(spelling));
  if (!table.commit()) return cli::cannot_write(kProgram, table);
  return kExitSuccess;
}

}  // namespace

int run(int argc, char** argv, TemporaryFiles& temporaries) {
  Options options;
  if (const auto status = parse_options(argc, argv, options)) return *status;
  // parse_options() has left optind at the first file argument: for "lexexport --mfa a.dict
  // out.txt" it is 2, and files holds a.dict and out.txt.
  const std::vector<std::string> files(argv + optind, argv + argc);
  if (options.transcripts) {
    const TranscriptTarget target = *options.transcripts;
    if (files.size() != 3) {
      return cli::usage_error(kProgram, std::string(option_name(target)) +
                                            (target == TranscriptTarget::kLab ? " takes WORDS NAMES DIR"
                                                                              : " takes WORDS NAMES FILE"));
    }
    return run_transcripts(target, options.settings, files, temporaries);
  }
  // Transcripts have returned above, so with no target the phone table is the only work left to
  // ask for.
  if (!options.target) {
    if (options.phone_table.empty()) return cli::usage_error(kProgram, "choose a target: --kaldi, --mfa or --sphinx");
    if (!files.empty()) return cli::usage_error(kProgram, "--phone-table without a target takes no other file");
    return write_phone_table_only(options.phone_table, options.settings.spelling, temporaries);
  }
  const Settings& settings = options.settings;
  const Target target = settings.target;
  // The counts must be exact, since files[0], files[1] and the rest are used below with no further
  // check.
  switch (target) {
    case Target::kKaldi:
      if (files.size() != 2) return cli::usage_error(kProgram, "--kaldi takes DICTIONARY DIR");
      break;
    case Target::kMfa:
      if (files.size() != 2) return cli::usage_error(kProgram, "--mfa takes DICTIONARY FILE");
      break;
    case Target::kSphinx:
      if (files.size() != 3) return cli::usage_error(kProgram, "--sphinx takes DICTIONARY FILE.dic FILE.phone");
      break;
  }
  // Only a warning: the export goes on.
  if (settings.blank_words && !holds_blank_words(target)) {
    cli::warn(kProgram,
              "--blank-words: " + std::string(lexicon_name(target)) + " splits lines at white space; \"_\" is kept");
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

  // Declared before the outputs and so destroyed after them: a failed run drops its temporary
  // files first, and a folder can be removed only once it is empty.
  MadeFolders folders;
  std::vector<std::string> paths;
  if (target == Target::kKaldi) {
    const fs::path folder = files[1];
    if (const int error = folders.make(folder); error != 0) {
      return fail("Can't create folder " + files[1] + "\n", kProgram, files[1], error);
    }
    for (const auto name : kKaldiFiles) paths.push_back((folder / name).string());
    // The error_code overload does not throw; a failed lookup counts as "not there" and costs only
    // the warning.
    std::error_code error;
    if (fs::exists(folder / kKaldiLexiconWithProbabilities, error)) {
      cli::warn(kProgram, (folder / kKaldiLexiconWithProbabilities).string() +
                              " is there too; recipes read it instead of lexicon.txt, so remove it or make it anew");
    }
  } else {
    paths.assign(files.begin() + 1, files.end());
  }
  // Kept last whatever the target, so that outputs.back() is the phone table below.
  if (!options.phone_table.empty()) paths.push_back(options.phone_table);

  // Held by pointer so that each OutputFile keeps its address while the vector grows; the set and
  // the lexicon sink work on these same objects.
  std::vector<std::unique_ptr<OutputFile>> outputs;
  OutputSet all(temporaries);
  for (const auto& path : paths) {
    outputs.push_back(std::make_unique<OutputFile>(temporaries));
    if (!outputs.back()->open(path)) return cli::cannot_open(kProgram, *outputs.back());
    all.add(*outputs.back());
  }

  // The first path is the lexicon for every target: lexicon.txt in the folder, or files[1].
  FileSink lexicon(*outputs[0]);
  Exporter exporter(settings, lexicon, [&](std::uint64_t line, std::string_view reason) {
    cli::warn(kProgram, dictionary_name + ", line " + std::to_string(line) + ": " + std::string(reason));
  });
  if (!read_dictionary(lines, exporter)) {
    return fail("Can't read file " + dictionary_name + "\n", kProgram, dictionary_name, dictionary.error());
  }
  const Counts& counts = exporter.counts();
  const std::string summary = std::to_string(counts.entries) + " entries, " + std::to_string(counts.written) +
                              " lexicon lines, " + std::to_string(counts.repeated) +
                              " repeated pronunciations left out, " + std::to_string(counts.refused) +
                              " entries refused";
  // A lexicon of none of its entries is no export: the wrong file, or the
  // wrong encoding or options.
  if (counts.entries > 0 && counts.refused == counts.entries) {
    // Three entries with three refused end here, before any commit; three with two refused go on,
    // and so does an empty dictionary, which has no entries to refuse.
    cli::warn(kProgram, summary);
    return cli::refuse(kProgram, dictionary_name + ": every entry was refused; the outputs are left as they were");
  }
  const auto phone_files = exporter.phone_files();
  // Shifted by one because outputs[0] is the lexicon: for Kaldi, phone_files[0] goes to
  // outputs[1], nonsilence_phones.txt. The order of paths must therefore match that of
  // phone_files().
  for (std::size_t i = 0; i < phone_files.size(); ++i) outputs[i + 1]->write(phone_files[i]);
  if (!options.phone_table.empty()) outputs.back()->write(phone_table(settings.spelling));
  if (const OutputFile* failed = all.commit_all()) return cli::cannot_write(kProgram, *failed);
  // Only after the commit has succeeded; on the return above, the destructor still removes the
  // folders that are empty.
  folders.keep();

  cli::warn(kProgram, summary);
  return kExitSuccess;
}

}  // namespace lexexport

#include "lexexport/transcript_run.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "common/cli.h"
#include "common/encoding.h"
#include "common/input_file.h"
#include "common/line_reader.h"
#include "common/output_file.h"
#include "common/status.h"
#include "lexexport/made_folders.h"

namespace lexexport {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kProgram = "lexexport";

// A file read whole into its lines, in UTF-8; or the exit status of a file
// that cannot be read.
std::optional<int> read_lines(const std::string& path, encoding::Encoding encoding, NamedLines& out) {
  out.file = path;
  InputFile file;
  if (!file.open(path)) return fail("Can't open file " + path + "\n", kProgram, path, file.error());
  LineReader::Settings reading;
  reading.encoding = encoding;
  reading.check = LineReader::Check::kEveryLine;
  reading.program = kProgram;
  reading.name = path;
  reading.warn = [](const std::string& warning) { std::fputs(warning.c_str(), stderr); };
  LineReader lines(file, std::move(reading));
  if (lines.utf16() != encoding::Utf16::kNo) return cli::refuse(kProgram, encoding::utf16_refusal(path, lines.utf16()));
  std::string line;
  while (lines.read(line)) {
    if (!line.empty() && line.back() == '\n') line.pop_back();
    out.lines.push_back(encoding == encoding::Encoding::kUtf8 ? std::move(line) : encoding::utf8_of_cp1251(line));
  }
  if (lines.failed()) return fail("Can't read file " + path + "\n", kProgram, path, lines.error());
  if (const auto bad = lines.bad_utf8_line()) return fail("Bad UTF-8 in " + path + ", line " + std::to_string(*bad) + "\n");
  return std::nullopt;
}

// The first name that the target cannot take, as a message.
std::optional<std::string> name_problem(TranscriptTarget target, const Transcripts& paired,
                                        const std::vector<std::string>& files) {
  const bool lab = target == TranscriptTarget::kLab;
  const std::string where = lab ? "a file below " + files[2] : "a name of Kaldi's text file";
  for (const auto& transcript : paired.transcripts) {
    if (auto problem = lab ? lab_name_problem(transcript.name) : kaldi_name_problem(transcript.name)) {
      return files[1] + ", line " + std::to_string(transcript.line) + ": the name " + transcript.name +
             " cannot be " + where + ": " + *problem;
    }
  }
  return std::nullopt;
}

// The aligner's tokenizer parts words at "+"; say so when a .lab file holds one.
void warn_of_stress_marks(const Transcripts& paired) {
  for (const auto& transcript : paired.transcripts) {
    if (transcript.words.find('+') != std::string::npos) {
      cli::warn(kProgram,
                "the words hold the stress mark \"+\", at which the aligner parts words: for the aligner give "
                "--plain-words here and with --mfa");
      return;
    }
  }
}

int write_kaldi_text(const Transcripts& paired, const std::string& path, TemporaryFiles& temporaries) {
  OutputFile text(temporaries);
  if (!text.open(path)) return cli::cannot_open(kProgram, text);
  text.write(kaldi_text(paired.transcripts));
  if (!text.commit()) return cli::cannot_write(kProgram, text);
  return kExitSuccess;
}

// Every .lab file is written to a temporary file and closed at once (a
// corpus has more recordings than a process may hold files open); all are
// put in place together at the end.
int write_lab_files(const Transcripts& paired, const std::string& dir, TemporaryFiles& temporaries) {
  MadeFolders folders;
  const fs::path root = dir;
  // Declared after the folders, so that a failed run removes its temporary
  // files first and then the folders it made, empty again.
  std::vector<std::unique_ptr<OutputFile>> outputs;
  outputs.reserve(paired.transcripts.size());
  OutputSet all(temporaries);
  fs::path made;  // the last folder made: names of one speaker come together
  for (const auto& transcript : paired.transcripts) {
    const fs::path path = root / lab_path(transcript.name);
    if (const fs::path folder = path.parent_path(); folder != made) {
      if (const int error = folders.make(folder); error != 0) {
        return fail("Can't create folder " + folder.string() + "\n", kProgram, folder.string(), error);
      }
      made = folder;
    }
    outputs.push_back(std::make_unique<OutputFile>(temporaries));
    OutputFile& file = *outputs.back();
    if (!file.open(path.string())) return cli::cannot_open(kProgram, file);
    file.write(lab_text(transcript));
    if (!file.finish()) return cli::cannot_write(kProgram, file);
    all.add(file);
  }
  if (const OutputFile* failed = all.commit_all()) return cli::cannot_write(kProgram, *failed);
  folders.keep();
  return kExitSuccess;
}

}  // namespace

int run_transcripts(TranscriptTarget target, const Settings& settings, const std::vector<std::string>& files,
                    TemporaryFiles& temporaries) {
  TranscriptSettings words;
  words.plain_words = settings.plain_words;
  words.blank_words = settings.blank_words;
  if (words.blank_words && target == TranscriptTarget::kKaldiText) {
    cli::warn(kProgram, "--blank-words: Kaldi's text file splits lines at white space; \"_\" is kept");
    words.blank_words = false;
  }
  NamedLines word_lines, name_lines;
  if (const auto status = read_lines(files[0], settings.encoding, word_lines)) return *status;
  if (const auto status = read_lines(files[1], settings.encoding, name_lines)) return *status;
  const Transcripts paired = pair_transcripts(word_lines, name_lines, words);
  if (!paired.error.empty()) return cli::refuse(kProgram, paired.error);
  if (paired.transcripts.empty()) return cli::refuse(kProgram, files[1] + " names no recording");
  if (auto problem = name_problem(target, paired, files)) return cli::refuse(kProgram, *problem);

  const int status = target == TranscriptTarget::kLab ? write_lab_files(paired, files[2], temporaries)
                                                      : write_kaldi_text(paired, files[2], temporaries);
  if (status != kExitSuccess) return status;
  if (target == TranscriptTarget::kLab && !words.plain_words) warn_of_stress_marks(paired);
  cli::warn(kProgram, files[0] + ": " + std::to_string(paired.transcripts.size()) + " transcripts, " +
                          std::to_string(paired.set_aside) + " set-aside entries skipped");
  return kExitSuccess;
}

}  // namespace lexexport

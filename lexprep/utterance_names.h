// The names of the utterances, one a line, in the order of the dictionary's
// entries (as phonetize --ids writes them): utterance n of both Master Label
// Files is the label file of line n, "*/NAME.lab", which HTK matches to the
// feature file NAME in any directory, or "**/DIR/NAME.lab" for a name with
// folders, which it matches to DIR/NAME below any directory (see
// htk::label_file_pattern).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

class InputFile;

namespace lexprep {

class UtteranceNames {
 public:
  // Reads from `file`, named `file_name` in messages.
  UtteranceNames(InputFile& file, std::string file_name) : file_(file), file_name_(std::move(file_name)) {}

  // Appends the label file line of the next utterance, the pattern in double
  // quotes (HTK-escaped) and a line feed, and returns the name.  Returns
  // nothing and appends nothing when no name is left or after a bad one
  // (empty, or given before; error() says which); the run is failing then
  // and what the caller writes instead does not matter.
  const std::string* next(std::string& out);

  // After the dictionary's last entry: reads the names left over.  False
  // when a name was bad or the names and the entries do not pair off one to
  // one; error() says why.  A read error shows in the file's failed().
  // The entries are named in the message as `one`, `many` and `where`
  // say ("the 2 entries of the dictionary").
  bool finish(std::uint64_t entries, std::string_view one = "entry", std::string_view many = "entries",
              std::string_view where = "of the dictionary");

  const std::string& file_name() const { return file_name_; }

  // Empty, or what went wrong first.
  const std::string& error() const { return error_; }

 private:
  bool read(std::string& name);

  InputFile& file_;
  const std::string file_name_;
  std::string name_;
  std::unordered_set<std::string> seen_;
  std::uint64_t lines_ = 0;  // the lines read so far
  std::uint64_t names_ = 0;  // the names among them
  bool exhausted_ = false;
  std::string error_;
};

}  // namespace lexprep

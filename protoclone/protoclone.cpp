#include "protoclone/protoclone.h"

#include <getopt.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/cli.h"
#include "common/encoding.h"
#include "common/htk_names.h"
#include "common/input_file.h"
#include "common/line_reader.h"
#include "common/output_file.h"
#include "common/status.h"
#include "protoclone/options.h"

namespace protoclone {
namespace {

constexpr std::string_view kProgram = "protoclone";

// Prototype lines are read whole, however long.
constexpr std::size_t kWholeLine = std::string::npos;

// An input in UTF-16 is refused before anything is written: read as bytes,
// its keywords and phone names would be cut at every NUL.  The refusal is
// a failure message like the others, on standard output.
std::optional<int> refuse_utf16(InputFile& file, const std::string& name) {
  const auto utf16 = opening_utf16(file);
  if (utf16 == encoding::Utf16::kNo) return std::nullopt;
  return fail(encoding::utf16_refusal(name, utf16) + "\n");
}

}  // namespace

namespace {

// What each of the prototype's first twelve lines must open with ("" for a
// line taken as it is), and whether anything but blanks may follow.
struct LineStart {
  std::string_view keyword;
  bool alone = false;
};
constexpr std::array<LineStart, 12> kPrototypeLayout = {{
    {},  // lines 1 to 3: the global options
    {},
    {},
    {"~h"},  // the model's name line
    {"<BEGINHMM>", true},
    {"<NUMSTATES>"},
    {"<STATE>"},
    {"<MEAN>"},  // lines 8 to 12: one state's output distribution
    {},
    {"<VARIANCE>"},
    {},
    {"<GCONST>"},
}};

constexpr char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// HTK reads the keywords between angle brackets in any case of letters; the
// macro type after "~" is a letter of its own.
bool opens_with(std::string_view text, std::string_view keyword) {
  if (text.size() < keyword.size()) return false;
  if (!keyword.starts_with('<')) return text.starts_with(keyword);
  for (std::size_t i = 0; i < keyword.size(); ++i) {
    if (ascii_upper(text[i]) != keyword[i]) return false;
  }
  return true;
}

bool holds(std::string_view text, const LineStart& start) {
  if (!opens_with(text, start.keyword)) return false;
  if (!start.alone) return true;
  return text.substr(start.keyword.size()).find_first_not_of(" \t") == std::string_view::npos;
}

std::string_view without_line_feed(std::string_view line) {
  if (line.ends_with('\n')) line.remove_suffix(1);
  return line;
}

}  // namespace

bool read_prototype(InputFile& file, Prototype& prototype, LineFault& fault) {
  std::vector<std::string> lines(kPrototypeLayout.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!file.read_line(lines[i], kWholeLine)) {
      fault = {};
      return false;
    }
    const std::string_view text = without_line_feed(lines[i]);
    if (!holds(text, kPrototypeLayout[i])) {
      fault = {static_cast<std::uint64_t>(i + 1), std::string(text), {}};
      return false;
    }
  }
  prototype.header = lines[0] + lines[1] + lines[2];
  prototype.model_key = lines[3].substr(0, 2);
  prototype.begin_hmm = lines[4];
  prototype.num_states = lines[5].substr(0, 11);
  prototype.state_key = lines[6].substr(0, 7);
  for (std::size_t i = 7; i < 12; ++i) prototype.state_body += lines[i];
  return true;
}

namespace {

// A whole number from 1 to kMaxEmittingStates.
bool parse_state_count(std::string_view text, int& count) {
  if (text.empty()) return false;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    if (value > kMaxEmittingStates) return false;
  }
  if (value < 1) return false;
  count = static_cast<int>(value);
  return true;
}

constexpr bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

bool read_monophone_list(InputFile& file, std::vector<Monophone>& list, LineFault& fault) {
  std::string line;
  std::uint64_t line_number = 0;
  std::uint64_t name_line = 0;
  bool have_name = false;
  Monophone pending;
  std::string written_name;  // the name as the list has it, for the message
  std::unordered_map<std::string, std::uint64_t> listed;  // each name read, with the line of its pair
  while (file.read_line(line, kWholeLine)) {
    ++line_number;
    const std::string_view text = line;
    std::size_t i = 0;
    while (i < text.size()) {
      while (i < text.size() && is_space(text[i])) ++i;
      const std::size_t start = i;
      while (i < text.size() && !is_space(text[i])) ++i;
      if (i == start) break;
      const std::string_view item = text.substr(start, i - start);
      if (!have_name) {
        htk::read_name(item, pending.name);
        if (pending.name.empty()) {
          fault = {line_number, std::string(item), {}};
          return false;
        }
        written_name = item;
        name_line = line_number;
        have_name = true;
        continue;
      }
      if (!parse_state_count(item, pending.states)) {
        fault = {line_number, std::string(item), {}};
        return false;
      }
      if (const auto [first, added] = listed.try_emplace(pending.name, name_line); !added) {
        fault = {name_line, written_name, "listed before, on line " + std::to_string(first->second)};
        return false;
      }
      list.push_back(std::move(pending));
      pending = {};
      have_name = false;
    }
  }
  if (have_name && !file.failed()) {
    fault = {name_line, written_name, {}};
    return false;
  }
  return true;
}

namespace {

// "%14.6e" of the four probabilities of the transition matrix.
constexpr std::string_view kZero = "  0.000000e+00";
constexpr std::string_view kOne = "  1.000000e+00";
constexpr std::string_view kStay = "  6.000000e-01";
constexpr std::string_view kMoveOn = "  4.000000e-01";

// One left-to-right model: entry state 1, emitting states 2 to n+1, each a
// copy of the prototype's state, and exit state n+2.
void write_model(const Prototype& prototype, const Monophone& phone, TextSink& out) {
  // Counted wide, so that no count a caller passes overflows a loop bound.
  const long long states = phone.states + 2LL;
  std::string text = prototype.model_key + " ";
  htk::append_in_double_quotes(text, phone.name);
  text += '\n';
  text += prototype.begin_hmm;
  text += prototype.num_states + " " + std::to_string(states) + "\n";
  out.write(text);
  for (long long k = 2; k < states; ++k) {
    out.write(prototype.state_key + " " + std::to_string(k) + "\n");
    out.write(prototype.state_body);
  }
  out.write("<TRANSP> " + std::to_string(states) + "\n");
  for (long long row = 1; row <= states; ++row) {
    for (long long column = 1; column <= states; ++column) {
      std::string_view value = kZero;
      if (row == 1 && column == 2) value = kOne;
      if (row >= 2 && row < states && column == row) value = kStay;
      if (row >= 2 && row < states && column == row + 1) value = kMoveOn;
      out.write(value);
    }
    out.write("\n");
  }
  out.write("<ENDHMM>\n");
}

}  // namespace

void write_models(const Prototype& prototype, const std::vector<Monophone>& list, TextSink& out) {
  out.write(prototype.header);
  for (const auto& phone : list) write_model(prototype, phone, out);
}

int run(int argc, char** argv, TemporaryFiles& temporaries) {
  Options options;
  if (const auto status = parse_options(argc, argv, options)) return *status;
  argc -= optind - 1;
  argv += optind - 1;
  if (argc < 4) {
    fail("protoclone hmmdefs monophones hmm0\n");
    return cli::bad_usage(kProgram);
  }
  const std::string prototype_name = argv[1];
  const std::string list_name = argv[2];
  const std::string output_name = argv[3];

  InputFile prototype_file;
  if (!prototype_file.open(prototype_name)) {
    return fail("Can't open file " + prototype_name + "\n", kProgram, prototype_name, prototype_file.error());
  }
  if (const auto status = refuse_utf16(prototype_file, prototype_name)) return *status;
  InputFile list_file;
  if (!list_file.open(list_name)) {
    return fail("Can't open file " + list_name + "\n", kProgram, list_name, list_file.error());
  }
  if (const auto status = refuse_utf16(list_file, list_name)) return *status;
  OutputFile output(temporaries);
  if (!output.open(output_name)) return cli::cannot_open(kProgram, output);

  Prototype prototype;
  LineFault fault;
  const bool complete = read_prototype(prototype_file, prototype, fault);
  if (prototype_file.failed()) {
    return fail("Can't read file " + prototype_name + "\n", kProgram, prototype_name, prototype_file.error());
  }
  if (!complete && fault.line == 0) return fail("Bad prototype " + prototype_name + ": fewer than 12 lines\n");
  if (!complete) {
    return fail("Bad prototype " + prototype_name + ", line " + std::to_string(fault.line) + ": " + fault.text +
                "\n");
  }

  std::vector<Monophone> list;
  const bool valid = read_monophone_list(list_file, list, fault);
  if (list_file.failed()) {
    return fail("Can't read file " + list_name + "\n", kProgram, list_name, list_file.error());
  }
  if (!valid) {
    const std::string why = fault.why.empty() ? "" : " (" + fault.why + ")";
    return fail("Bad monophone list " + list_name + ", line " + std::to_string(fault.line) + ": " + fault.text +
                why + "\n");
  }
  // Hidden Markov model definitions of no model would only fail later, in
  // the first tool that reads them.
  if (list.empty()) return fail("Bad monophone list " + list_name + ": no phone in it\n");

  FileSink sink(output);
  write_models(prototype, list, sink);
  if (!output.commit()) return cli::cannot_write(kProgram, output);
  return kExitSuccess;
}

}  // namespace protoclone

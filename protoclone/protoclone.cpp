#include "protoclone/protoclone.h"

#include <getopt.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/htk_names.h"
#include "common/input_file.h"
#include "common/output_file.h"
#include "common/status.h"
#include "protoclone/options.h"

namespace protoclone {
namespace {

constexpr std::string_view kProgram = "protoclone";

// Prototype lines are read whole, however long.
constexpr std::size_t kWholeLine = std::string::npos;

}  // namespace

bool read_prototype(InputFile& file, Prototype& prototype) {
  std::vector<std::string> lines(12);
  for (auto& line : lines) {
    if (!file.read_line(line, kWholeLine)) return false;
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

// A whole number from 1 up, small enough that the model's state count
// (two more) is still an int.
bool parse_state_count(std::string_view text, int& count) {
  if (text.empty()) return false;
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    if (value > INT_MAX - 2) return false;
  }
  if (value < 1) return false;
  count = static_cast<int>(value);
  return true;
}

constexpr bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

bool read_monophone_list(InputFile& file, std::vector<Monophone>& list, ListFault& fault) {
  std::string line;
  std::uint64_t line_number = 0;
  std::uint64_t name_line = 0;
  bool have_name = false;
  Monophone pending;
  std::string written_name;  // the name as the list has it, for the message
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
          fault = {line_number, std::string(item)};
          return false;
        }
        written_name = item;
        name_line = line_number;
        have_name = true;
        continue;
      }
      if (!parse_state_count(item, pending.states)) {
        fault = {line_number, std::string(item)};
        return false;
      }
      list.push_back(std::move(pending));
      pending = {};
      have_name = false;
    }
  }
  if (have_name && !file.failed()) {
    fault = {name_line, written_name};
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
  const int states = phone.states + 2;
  std::string text = prototype.model_key + " ";
  htk::append_in_double_quotes(text, phone.name);
  text += '\n';
  text += prototype.begin_hmm;
  text += prototype.num_states + " " + std::to_string(states) + "\n";
  out.write(text);
  for (int k = 2; k <= phone.states + 1; ++k) {
    out.write(prototype.state_key + " " + std::to_string(k) + "\n");
    out.write(prototype.state_body);
  }
  out.write("<TRANSP> " + std::to_string(states) + "\n");
  for (int row = 1; row <= states; ++row) {
    for (int column = 1; column <= states; ++column) {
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
  if (argc < 4) return fail("protoclone hmmdefs monophones hmm0\n");
  const std::string prototype_name = argv[1];
  const std::string list_name = argv[2];
  const std::string output_name = argv[3];

  InputFile prototype_file;
  if (!prototype_file.open(prototype_name)) {
    return fail("Can't open file " + prototype_name + "\n", kProgram, prototype_name, prototype_file.error());
  }
  InputFile list_file;
  if (!list_file.open(list_name)) {
    return fail("Can't open file " + list_name + "\n", kProgram, list_name, list_file.error());
  }
  OutputFile output(temporaries);
  if (!output.open(output_name)) {
    return fail("Can't open file " + output_name + "\n", kProgram, output_name, output.error());
  }

  Prototype prototype;
  const bool complete = read_prototype(prototype_file, prototype);
  if (prototype_file.failed()) {
    return fail("Can't read file " + prototype_name + "\n", kProgram, prototype_name, prototype_file.error());
  }
  if (!complete) return fail("Bad prototype " + prototype_name + ": fewer than 12 lines\n");

  std::vector<Monophone> list;
  ListFault fault;
  const bool valid = read_monophone_list(list_file, list, fault);
  if (list_file.failed()) {
    return fail("Can't read file " + list_name + "\n", kProgram, list_name, list_file.error());
  }
  if (!valid) {
    return fail("Bad monophone list " + list_name + ", line " + std::to_string(fault.line) + ": " +
                fault.text + "\n");
  }

  FileSink sink(output);
  write_models(prototype, list, sink);
  if (!output.commit()) {
    return fail("Can't write file " + output_name + "\n", kProgram, output_name, output.error());
  }
  return kExitSuccess;
}

}  // namespace protoclone

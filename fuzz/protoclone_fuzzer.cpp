// A prototype and a monophone list through protoclone's readers, read by the
// real InputFile: the input up to its first form feed is the prototype, the
// rest the list.  The HMM definitions written must parse back into the
// models of the list: the prototype's pieces, the name (as HTK reads a
// quoted name), the state count and the left-to-right transitions.
#include <string>
#include <vector>

#include "common/htk_names.h"
#include "common/input_file.h"
#include "common/text_sink.h"
#include "fuzz/fuzz_support.h"
#include "protoclone/protoclone.h"

namespace {

// Models are written out only up to this many matrix cells in all: a list
// may ask for a thousand states in each of many models.
constexpr long long kMaxCells = 200000;

// A cursor over the written definitions: each call checks what stands at the front of rest_ and
// then cuts it off, so the calls must come in the order of the text. It holds only a view, so the
// text must outlive the reader.
class Reader {
 public:
  explicit Reader(std::string_view text) : rest_(text) {}

  void expect(std::string_view piece, const char* what) {
    fuzz::check(rest_.starts_with(piece), what);
    rest_.remove_prefix(piece.size());
  }
  // Stops after 12 digits, which keeps value below 10^12 and so inside a long long. Any further
  // digits stay in rest_, where the next expect meets them and fails. No sign or blank is skipped:
  // at "5\n" it returns 5 and leaves "\n".
  long long number() {
    std::size_t n = 0;
    long long value = 0;
    while (n < rest_.size() && rest_[n] >= '0' && rest_[n] <= '9' && n < 12) value = value * 10 + (rest_[n++] - '0');
    fuzz::check(n > 0, "a number is written");
    rest_.remove_prefix(n);
    return value;
  }
  // A double-quoted name as HTK reads it.
  std::string quoted_name() {
    fuzz::check(rest_.starts_with('"'), "a model name is in double quotes");
    // closing_quote() gives an index, so + 1 takes the quote in; the cut keeps whatever follows
    // the name out of the split.
    const auto items = fuzz::htk_items(rest_.substr(0, closing_quote() + 1));
    fuzz::check(items.size() == 1, "a quoted model name is one item");
    std::string name;
    htk::read_name(items.front(), name);
    // Moves on by the length of the item as written, with its quotes and backslashes, not by that
    // of the name read from it.
    rest_.remove_prefix(items.front().size());
    return name;
  }
  bool done() const { return rest_.empty(); }

 private:
  // Starts at 1 to pass the opening quote. A backslash also skips the byte after it, so an escaped
  // quote does not close the name: for "a\"b" the index returned is 5, not 3.
  std::size_t closing_quote() const {
    for (std::size_t i = 1; i < rest_.size(); ++i) {
      if (rest_[i] == '\\') {
        ++i;
      } else if (rest_[i] == '"') {
        return i;
      }
    }
    fuzz::check(false, "a quoted model name is closed");
    return 0;
  }
  std::string_view rest_;
};

// Reads the whole text once, model by model in list order, so a piece that is missing, extra or
// out of place fails at the first expect that meets it.
void check_models(const protoclone::Prototype& prototype, const std::vector<protoclone::Monophone>& list,
                  std::string_view written) {
  Reader in(written);
  in.expect(prototype.header, "the definitions start with the prototype's header");
  for (const auto& phone : list) {
    in.expect(prototype.model_key + " ", "a model starts with the prototype's model key");
    fuzz::check(in.quoted_name() == phone.name, "the model name reads back as the list's name");
    in.expect("\n", "a line feed follows the model name");
    in.expect(prototype.begin_hmm, "the model's begin line is the prototype's");
    in.expect(prototype.num_states + " ", "the state count follows the prototype's key");
    const long long states = in.number();
    // The two more are the entry and exit states, which emit nothing: 3 listed states give a count
    // of 5, and the loop below then expects states 2 to 4.
    fuzz::check(states == phone.states + 2, "the model has the listed emitting states and two more");
    in.expect("\n", "a line feed follows the state count");
    for (long long k = 2; k <= states - 1; ++k) {
      in.expect(prototype.state_key + " ", "each emitting state starts with the prototype's state key");
      fuzz::check(in.number() == k, "the emitting states are numbered from 2");
      in.expect("\n", "a line feed follows the state number");
      in.expect(prototype.state_body, "each emitting state is the prototype's");
    }
    in.expect("<TRANSP> ", "the transition matrix follows the states");
    fuzz::check(in.number() == states, "the matrix is as wide as the model");
    in.expect("\n", "a line feed follows the matrix size");
    // Rows and columns count from 1, and at most one of the conditions holds for a cell. For one
    // emitting state (states = 3) the rows are 0 1 0, then 0 0.6 0.4, then 0 0 0: the last row
    // stays zero because nothing leaves the exit state.
    for (long long row = 1; row <= states; ++row) {
      for (long long column = 1; column <= states; ++column) {
        std::string_view p = "  0.000000e+00";
        if (row == 1 && column == 2) p = "  1.000000e+00";
        if (row >= 2 && row < states && column == row) p = "  6.000000e-01";
        if (row >= 2 && row < states && column == row + 1) p = "  4.000000e-01";
        in.expect(p, "the transitions go left to right");
      }
      in.expect("\n", "a matrix row ends with a line feed");
    }
    in.expect("<ENDHMM>\n", "a model ends with <ENDHMM>");
  }
  // The loop above stops after the last listed phone, so only this sees text left over. With an
  // empty list, it requires the output to be the header alone.
  fuzz::check(in.done(), "nothing follows the last model");
}

}  // namespace

// A rejected prototype or list is a normal outcome and ends the run early, once the fault reported
// has been checked; only input that both readers accept reaches the writer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::MemoryFile prototype_file;
  static fuzz::MemoryFile list_file;
  const std::string_view input = fuzz::as_text(data, size);
  const std::size_t split = input.find('\f');
  prototype_file.fill(input.substr(0, split));
  // Without a form feed, split is npos: the substr above then takes the whole input as the
  // prototype, and the list is empty. The test is needed because npos + 1 wraps to 0, which would
  // hand the whole input to the list as well.
  list_file.fill(split == std::string_view::npos ? std::string_view() : input.substr(split + 1));

  InputFile prototype_input, list_input;
  fuzz::check(prototype_input.open(prototype_file.path()) && list_input.open(list_file.path()),
              "the memory files open");
  protoclone::Prototype prototype;
  protoclone::LineFault fault;
  if (!protoclone::read_prototype(prototype_input, prototype, fault)) {
    fuzz::check(fault.line == 0 || (fault.line >= 4 && fault.line <= 12), "a bad prototype line is a checked one");
    return 0;
  }
  std::vector<protoclone::Monophone> list;
  if (!protoclone::read_monophone_list(list_input, list, fault)) {
    fuzz::check(fault.line >= 1 && !fault.text.empty(), "a bad list names its line and the text there");
    return 0;
  }
  long long cells = 0;
  for (const auto& phone : list) {
    fuzz::check(phone.states >= 1 && phone.states <= protoclone::kMaxEmittingStates && !phone.name.empty(),
                "a listed model has a name and a count of states in bounds");
    // The transition matrix is square over all states, entry and exit included: 3 emitting states
    // cost 5 * 5 = 25 cells. The cast makes the product a long long.
    cells += (static_cast<long long>(phone.states) + 2) * (phone.states + 2);
    // Leaves before anything is written, as soon as the sum passes the limit. A single model of
    // 445 emitting states still fits (447 * 447 = 199809), while one of 446 does not (448 * 448 =
    // 200704).
    if (cells > kMaxCells) return 0;
  }
  StringSink out;
  protoclone::write_models(prototype, list, out);
  check_models(prototype, list, out.text());
  return 0;
}

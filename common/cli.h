// Command-line conventions shared by the programs: options before the file
// arguments (parsing stops at the first argument that is not an option, and
// "--" ends the options), --help and --version on standard output with exit
// status 0, and a bad option answered on standard error with exit status 1.
#pragma once

#include <optional>
#include <string_view>

class OutputFile;

namespace cli {

// The version of the programs, as --version prints it.
inline constexpr std::string_view kVersion = "1.1.0";

// getopt_long's codes for --help and --version, above every option letter.
// A program numbers its own long options from kFirstOwnOption on.
inline constexpr int kHelpOption = 0x100;
inline constexpr int kVersionOption = 0x101;
inline constexpr int kFirstOwnOption = 0x102;

// The end of the run for what getopt_long returned when it is none of the
// program's own options: --help (`help` on standard output, 0), --version
// (0), or an option the program does not know (bad_usage, 1).
int other_option(int code, std::string_view program, std::string_view help);

// Prints "PROGRAM 1.1.0" and a line feed on standard output; returns 0.
int print_version(std::string_view program);

// Prints `text` on standard output as it stands; returns 0.
int print_help(std::string_view text);

// Tells on standard error how to get help ("Try 'PROGRAM --help'."), after
// getopt_long has named what was wrong; returns 1.
int bad_usage(std::string_view program);

// Prints "PROGRAM: MESSAGE", a line feed and "Try 'PROGRAM --help'." on
// standard error; returns 1.  For a command line the program cannot run.
int usage_error(std::string_view program, std::string_view message);

// Prints "PROGRAM: MESSAGE" and a line feed on standard error; returns 1.
int refuse(std::string_view program, std::string_view message);

// Prints "PROGRAM: MESSAGE" and a line feed on standard error: a warning or
// a summary, which does not end the run.
void warn(std::string_view program, std::string_view message);

// "Can't open file FILE" on standard output and the system's reason on
// standard error; returns 1.  For an output that could not be opened.
int cannot_open(std::string_view program, const OutputFile& file);

// "Can't write file FILE" on standard output and the system's reason on
// standard error (see fail() in common/status.h); returns 1.  For an output
// that could not be finished or put in place.
int cannot_write(std::string_view program, const OutputFile& file);

// A whole decimal number from 1 to `max`, nothing else: no sign, no blank.
std::optional<unsigned long> parse_count(const char* text, unsigned long max);

}  // namespace cli

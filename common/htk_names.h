// Names as HTK's tools read them.
//
// HTK reads a name (a dictionary word or phone, a label, a model name, an
// entry of an HMM list) up to white space; a name that begins with a single
// or double quote runs to the matching quote; a backslash makes the next byte
// literal, and a backslash with three octal digits stands for that byte.  In
// a label file a line that looks like a number is a time, and a line holding
// only "." ends a transcription.  HParse ends a grammar name at white space
// and at its operator characters, and a backslash there makes the next byte
// literal.
//
// The writers append to `out`, so that a line is built in one string; a name
// that needs none of the escapes is written unchanged.
#pragma once

#include <string>
#include <string_view>

namespace htk {

// A name in an unquoted position (dictionary, HMM list): every backslash is
// doubled, a quote at the start gets a backslash before it, and white space
// (blank, tab, line feed, carriage return, vertical tab, form feed) is
// written as a backslash and three octal digits ("\015").
void append_name(std::string& out, std::string_view name);

// A name between double quotes, quotes included: a backslash before every
// double quote and backslash inside.
void append_in_double_quotes(std::string& out, std::string_view name);

// True for a text that a label file reads as a time: its first byte a digit,
// "+" or "-", its last byte a digit, every byte between a digit or one of
// ". - + e E".
bool reads_as_number(std::string_view text);

// A label line of a Master Label File: a label that would be read as a time
// or is exactly "." goes in double quotes; any other as append_name writes it.
void append_label(std::string& out, std::string_view label);

// The label file pattern of an utterance in a Master Label File, without the
// quotes: "*/NAME.lab" for a name without folders, which HTK matches to
// NAME.lab in any folder; "**/DIR/NAME.lab" for a name with folders.
//
// HTK takes a pattern that begins with "*/" and holds no other "*" or "?"
// for "this file name in any folder": it drops the "*/" and compares the rest
// with the base name of the file it looks for only, so "*/1/001.lab" would
// match no file at all.  Any other pattern is matched on the whole path, and
// its "*" runs over "/" as well.  "*1/001.lab" would therefore also match
// .../11/001.lab, and whichever of the two entries HTK tried first would
// serve both recordings; the slash after the doubled star keeps the name's
// first folder whole.  What the pattern cannot match is a path with nothing
// before that folder: a feature file listed as "1/001.mfc" rather than
// "./1/001.mfc".
std::string label_file_pattern(std::string_view name);

// A word of an HParse grammar: a backslash before every byte that would end
// or change the name there (white space, the operators, "$", "*" and the
// backslash itself).
void append_grammar_word(std::string& out, std::string_view word);

// True when read_name gives `written` back unchanged: no backslash, no NUL
// byte and no leading quote.
inline bool reads_as_itself(std::string_view written) {
  if (!written.empty() && (written.front() == '"' || written.front() == '\'')) return false;
  for (const char c : written) {
    if (c == '\\' || c == '\0') return false;
  }
  return true;
}

// Reads a name back as HTK does, from one item already cut at white space:
// a pair of enclosing quotes is removed; a backslash with three octal digits
// is that byte, a backslash with any other byte is that byte; a backslash at
// the very end stays.  A NUL byte (from "\000") ends the name, as it ends
// HTK's.  Replaces the contents of `out`.
void read_name(std::string_view written, std::string& out);

}  // namespace htk

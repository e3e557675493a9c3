// The text of an INI file as a property tree, read line by line the way a
// player edits the file by hand: a line that the form cannot hold is passed
// over with one log line, and every other value is kept.
//
// The form is the property tree's INI form: surrounding white space is
// trimmed from every line, key and value; empty lines and lines starting with
// ';' or '#' are comments; "[name]" starts a section, and "key = value" puts
// a key into the current section (into the top level before the first one).
// Passed over, each with the line "Ignoring line <n> of <file>: <why>": a
// line without "=", one with nothing before its "=", and a section whose "]"
// is missing. A repeated key keeps its last value, as an editor shows the
// file (with the line "Line <n> of <file> repeats <key>: the last value
// counts"); a repeated section gathers the keys of both.
//
// Threads: a plain function; any thread.
#pragma once

#include <boost/property_tree/ptree.hpp>
#include <string>

boost::property_tree::ptree parseIniText(const std::string& text, const std::string& fileName);

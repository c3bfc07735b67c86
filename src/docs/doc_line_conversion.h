#pragma once
// Turns the lines of a member's documentation entry from HTML into indented plain text.

#include <string>
#include <string_view>

namespace qv {

// Converts the lines of one entry in page order. Drops the tags (a "<BR>" or "<DT>"
// becomes a line break, a "<DD>" a blank), decodes the character references ("&nbsp;"
// becomes a blank), indents the trimmed text by three blanks, sets the headings
// "Parameters:", "Returns:" and "Throws:" apart and in upper case, and the "Method Detail"
// heading apart by two empty lines. Tag names are compared case-sensitively. A tag that
// is still open at the end of a line ("<a" with its attributes on the next line) is
// dropped up to its ">" on a later line.
class DocLineConverter {
public:
    std::string convert(std::string_view line);

private:
    bool inTag_ = false;  // a tag opened on an earlier line has not reached its ">" yet
};

// One line on its own.
std::string convertDocLine(std::string_view line);

// The text a reader sees of a piece of a line: every tag dropped, character references
// decoded, nothing trimmed or indented.
std::string visibleText(std::string_view line);

}  // namespace qv

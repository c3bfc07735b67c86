#pragma once
// The fixed marks by which a documentation page is cut into its sections and member
// entries, for every generation of javadoc: from the 1.1 pages (lower-case tags, a
// "constructors" anchor) over 1.2 to 8 (upper- and lower-case tags, "Constructor Detail"
// headings, "<!-- ===== METHOD DETAIL ===== -->" comments, member anchors) to the
// sections of 17 and later ("<section class=\"detail\" id=...>"). Every test is a
// case-sensitive substring test on the line as read, tags and references included.

#include <cstddef>
#include <string_view>

namespace qv {

// The line opens the constructor or method details: a detail heading (not a link to one),
// the comment javadoc writes before each detail section whatever the language of its
// headings, or the anchor of a detail section.
bool opensDetails(std::string_view line);

// The line closes the class's documentation: what follows is the page's foot. These
// marks begin their lines.
bool closesDetails(std::string_view line);

// The line begins a new member entry or section: it begins with an anchor or a section.
bool beginsEntry(std::string_view line);

// Later javadoc leaves out the modifiers an interface implies, so the signature of an
// interface method holds no "public"; its signature block carries this mark instead.
bool marksSignatureBlock(std::string_view line);

// What of an entry is open from line to line: quotations, tables and blocks of its own
// text, and the definition lists of its author in a page whose own tags are upper case.
struct EntryNesting {
    int blocks = 0;
    bool upperCase = false;  // the entry's own lists are written "<DL>", "<DD>"
    int authorLists = 0;
};

// Where the member's entry ends on a line after its signature: the position of the
// first mark that ends an entry, or npos. The marks are the end of a definition list
// ("</dl>"), of a table row ("</TR>"), a rule ("<HR>"), a "See Also" list, and the start
// of whatever follows the entry: the next entry, a section, the page's foot. Marks inside
// a quotation, a table or a block of the entry's own text (a grammar set as a definition
// list in a description) end nothing; nor does the end of a lower-case list that the
// author opened in the description of a page whose own lists are upper case
// ("<dl><dt><b>Preconditions:</b>...</dl>" in a page of javadoc 1.2 to 6).
std::size_t entryEndOnLine(std::string_view line, EntryNesting& nesting);

// The same for the signature line itself, where anchors and sections are not looked for.
std::size_t entryEndOnSignatureLine(std::string_view line);

}  // namespace qv

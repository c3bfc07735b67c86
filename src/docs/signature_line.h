#pragma once
// Recognising the signature line of the wanted member while a page is read: where a
// declaration may stand, whether a line begins one, and whether it is the wanted one.

#include <optional>
#include <string>
#include <string_view>

#include "docs/declaration.h"
#include "docs/page_lines.h"
#include "base/text_rules.h"

namespace qv {

// A signature set one parameter per line is read on as far as its ")", within these
// bounds: no real signature comes near them.
constexpr int kMaxSignatureLines = 300;
constexpr std::size_t kMaxSignatureBytes = 64 * 1024;

// Which member is wanted: its simple name and either its list entry, whose parameter
// types tell overloads apart, or only the comma count of that entry.
struct WantedMember {
    std::string_view name;
    std::optional<Declaration> entry;
    int count = 0;
    bool nested = false;  // named Outer$name: a member of a nested class
};

// Whether `line` (joined with the lines its signature runs on) is the signature line of the
// wanted member; `start` is what stands before it in its signature block. Only a
// declaration counts: with "public", or in a declaration's place (after a member's anchor,
// inside a signature block); and the name before its "(" must be the member's whole name.
bool isSignatureLine(std::string& line, std::string_view start, bool declarationPlace, const WantedMember& wanted,
                     PageLines& lines);

// Where on the page a declaration may stand without "public": after a member's anchor,
// or in a signature block. A signature block of later javadoc may set the type
// parameters, annotations and modifiers on lines of their own before the name; those
// lines, annotations left out, are kept to stand before the name's line.
class DeclarationPlace {
public:
    bool here() const { return afterEntryStart_ || inSignatureBlock_; }

    // The lines of the signature block that came before this one.
    const std::string& blockStart() const { return blockStart_; }

    // The line with the lines of its signature block that came before it.
    std::string withBlockStart(const std::string& line) const
    {
        return blockStart_.empty() ? line : blockStart_ + ' ' + std::string(trim(line));
    }

    // The annotations the signature block showed before this line, as their text
    // ("@Deprecated(since="9", forRemoval=true)"); empty when none.
    const std::string& annotations() const { return annotations_; }

    // Takes in a line that is no wanted signature.
    void passed(const std::string& line);

private:
    bool afterEntryStart_ = false;   // a member's anchor came, and no declaration since
    bool inSignatureBlock_ = false;  // a signature block opened on an earlier line goes on
    int openAnnotation_ = 0;         // "(" of an annotation of the block not closed yet
    std::string blockStart_;
    std::string annotations_;
};

}  // namespace qv

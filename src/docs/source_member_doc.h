#pragma once
// A member's documentation read from its class's Java source: the doc comment written
// out as a page's entry would be, and converted as a page's entry is.

#include <string>
#include <string_view>

namespace qv {

class SourceLoader;

// The entry of `member` (as extractMemberDoc takes it) of class `className`, from the first
// of the loader's source trees (folders, src.zip, -sources.jar) whose source declares the
// class. "" when none does or the member is not in it; then `why`, when given, says what was
// looked at.
std::string extractMemberDocFromSources(SourceLoader& loader, std::string_view className, std::string_view member,
                                        int count, std::string_view entry, std::string* why = nullptr);

}  // namespace qv

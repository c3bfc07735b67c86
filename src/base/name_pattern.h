#pragma once
// A pattern of names as a shell writes one: "*" stands for any run of characters, "?"
// for one character, anything else for itself. Without either it is the name itself.
// Ignoring case, both sides are upper-cased as Java's String.toUpperCase does.

#include <string>
#include <string_view>

namespace qv {

class NamePattern {
public:
    NamePattern(std::string_view pattern, bool ignoreCase);

    bool matches(std::string_view name) const;
    // Whether every name matches: the pattern is empty or all "*".
    bool matchesEverything() const { return everything_; }
    // Whether "*" or "?" occurs in it.
    bool hasWildcards() const { return wildcards_; }

private:
    std::u32string pattern_;  // code points, upper-cased when case is ignored
    std::string literal_;     // the pattern itself when it has no wildcards (upper-cased likewise)
    bool ignoreCase_;
    bool wildcards_ = false;
    bool everything_ = true;
};

}  // namespace qv

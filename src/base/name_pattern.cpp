#include "base/name_pattern.h"

#include "base/text_decoding.h"
#include "base/utf8.h"

namespace qv {
namespace {

// The code points of a UTF-8 text; a byte that starts no character stands for itself.
std::u32string codePoints(std::string_view text)
{
    std::u32string points;
    points.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = decodeUtf8At(text, i);
        points.push_back(c.code);
        i += c.length;
    }
    return points;
}

}  // namespace

NamePattern::NamePattern(std::string_view pattern, bool ignoreCase) : ignoreCase_(ignoreCase)
{
    literal_ = ignoreCase ? upperCase(pattern) : std::string(pattern);
    pattern_ = codePoints(literal_);
    for (const char32_t c : pattern_) {
        wildcards_ = wildcards_ || c == U'*' || c == U'?';
        everything_ = everything_ && c == U'*';
    }
}

bool NamePattern::matches(std::string_view name) const
{
    if (everything_)
        return true;
    std::string upper;
    if (ignoreCase_) {
        upper = upperCase(name);
        name = upper;
    }
    if (!wildcards_)
        return name == literal_;
    const std::u32string text = codePoints(name);
    // The usual glob walk: on a mismatch, the last "*" takes one more character. Time is
    // at most the product of the two lengths.
    std::size_t p = 0, t = 0;
    std::size_t starAt = std::u32string::npos, resumeAt = 0;
    while (t < text.size()) {
        if (p < pattern_.size() && (pattern_[p] == U'?' || pattern_[p] == text[t]) && pattern_[p] != U'*') {
            ++p;
            ++t;
        } else if (p < pattern_.size() && pattern_[p] == U'*') {
            starAt = p++;
            resumeAt = t;
        } else if (starAt != std::u32string::npos) {
            p = starAt + 1;
            t = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern_.size() && pattern_[p] == U'*')
        ++p;
    return p == pattern_.size();
}

}  // namespace qv

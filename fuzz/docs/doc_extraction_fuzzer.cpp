// Arbitrary bytes as a documentation page: the extraction of a member from it, with and
// without a list entry, and the pieces it is made of. No crash, no hang, and no text much
// longer than the page.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "docs/declaration.h"
#include "docs/doc_line_conversion.h"
#include "docs/member_doc.h"
#include "support/scratch_file.h"

namespace {

// One page file for the whole run, rewritten for each input.
const std::string& pagePath()
{
    static const std::string path = qv::fuzz::scratchPath("Sample.html");
    return path;
}

// Conversion adds an indent and a few breaks to each line, and decoding never lengthens a
// text by more than a character reference's own bytes: the text stays within a bound of
// the page's size.
void checkText(const std::string& text, std::size_t pageSize)
{
    if (text.size() > 8 * pageSize + 64)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The pieces on the input as one line.
    (void)qv::convertDocLine(bytes);
    (void)qv::visibleText(bytes);
    (void)qv::readPageSignature(bytes);
    (void)qv::parseListEntry(bytes);

    // The whole extraction on the input as a page.
    qv::fuzz::writeScratch(pagePath(), data, size);
    for (const auto& [member, entry] : {std::pair<const char*, const char*>{"f", ""},
                                        {"f", "void f(int,String)"},
                                        {"Sample", "Sample()"},
                                        {"Outer$get", "Object Outer$get(Object[])"}}) {
        for (int count = 0; count <= 1; ++count)
            checkText(qv::extractMemberDocFromPage(pagePath(), member, count, entry), size);
    }
    return 0;
}

// Arbitrary bytes as a documentation page: the extraction of a member from it, with and
// without a list entry, and the pieces it is made of. No crash, no hang, and no text much
// longer than the page.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "docs/declaration.h"
#include "docs/doc_line_conversion.h"
#include "docs/member_doc.h"

namespace {

// One page file for the whole run, rewritten for each input.
const std::string& pagePath()
{
    static const std::string path = [] {
        char name[] = "/tmp/quorvane-doc-fuzz-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd >= 0)
            ::close(fd);
        return std::string(name);
    }();
    return path;
}

void writePage(const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(pagePath().c_str(), "wb");
    if (!file)
        __builtin_trap();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        __builtin_trap();
    std::fclose(file);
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
    writePage(data, size);
    for (const auto& [member, entry] : {std::pair<const char*, const char*>{"f", ""},
                                        {"f", "void f(int,String)"},
                                        {"Sample", "Sample()"},
                                        {"Outer$get", "Object Outer$get(Object[])"}}) {
        for (int count = 0; count <= 1; ++count)
            checkText(qv::extractMemberDocFromPage(pagePath(), member, count, entry), size);
    }
    return 0;
}

// Arbitrary bytes as a Java source file in a folder of sources: its tokens, its types and
// members, their comments written out and converted, and a whole pick through the
// documentation extraction (which follows supertypes in the same folder). No crash, no
// hang, and no text much longer than the source.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "docs/member_doc.h"
#include "javasource/doc_comment.h"
#include "javasource/java_tokens.h"
#include "javasource/source_declarations.h"
#include "support/scratch_file.h"

namespace {

// One source folder for the whole run: p/Sample.java is rewritten for each input.
const std::string& sourceFolder()
{
    static const std::string folder = [] {
        const std::string root = qv::fuzz::scratchPath("src");
        std::filesystem::create_directories(root + "/p");
        return root;
    }();
    return folder;
}

void checkText(const std::string& text, std::size_t sourceSize)
{
    // Each source byte gives a few bytes of text at most: the lines' indent, the labels of
    // the sections, the texts javadoc writes for implicit members.
    if (text.size() > 16 * sourceSize + 4096)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const qv::JavaTokens tokens = qv::tokenizeJava(bytes);
    (void)qv::readFileHeader(tokens);
    for (const std::vector<std::string>& path :
         {std::vector<std::string>{"Sample"}, std::vector<std::string>{"Sample", "Inner"}}) {
        const auto type = qv::readSourceType(tokens, path);
        if (!type)
            continue;
        for (const qv::SourceMember& member : type->members) {
            std::size_t htmlSize = 0;
            for (const std::string& line : qv::entryHtmlLines(member, *type))
                htmlSize += line.size();
            if (htmlSize > 16 * size + 4096)
                __builtin_trap();
        }
    }

    const std::string file = sourceFolder() + "/p/Sample.java";
    qv::fuzz::writeScratch(file, data, size);
    for (const auto& [member, entry] : {std::pair<const char*, const char*>{"f", ""},
                                        {"f", "void f(int,String)"},
                                        {"Sample", "Sample()"},
                                        {"Sample$Inner$get", "Object get(Object[])"}}) {
        for (const char* className : {"p.Sample", "p.Sample$Inner", "p.Other"})
            checkText(qv::extractMemberDoc(sourceFolder(), className, member, 0, entry), size);
    }
    return 0;
}

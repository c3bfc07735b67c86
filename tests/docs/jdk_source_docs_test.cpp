// Documentation read from the JDK 17 sources (Debian's openjdk-17-source) against the same
// members' documentation read from the JDK 17 API pages (openjdk-17-doc): the same words in
// the same order, case and punctuation aside. The page reader ends an entry at its "See
// Also:" list, so the sources' text is compared up to that list.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "docs/member_doc.h"

namespace qv {
namespace {

// Roots set at build time: kApi holds the API pages and their element-list file, and kSources
// holds the sources. Both are read with the same extractMemberDoc call.
const std::string kApi = QV_JDK_API_DOCS;
const std::string kSources = QV_JDK_SOURCES;

// Cuts the text at its first "\n   See Also:\n", keeping that newline, then splits it into
// lower-cased words. For example, "   Returns -1, or 0." gives "returns", "1", "or", "0".
std::vector<std::string> words(std::string_view text)
{
    if (const std::size_t seeAlso = text.find("\n   See Also:\n"); seeAlso != std::string_view::npos)
        text = text.substr(0, seeAlso + 1);
    std::vector<std::string> out;
    std::string word;
    for (const char c : text) {
        // Bytes of 0x80 and above join words, so each UTF-8 character stays whole inside its word
        // instead of splitting it.
        if (std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            out.push_back(std::move(word));
            word.clear();
        }
    }
    // A word that runs to the end of the text has no separator after it to push it, so it is added
    // here.
    if (!word.empty())
        out.push_back(word);
    return out;
}

// count is the parameter count less one, floored at 0 and capped at 6, as the member tests show:
// indexOf(String,int) has two parameters and count 1. entry is passed unchanged for both roots.
struct Pick {
    const char* className;  // the page's class: the class, or the group's label
    const char* member;
    int count;
    const char* entry;
};

TEST(JdkSourceDocs, SourcesGiveThePagesWords)
{
    // If either root is missing, the test is skipped rather than failed.
    if (!std::filesystem::exists(kSources) || !std::filesystem::exists(kApi + "/element-list"))
        GTEST_SKIP() << "the JDK 17 sources or API docs are missing (tools/setup.sh installs them)";
    // Map$Entry's member is given with its enclosing names, "Map$Entry$getKey". A member with "$"
    // parts is matched by its last part, as the nested-class row in the member tests shows.
    const Pick picks[] = {
        {"java.lang.String", "indexOf", 1, "int indexOf(String,int)"},
        {"java.lang.String", "String", 2, "String(char[],int,int)"},
        {"java.lang.String", "isEmpty", 0, "boolean isEmpty()"},
        {"java.lang.String", "compareTo", 0, "int compareTo(String)"},
        {"java.util.HashMap", "get", 0, "Object get(Object)"},
        {"java.util.HashMap", "put", 1, "Object put(Object,Object)"},
        {"java.util.HashMap", "HashMap", 0, "HashMap(int)"},
        {"java.util.ArrayList", "isEmpty", 0, "boolean isEmpty()"},
        {"java.util.ArrayList", "add", 0, "boolean add(Object)"},
        {"java.util.ArrayList", "toArray", 0, "Object[] toArray(Object[])"},
        {"java.util.List", "size", 0, "abstract int size()"},
        {"java.util.List", "sort", 0, "void sort(Comparator)"},
        {"java.util.Optional", "map", 0, "Optional map(Function)"},
        {"java.util.Optional", "orElseThrow", 0, "Object orElseThrow(Supplier) throws Throwable"},
        {"java.util.stream.Stream", "filter", 0, "abstract Stream filter(Predicate)"},
        {"java.util.stream.Stream", "collect", 0, "abstract Object collect(Collector)"},
        {"java.nio.file.Files", "readString", 0, "static String readString(Path) throws IOException"},
        {"java.nio.file.Files", "walk", 1, "static Stream walk(Path,FileVisitOption[]) throws IOException"},
        {"javax.swing.JTable", "getValueAt", 1, "Object getValueAt(int,int)"},
        {"javax.swing.JTable", "JTable", 1, "JTable(int,int)"},
        {"java.util.concurrent.TimeUnit", "valueOf", 0, "static TimeUnit valueOf(String)"},
        {"java.util.concurrent.TimeUnit", "values", 0, "static TimeUnit[] values()"},
        {"java.util.Map$Entry", "Map$Entry$getKey", 0, "abstract Object getKey()"},
    };
    for (const Pick& pick : picks) {
        const std::string fromPage = extractMemberDoc(kApi, pick.className, pick.member, pick.count, pick.entry);
        const std::string fromSource = extractMemberDoc(kSources, pick.className, pick.member, pick.count, pick.entry);
        // A page with no text would let an empty source result pass, so each pick must first get
        // text from the page, and the loop stops at the first pick that gets none.
        ASSERT_FALSE(fromPage.empty()) << pick.className << " " << pick.entry;
        EXPECT_EQ(words(fromSource), words(fromPage))
            << pick.className << " " << pick.entry << "\n--- page\n" << fromPage << "--- source\n" << fromSource;
    }
}

}  // namespace
}  // namespace qv

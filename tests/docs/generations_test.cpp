// The same class documented by every generation of javadoc: each member picked from the
// member list shows its own entry, whole, and nothing else.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "docs/member_doc.h"
#include "base/text_rules.h"

namespace qv {
namespace {

const std::string kGenerations = QV_DOC_PAGES_DIR "/generations";

struct Pick {
    std::string member;
    std::string entry;      // as the member list writes it
    std::string signature;  // the first line, as far as its ")"
    std::string text;       // every word of the entry, in order
};

const std::vector<Pick> kPicks = {
    {"Sample", "Sample()", "public Sample()", "public Sample()"},
    {"Sample", "Sample(int)", "public Sample(int capacity)",
     "public Sample(int capacity) Makes a sample that holds capacity elements. It works like this: "
     "public Sample(int capacity) { resize(capacity); } Parameters: capacity - how many elements fit"},
    {"addElement", "void addElement(Object)", "public void addElement(Object obj)",
     "public void addElement(Object obj) Appends the component at the end. Parameters: obj - the component"},
    {"add", "boolean add(Object)", "public boolean add(Object o)",
     "public boolean add(Object o) Appends the element & reports it. Parameters: o - the element "
     "Returns: true always"},
    {"valueOf", "static String valueOf(boolean)", "public static String valueOf(boolean b)",
     "public static String valueOf(boolean b) Text of a truth value. Parameters: b - the truth value "
     "Returns: true or false"},
    {"valueOf", "static String valueOf(int)", "public static String valueOf(int i)",
     "public static String valueOf(int i) Text of a whole number. Parameters: i - the number Returns: the digits"},
    {"putAll", "void putAll(Map)", "public void putAll(Map<? extends K,? extends V> m)",
     "public void putAll(Map<? extends K,? extends V> m) Copies every mapping of a Map<K,V>. "
     "Parameters: m - the mappings"},
    {"connect", "void connect(String,String,int,String)",
     "public void connect(String protocol, String host, int port, String file)",
     "public void connect(String protocol, String host, int port, String file) Connects to a port. "
     "Parameters: protocol - the protocol host - the host port - the port file - the file"},
    {"connect", "void connect(String,String,String)", "public void connect(String protocol, String host, String file)",
     "public void connect(String protocol, String host, String file) Connects to the default port. "
     "Parameters: protocol - the protocol host - the host file - the file"},
    {"resize", "void resize(int)", "public void resize(int n)",
     "public void resize(int n) Changes the size; the escape \\u0130 stays as text. Parameters: n - the new size"},
    {"await", "void await() throws InterruptedException", "public void await()",
     "public void await() throws InterruptedException Waits for ever. "
     "Throws: InterruptedException - when interrupted"},
    {"await", "void await(long) throws InterruptedException,IllegalStateException", "public void await(long timeout)",
     "public void await(long timeout) throws InterruptedException, IllegalStateException "
     "Waits at most timeout milliseconds. Parameters: timeout - the longest wait "
     "Throws: InterruptedException - when interrupted IllegalStateException - when closed"},
    {"get", "Object get(int)", "public Object get(int index)",
     "public Object get(int index) Returns the element, as the list keeps it. Parameters: index - where "
     "Returns: the element"},
    {"zap", "void zap()", "public void zap()", "public void zap()"},
    // "@A" stands for the annotations the layout shows at the head of the signature.
    {"retire", "void retire()", "@A public void retire()", "@A public void retire() Retires it."},
};

// The words of a text, lower-cased, without the lone full stops that a "<DT>" at the start
// of a line leaves: layout and the case of the heading lines do not count.
std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        if (word == ".")
            continue;
        std::transform(word.begin(), word.end(), word.begin(),
                       [](unsigned char c) { return c < 0x80 ? static_cast<char>(std::tolower(c)) : c; });
        out.push_back(word);
    }
    return out;
}

std::string firstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

struct Layout {
    std::string root;
    std::string className;
    // The headings of the notes as this page writes them.
    std::vector<std::pair<std::string, std::string>> headings;
    // A "See Also" heading in another language is no mark: its list stays in the text.
    std::string seeAlso;
    // The annotations of an annotated member's signature; none before Java 5.
    std::string annotations;

    friend void PrintTo(const Layout& l, std::ostream* os) { *os << l.root; }
};

// `text` with "@A " made the layout's annotations.
std::string withAnnotations(const Layout& layout, std::string text)
{
    if (text.starts_with("@A "))
        text.replace(0, 3, layout.annotations.empty() ? "" : layout.annotations + " ");
    return text;
}

std::string expectedText(const Layout& layout, std::string text)
{
    text = withAnnotations(layout, std::move(text));
    if (!layout.seeAlso.empty() && text.ends_with("Returns: the digits"))
        text += " " + layout.seeAlso + " valueOf(boolean)";
    for (const auto& [english, shown] : layout.headings)
        for (std::size_t at = text.find(english); at != std::string::npos; at = text.find(english, at + shown.size()))
            text.replace(at, english.size(), shown);
    return text;
}

class Generations : public testing::TestWithParam<Layout> {};

const std::string kDeprecated9 = "@Deprecated(since=\"9\", forRemoval=true)";

TEST_P(Generations, EveryMemberShowsItsOwnEntryWhole)
{
    const Layout& layout = GetParam();
    const std::string root = kGenerations + "/" + layout.root;
    for (const Pick& pick : kPicks) {
        SCOPED_TRACE(pick.entry);
        const std::string text = extractMemberDoc(root, layout.className, pick.member, commaCount(pick.entry), pick.entry);
        EXPECT_TRUE(firstLine(text).starts_with("   " + withAnnotations(layout, pick.signature))) << text;
        EXPECT_EQ(words(text), words(expectedText(layout, pick.text))) << text;
        for (const std::string_view markup : {"&lt;", "&amp;", "&#", "&nbsp;", "<code>", "<a", "</"})
            EXPECT_FALSE(contains(text, markup)) << text;
    }
}

TEST_P(Generations, WithoutTheEntryOnlySameCountOverloadsGoUntold)
{
    const Layout& layout = GetParam();
    const std::string root = kGenerations + "/" + layout.root;
    for (const Pick& pick : kPicks) {
        SCOPED_TRACE(pick.entry);
        const std::string text = extractMemberDoc(root, layout.className, pick.member, commaCount(pick.entry));
        // Sample(int) has the comma count of Sample(), valueOf(int) that of valueOf(boolean),
        // and each comes second.
        const Pick& shown = pick.entry == "Sample(int)"                  ? kPicks[0]
                            : pick.entry == "static String valueOf(int)" ? kPicks[4]
                                                                         : pick;
        EXPECT_EQ(words(text), words(expectedText(layout, shown.text))) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Javadoc, Generations,
    testing::Values(Layout{"gen-1.1", "p.Sample", {}, "", ""}, Layout{"gen-1.2", "p.Sample", {}, "", ""},
                    Layout{"gen-1.2-ja",
                           "p.Sample",
                           {{"Parameters:", "パラメータ:"}, {"Returns:", "戻り値:"}, {"Throws:", "例外:"}},
                           "関連項目:",
                           ""},
                    Layout{"gen-7", "p.Sample", {}, "", "@Deprecated"}, Layout{"gen-8", "p.Sample", {}, "", "@Deprecated"},
                    Layout{"gen-11", "p.Sample", {}, "", kDeprecated9},
                    Layout{"gen-17", "p.Sample", {}, "", kDeprecated9},
                    Layout{"gen-24", "p.Sample", {}, "", kDeprecated9}),
    [](const auto& info) {
        std::string name = info.param.root.substr(4);
        std::replace(name.begin(), name.end(), '.', '_');
        std::replace(name.begin(), name.end(), '-', '_');
        return "Javadoc" + name;
    });

}  // namespace
}  // namespace qv

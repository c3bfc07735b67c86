// Picks whose text the class's own page lacks, with the JDK's class library and its 17 API
// docs: overrides documented at the overridden method, and bridge methods.

#include <gtest/gtest.h>

#include "classlib/class_library.h"
#include "pick/picked_member_doc.h"

namespace qv {
namespace {

TEST(PickedMemberDocReal, OverridesAndBridgesShowTheTextTheirDocsHave)
{
    const auto library = openDefaultClassLibrary();
    const LibraryAccess access = [&] { return library.get(); };
    const struct {
        const char* className;
        const char* member;
        int count;
        const char* entry;
        const char* expected;  // the first line and what follows it, in part
    } cases[] = {
        // Overrides that HashMap's page lists under "Methods declared in interface Map".
        {"java.util.HashMap", "forEach", 0, "void forEach(BiConsumer)", "Description copied from interface: Map"},
        {"java.util.HashMap", "getOrDefault", 1, "Object getOrDefault(Object,Object)", "copied from interface: Map"},
        {"java.util.HashMap", "putIfAbsent", 1, "Object putIfAbsent(Object,Object)", "copied from interface: Map"},
        {"java.util.HashMap", "remove", 1, "boolean remove(Object,Object)", "copied from interface: Map"},
        {"java.util.HashMap", "replace", 1, "Object replace(Object,Object)", "copied from interface: Map"},
        {"java.util.HashMap", "replace", 2, "boolean replace(Object,Object,Object)", "copied from interface: Map"},
        {"java.util.HashMap", "replaceAll", 0, "void replaceAll(BiFunction)", "copied from interface: Map"},
        // The superclass's page before the interfaces'.
        {"java.util.Properties", "get", 0, "Object get(Object)", "Description copied from class: Hashtable"},
        {"java.util.ArrayList", "replaceAll", 0, "void replaceAll(UnaryOperator)", "copied from interface: List"},
        {"java.util.Vector", "sort", 0, "synchronized void sort(Comparator)", "copied from interface: List"},
        // Bridge methods: the text of the method each bridges to.
        {"java.lang.String", "compareTo", 0, "int compareTo(Object)", "public int compareTo(String anotherString)\n"},
        {"java.lang.Integer", "compareTo", 0, "int compareTo(Object)", "public int compareTo(Integer anotherInteger)\n"},
        {"java.time.LocalDate", "atTime", 0, "ChronoLocalDateTime atTime(LocalTime)",
         "public LocalDateTime atTime(LocalTime time)\n"},
        // A member with an entry of its own is shown as always.
        {"java.util.HashMap", "get", 0, "Object get(Object)", "public V get(Object key)\n\n   Returns the value"},
    };
    for (const auto& c : cases) {
        const std::string text = pickedMemberDoc(access, QV_JDK_API_DOCS, c.className, c.member, c.count, c.entry);
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.className << " " << c.entry << "\n" << text;
    }
    // An element of an annotation interface, which its page documents under "Element
    // Details" and no supertype's page has: the text stays empty, nothing else standing in.
    EXPECT_EQ(pickedMemberDoc(access, QV_JDK_API_DOCS, "java.lang.Deprecated", "since", 0, "abstract String since()"),
              "");
}

}  // namespace
}  // namespace qv

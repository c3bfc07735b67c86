#pragma once
// Completing a class name through the page table, and the Swing package rule of the
// Search command; then through the library.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "completion/PathsData.h"
#include "classlib/ClassReflection.h"

namespace qv {

// The full dotted class name of the first page whose path contains "/" + name + ".",
// in table order ("String" -> "java.lang.String", "Map.Entry" -> "java.util.Map.Entry");
// nullopt when no page does. Case and blanks count.
std::optional<std::string> completeClassName(const PathsData& pages, std::string_view name);

// The name the Search command looks up for a completed name. Swing lived under
// com.sun.java in the class library of the 1.1 generation, so a name containing "javax"
// has its first five characters replaced by "com.sun.java" -- but only where the library
// holds that class and not the javax one; on every library since 1.2 the javax name stays.
std::string swingPackageName(const std::string& completed,
                             const std::function<ClassPresence(std::string_view)>& presence);

// `tableName`, the table's completion of `typed`; but where the library holds no class of
// that name (a page of 1.2 whose class has since left the JDK, such as
// org.omg.CORBA.Context) and does hold a class `typed` stands for (javax.naming.Context),
// the first of those.
std::string presentOrLibraryClass(const std::string& tableName, std::string_view typed, ClassReflection& library);

// The name the Search command looks up for `typed`, which the table completed to
// `tableName`: under the Swing package rule, then presentOrLibraryClass.
std::string searchedClassName(const std::string& tableName, std::string_view typed, ClassReflection& library);

// What the Search command leaves in the class-name field for the typed text: the
// table's name (see searchedClassName); else the library's first completion (see
// completeFromLibrary); else the text as typed (then `completed` is false).
struct SearchFieldText {
    std::string text;
    bool completed = false;
};
SearchFieldText searchFieldText(const PathsData& pages, std::string_view typed, ClassReflection& library);

}  // namespace qv

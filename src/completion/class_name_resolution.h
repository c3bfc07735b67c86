#pragma once
// Completing a class name through the page table, and the Swing package rule of the
// Search command; then through the library.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "completion/paths_data.h"
#include "classlib/reflection/class_reflection.h"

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

// Asks the library whether a class is there once per name, however often a resolution
// needs to know.
class PresenceOnce {
public:
    explicit PresenceOnce(ClassReflection& library) : library_(library) {}
    ClassPresence operator()(std::string_view name);
    ClassReflection& library() const { return library_; }

private:
    ClassReflection& library_;
    std::vector<std::pair<std::string, ClassPresence>> asked_;
};

// `tableName`, the table's completion of `typed`; but where the library holds no class of
// that name (a page of 1.2 whose class has since left the JDK, such as
// org.omg.CORBA.Context) and does hold a class `typed` stands for (javax.naming.Context),
// the first of those.
std::string presentOrLibraryClass(const std::string& tableName, std::string_view typed, PresenceOnce& presence);

// What the Search command leaves in the class-name field for the typed text, given
// `tableName`, the page table's completion of it (see completeClassName): the table's name
// (under the Swing package rule where `swingRule` says so, then presentOrLibraryClass);
// else the library's first completion (see completeFromLibrary); else the text as typed
// (then `completed` is false). Without a library (null), the table's name as it stands.
enum class SwingRule { Apply, Skip };
struct SearchFieldText {
    std::string text;
    bool completed = false;
};
SearchFieldText resolveSearchField(const std::optional<std::string>& tableName, std::string_view typed,
                                   ClassReflection* library, SwingRule swingRule = SwingRule::Apply);
// The same, the table's completion worked out here.
SearchFieldText searchFieldText(const PathsData& pages, std::string_view typed, ClassReflection* library,
                                SwingRule swingRule = SwingRule::Apply);

}  // namespace qv

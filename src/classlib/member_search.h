#pragma once
// Finding public methods and constructors by name across every class a user can see in
// the library, as a symbol search does: each member once, at the class that declares it,
// unless that class cannot be seen from outside (a package-private superclass); then at
// each visible class that inherits it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/loading/visible_classes.h"

namespace qv {

class ClassGraph;

class MemberSearch {
public:
    // `wanted` tests a member's name: a method's, or for a constructor its class's
    // innermost name (Entry for java.util.AbstractMap.SimpleEntry's is SimpleEntry).
    // Class files that cannot be read are told to `skipped`. Throws ClassLibraryError
    // when an element cannot be listed.
    MemberSearch(std::shared_ptr<ClassGraph> graph, VisibleClasses::WantedName wanted, VisibleClasses::Skipped skipped);
    ~MemberSearch();

    // The classes searched: every visible class once, in no particular order.
    const std::vector<VisibleClass>& classes() const;

    // The signature texts of the wanted members listed at `cls` (one of classes()): its
    // constructors, then its methods in the order getMethods gives them. Classes that
    // have none are told apart without being loaded. Throws ClassLibraryError when the
    // class cannot be loaded or its members listed.
    std::vector<std::string> membersAt(const VisibleClass& cls);

private:
    std::shared_ptr<ClassGraph> graph_;
    VisibleClasses::WantedName wanted_;
    std::unique_ptr<VisibleClasses> visible_;
};

}  // namespace qv

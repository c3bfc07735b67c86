#pragma once
// The documentation text a pick in the member list shows. The pages and sources under the
// documentation root are read as extractMemberDoc reads them; the class library adds what
// they cannot say themselves:
// - where the class came from, whose sources or javadoc archive serve without a root;
// - the method a bridge method bridges to (compareTo(Object) beside compareTo(String)),
//   whose entry is then shown, since no page documents the bridge;
// - the supertypes, whose pages hold the entry of a method that the class's page lists
//   without one (an override that javadoc documents where the overridden method is).
// The library is asked only for what a pick needs, when it needs it.

#include <functional>
#include <string>
#include <string_view>

#include "classlib/reflection/class_reflection.h"
#include "docs/member_doc.h"

namespace qv {

// The library, opened when first asked for; nullptr when there is none.
using LibraryAccess = std::function<ClassReflection*()>;

std::string pickedMemberDoc(const LibraryAccess& library, std::string_view root, std::string_view className,
                            std::string_view member, int count, std::string_view entry, std::string* why = nullptr,
                            DocOrigin* origin = nullptr);

}  // namespace qv

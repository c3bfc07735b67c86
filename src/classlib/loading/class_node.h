#pragma once
// A parsed class linked to its superclass and interfaces, as the class library keeps it.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "classlib/sources/class_source.h"
#include "classlib/formats/class_file.h"

namespace qv {

struct ClassNode;

// A public method together with the class that declares it.
struct MemberRef {
    const ClassNode* owner = nullptr;
    const MethodInfo* method = nullptr;
};

struct ClassNode {
    enum class State : std::uint8_t { Loaded, Linking, Linked, Failed };

    ClassFileInfo info;
    ClassSource* source = nullptr;  // the class path element it came from
    State state = State::Loaded;
    std::string failure;  // why linking failed, one line

    const ClassNode* superclass = nullptr;  // none for java.lang.Object and for interfaces
    std::vector<const ClassNode*> interfaces;
    // The longest way up to a class or interface with no supertypes (0 for it): a
    // supertype always stands lower than its subtypes.
    int height = 0;
    mutable std::uint64_t walkMark = 0;  // for walks over the supertypes

    // The public methods as Class.getMethods() lists them, worked out on first use.
    mutable std::optional<std::vector<MemberRef>> publicMethods;

    bool isInterface() const { return info.isInterface(); }

    // The height the linked superclass and interfaces give: one above the highest of them.
    int heightFromSupertypes() const
    {
        int above = superclass ? superclass->height + 1 : 0;
        for (const ClassNode* interface : interfaces)
            above = std::max(above, interface->height + 1);
        return above;
    }
};

}  // namespace qv

#include "classlib/loading/bridge_methods.h"

#include <string_view>
#include <vector>

#include "classlib/formats/descriptor_text.h"
#include "classlib/loading/public_methods.h"

namespace qv {
namespace {

// Whether a value of type `from` passes as one of type `to`: the same type, or a class
// type whose class is a subtype of `to`'s; any reference type passes as Object.
bool passesAs(ClassGraph& graph, std::string_view from, std::string_view to)
{
    if (from == to)
        return true;
    const bool reference = !from.empty() && (from.front() == 'L' || from.front() == '[');
    if (reference && to == "Ljava/lang/Object;")
        return true;
    if (from.size() < 3 || to.size() < 3 || from.front() != 'L' || to.front() != 'L')
        return false;
    try {
        const ClassNode* sub = graph.find(from.substr(1, from.size() - 2));
        const ClassNode* super = graph.find(to.substr(1, to.size() - 2));
        return sub && super && isSameOrSupertype(*super, *sub);
    } catch (const ClassLibraryError&) {
        return false;  // a type that cannot be read proves nothing
    }
}

}  // namespace

const MethodInfo* bridgeTarget(ClassGraph& graph, const ClassFileInfo& owner, const MethodInfo& bridge)
{
    if (!(bridge.flags & access::kBridge))
        return nullptr;
    const std::vector<std::string_view> bridgeTypes = parameterDescriptors(bridge.parameters);
    const MethodInfo* only = nullptr;
    int candidates = 0;
    for (const MethodInfo& method : owner.methods) {
        if (&method == &bridge || (method.flags & access::kBridge) || method.name != bridge.name)
            continue;
        const std::vector<std::string_view> types = parameterDescriptors(method.parameters);
        if (types.size() != bridgeTypes.size())
            continue;
        ++candidates;
        only = &method;
        bool fits = passesAs(graph, method.returnType, bridge.returnType);
        for (std::size_t i = 0; fits && i < types.size(); ++i)
            fits = passesAs(graph, types[i], bridgeTypes[i]);
        if (fits)
            return &method;
    }
    return candidates == 1 ? only : nullptr;
}

}  // namespace qv

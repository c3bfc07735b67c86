/*
 * Answers reflection's questions about one linked class of the graph: its name, public methods,
 * constructors and supertypes, each member as signature text. getMethods and methodsWhere walk
 * publicMethods of the node. Before a member's text is made, the classes its parameters, result
 * and exceptions name are looked up in the graph, so a class the library lacks fails the whole
 * listing with ClassLibraryError. A bridge method also carries the text of the method it bridges
 * to.
 */
#include "classlib/library_class.h"

#include "classlib/formats/descriptor_text.h"
#include "classlib/loading/bridge_methods.h"
#include "classlib/loading/class_graph.h"
#include "classlib/loading/member_text.h"
#include "classlib/loading/public_methods.h"

namespace qv {

std::string LibraryClass::getName() const { return className(node_.info.name); }

std::vector<ReflectedMember> LibraryClass::getMethods() const
{
    // A filter that keeps every method, so both listings run the same checks.
    return methodsWhere([](const MemberRef&) { return true; });
}

std::vector<ReflectedMember> LibraryClass::methodsWhere(const std::function<bool(const MemberRef&)>& keep) const
{
    std::vector<ReflectedMember> members;
    const auto& methods = publicMethods(node_);
    members.reserve(methods.size());
    for (const MemberRef& m : methods) {
        if (!keep(m))
            continue;
        // Checked before the text is made: a missing class throws, and no partial list is
        // returned.
        checkNamedClasses(*m.owner, *m.method);
        // nullptr unless the method is flagged as a bridge; the member's second text then stays
        // empty.
        const MethodInfo* bridged = bridgeTarget(*graph_, m.owner->info, *m.method);
        members.emplace_back(methodText(m.owner->info, *m.method),
                             bridged ? methodText(m.owner->info, *bridged) : std::string());
    }
    return members;
}

std::vector<ReflectedMember> LibraryClass::getConstructors() const
{
    std::vector<ReflectedMember> members;
    // An interface lists no constructors, so none of its methods' named classes are checked
    // either.
    if (node_.isInterface())
        return members;
    // Only the class's own declared methods, since constructors are not inherited.
    for (const MethodInfo& m : node_.info.methods)
        if (m.isConstructor()) {
            checkNamedClasses(node_, m);
            members.emplace_back(constructorText(node_.info, m));
        }
    return members;
}

ReflectedSupertypes LibraryClass::getSupertypes() const
{
    ReflectedSupertypes supertypes;
    // Unset for java.lang.Object and for an interface, because linking gives an interface no
    // superclass.
    if (node_.superclass)
        supertypes.superclass = className(node_.superclass->info.name);
    for (const ClassNode* interface : node_.interfaces)
        supertypes.interfaces.push_back(className(interface->info.name));
    return supertypes;
}

// Reflection makes an object of each public member, and finds every class its
// parameters, result and exceptions name; one it cannot find fails the listing
// (NoClassDefFoundError), as does one that cannot be loaded. The JDK's own members
// name only classes it holds.
void LibraryClass::checkNamedClasses(const ClassNode& owner, const MethodInfo& method) const
{
    if (owner.source && owner.source->isJdkLibrary())
        return;
    const auto check = [&](std::string_view internalName) {
        if (!graph_->find(internalName))
            throw ClassLibraryError(graph_->describe(owner) + ": " + className(internalName) + ", which " +
                                    std::string(method.name) + " names, cannot be found (NoClassDefFoundError)");
    };
    // A descriptor's class, arrays' element classes included; primitives name none.
    const auto checkType = [&](std::string_view descriptor) {
        while (descriptor.starts_with('['))
            descriptor.remove_prefix(1);
        // "[[Ljava/lang/String;" loses its brackets and gives java/lang/String; "I" is too short
        // and names no class.
        if (descriptor.size() > 2 && descriptor.front() == 'L')
            check(descriptor.substr(1, descriptor.size() - 2));
    };
    for (const std::string_view type : parameterDescriptors(method.parameters))
        checkType(type);
    checkType(method.returnType);
    // Exceptions come as internal names rather than descriptors, so they are checked without
    // unwrapping.
    for (const std::string_view exception : owner.info.exceptionsOf(method))
        check(exception);
}

}  // namespace qv

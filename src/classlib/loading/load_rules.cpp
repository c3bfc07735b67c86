// The rules the JVM applies when it loads a class, beyond the class file's own form: the
// class-file versions it reads, and what a class's supertypes must be.

#include "classlib/loading/load_rules.h"

#include <algorithm>

#include "classlib/formats/descriptor_text.h"
#include "classlib/loading/class_graph.h"
#include "classlib/reflection/class_reflection.h"

namespace qv {

std::string classFileVersionProblem(const ClassFileInfo& info, const std::function<int()>& supportedMajor)
{
    if (info.name == "java/lang/Object")
        return {};
    const auto version = std::to_string(info.majorVersion) + "." + std::to_string(info.minorVersion);
    if (info.majorVersion < 45)
        return "unsupported class file version " + version;
    const int supported = supportedMajor();
    if (supported != 0 && info.majorVersion > supported)
        return "compiled by a more recent version of the Java Runtime (class file version " + version +
               "); this Java Runtime only recognizes class file versions up to " + std::to_string(supported) + ".0";
    if (info.majorVersion >= 56 && info.minorVersion == 0xFFFF)
        return "uses preview features (class file version " + version + "), which are not enabled";
    if (info.majorVersion >= 56 && info.minorVersion != 0)
        return "unsupported minor version (class file version " + version + ")";
    return {};
}

namespace {

// In one runtime package: the same package name and the same loader (the class path's
// classes and the JDK's never share one).
bool samePackage(const ClassNode& a, const ClassNode& b)
{
    return packageOf(a.info.name) == packageOf(b.info.name) && a.source->isJdkLibrary() == b.source->isJdkLibrary();
}

// A supertype from another package must be public, and a JDK class of the class path's
// supertypes in a package its module exports to everyone.
bool canAccess(const ClassNode& from, const ClassNode& to)
{
    if (!(to.info.flags & access::kPublic))
        return samePackage(from, to);
    if (to.source->isJdkLibrary() && !from.source->isJdkLibrary())
        return to.source->store().exportsPackage(packageOf(to.info.name));
    return true;
}

// A sealed type names its subtypes, which must be of its own module: for the JDK's
// classes the JDK, for the class path's (the unnamed module) its own runtime package.
bool permits(const ClassNode& sealed, const ClassNode& sub)
{
    if (!sealed.info.sealed)
        return true;
    const auto& permitted = sealed.info.permittedSubclasses;
    if (std::find(permitted.begin(), permitted.end(), sub.info.name) == permitted.end())
        return false;
    return sealed.source->isJdkLibrary() ? sub.source->isJdkLibrary() : samePackage(sealed, sub);
}

}  // namespace

void checkSupertypes(const ClassNode& node, const std::string& where)
{
    const std::string name = className(node.info.name);
    if (const ClassNode* super = node.superclass) {
        const std::string superName = className(super->info.name);
        if (super->isInterface())
            throw ClassLibraryError(where + ": class " + name + " has interface " + superName + " as super class");
        if (super->info.flags & access::kFinal)
            throw ClassLibraryError(where + ": class " + name + " cannot inherit from final class " + superName);
        if (!canAccess(node, *super))
            throw ClassLibraryError(where + ": class " + name + " cannot access its superclass " + superName);
        if (!permits(*super, node))
            throw ClassLibraryError(where + ": class " + name + " cannot inherit from sealed class " + superName);
    }
    for (const ClassNode* interface : node.interfaces) {
        const std::string interfaceName = className(interface->info.name);
        if (!interface->isInterface())
            throw ClassLibraryError(where + ": class " + name + " can not implement " + interfaceName +
                                    ", because it is not an interface");
        if (!canAccess(node, *interface))
            throw ClassLibraryError(where + ": class " + name + " cannot access its superinterface " +
                                    interfaceName);
        if (!permits(*interface, node))
            throw ClassLibraryError(where + ": class " + name + " cannot implement sealed interface " +
                                    interfaceName);
    }
}

}  // namespace qv

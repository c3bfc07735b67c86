#pragma once
// A class of the library as reflection shows it: its public members' signature texts,
// and its supertypes.

#include <functional>
#include <memory>

#include "classlib/loading/class_node.h"
#include "classlib/reflection/class_reflection.h"

namespace qv {

class ClassGraph;

class LibraryClass : public ReflectedClass {
public:
    LibraryClass(std::shared_ptr<ClassGraph> graph, const ClassNode& node) : graph_(std::move(graph)), node_(node) {}

    std::string getName() const override;
    std::vector<ReflectedMember> getMethods() const override;
    std::vector<ReflectedMember> getConstructors() const override;
    ReflectedSupertypes getSupertypes() const override;

    // The public methods getMethods lists, those `keep` accepts; `keep` learns each
    // method's declaring class. May throw ClassLibraryError.
    std::vector<ReflectedMember> methodsWhere(const std::function<bool(const MemberRef&)>& keep) const;

private:
    void checkNamedClasses(const ClassNode& owner, const MethodInfo& method) const;

    std::shared_ptr<ClassGraph> graph_;  // keeps the node alive
    const ClassNode& node_;
};

}  // namespace qv

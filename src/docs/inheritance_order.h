#pragma once
// The order in which javadoc looks through a type's supertypes for documentation to
// inherit: the superclasses first, nearest first; then the interfaces of the type, each
// followed by those it extends, then those of each superclass in turn. Each supertype is
// visited once, the type itself never. Pages and sources both follow it.

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv {

// How far up a walk goes, at most: no real hierarchy is deeper, and a broken one that
// loops ends here.
inline constexpr int kMaxSupertypeDepth = 64;

// The supertypes of a Node (a type as the walk carries it: a name, a parsed source).
template <class Node>
struct SupertypeGraph {
    std::function<std::optional<Node>(const Node&)> superclass;
    std::function<std::vector<Node>(const Node&)> interfaces;
    std::function<std::string(const Node&)> name;  // tells supertypes apart
};

// Calls `visit(node, viaSuperclass)` for each supertype of `start` in javadoc's order;
// `viaSuperclass` is true for the superclasses. `visit` returns true to stop the walk.
template <class Node, class Visit>
void walkSupertypes(const Node& start, const SupertypeGraph<Node>& graph, Visit&& visit)
{
    std::set<std::string> seen{graph.name(start)};
    std::vector<Node> classes{start};
    while (classes.size() < static_cast<std::size_t>(kMaxSupertypeDepth)) {
        std::optional<Node> super = graph.superclass(classes.back());
        if (!super || !seen.insert(graph.name(*super)).second)
            break;
        if (visit(*super, true))
            return;
        classes.push_back(std::move(*super));
    }
    bool stopped = false;
    const std::function<void(const Node&, int)> throughInterface = [&](const Node& interface, int depth) {
        if (stopped || depth >= kMaxSupertypeDepth || !seen.insert(graph.name(interface)).second)
            return;
        if ((stopped = visit(interface, false)))
            return;
        for (const Node& super : graph.interfaces(interface))
            throughInterface(super, depth + 1);
    };
    for (const Node& cls : classes)
        for (const Node& interface : graph.interfaces(cls))
            throughInterface(interface, 0);
}

}  // namespace qv

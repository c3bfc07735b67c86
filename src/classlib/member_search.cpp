/*
 * Lists, for one visible class at a time, the signature texts of the members whose names the
 * search wants. membersAt asks VisibleClasses, from glances at class files, whether anything could
 * match, and only then loads the class through the graph. An inherited method is listed at this
 * class only when its owner is not itself visible, so each member shows once where a user can see
 * it.
 */
#include "classlib/member_search.h"

#include "classlib/library_class.h"
#include "classlib/loading/class_graph.h"

namespace qv {

MemberSearch::MemberSearch(std::shared_ptr<ClassGraph> graph, VisibleClasses::WantedName wanted,
                           VisibleClasses::Skipped skipped)
    : graph_(std::move(graph)), wanted_(std::move(wanted)),
      visible_(std::make_unique<VisibleClasses>(*graph_, std::move(skipped), wanted_))
{
}

MemberSearch::~MemberSearch() = default;

const std::vector<VisibleClass>& MemberSearch::classes() const { return visible_->classes(); }

std::vector<std::string> MemberSearch::membersAt(const VisibleClass& cls)
{
    std::vector<std::string> texts;
    const bool constructorsWanted = wanted_(cls.simpleName);
    // Constructors are tested by the class's innermost name, so a class whose name is wanted is
    // loaded even when no method could match.
    if (!constructorsWanted && !visible_->mayHaveWanted(cls.internalName))
        return texts;
    const ClassNode* node = graph_->find(cls.internalName);
    if (!node)
        return texts;  // gone since it was listed
    const LibraryClass found(graph_, *node);
    if (constructorsWanted)
        for (const ReflectedMember& member : found.getConstructors())
            texts.push_back(member.toString());
    const auto listedHere = [&](const MemberRef& m) {
        return wanted_(m.method->name) && (m.owner == node || !visible_->isVisible(m.owner->info.name));
    };
    for (const ReflectedMember& member : found.methodsWhere(listedHere))
        texts.push_back(member.toString());
    return texts;
}

}  // namespace qv

#include "classlib/loading/public_methods.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace qv {
namespace {

// Marks the nodes one walk over a hierarchy has met, so that the walk needs no set of
// its own.
std::uint64_t nextWalkMark()
{
    static thread_local std::uint64_t mark = 0;
    return ++mark;
}

// The interfaces of a hierarchy with the interfaces that extend each of them there.
using SubinterfaceMap = std::unordered_map<const ClassNode*, std::vector<const ClassNode*>>;

// Calls `visit` with each type above `from` (its superclass and interfaces, theirs,
// ...), or, given `below`, with each interface below it there, each once, until `visit`
// returns true; returns whether it did.
template <class Visit>
bool anyRelatedType(const ClassNode& from, const SubinterfaceMap* below, Visit visit)
{
    const std::uint64_t mark = nextWalkMark();
    static thread_local std::vector<const ClassNode*> pending;
    pending.assign(1, &from);
    const auto reach = [&](const ClassNode* related) {
        if (related->walkMark == mark)
            return false;
        related->walkMark = mark;
        if (visit(*related))
            return true;
        pending.push_back(related);
        return false;
    };
    while (!pending.empty()) {
        const ClassNode* node = pending.back();
        pending.pop_back();
        const std::vector<const ClassNode*>* next = &node->interfaces;
        if (below) {
            const auto found = below->find(node);
            if (found == below->end())
                continue;
            next = &found->second;
        } else if (node->superclass && reach(node->superclass)) {
            return true;
        }
        for (const ClassNode* related : *next)
            if (reach(related))
                return true;
    }
    return false;
}

// The keyed list of pub(C). Names, parameter lists and return types are interned, so a
// key is the triple of their addresses; only methods of one key meet in the merge. An
// open-addressing table maps a key to its group, whose entries are chained in insertion
// order. A group's live entries are either one class's method or methods of interfaces
// none of which extends another. A class's method is weighed against the group's class
// method by height (both lie on the superclass chain being merged); an interface's
// method is looked up by the interfaces related to its own, so that unrelated interfaces
// cost nothing however many there are. One merger is reused for every class.
class MethodMerger {
public:
    // `subinterfaces`: those of the hierarchy being merged.
    void reset(std::size_t expected, const SubinterfaceMap& subinterfaces)
    {
        subinterfaces_ = &subinterfaces;
        entries_.clear();
        groups_.clear();
        interfaceEntries_.clear();
        std::size_t size = 16;
        while (size < 2 * expected)
            size *= 2;
        slots_.assign(size, -1);
    }

    void merge(MemberRef m)
    {
        const int groupIndex = groupOf(*m.method);
        Group& group = groups_[groupIndex];
        const ClassNode& d = *m.owner;
        if (d.isInterface()) {
            if (group.classEntry >= 0 || !mergeInterfaceMethod(groupIndex, d))
                return;  // a class's method beats an interface's
        } else {
            if (group.classEntry >= 0) {
                Entry& x = entries_[group.classEntry];
                if (d.height <= x.ref.owner->height)
                    return;  // x is the same method or overrides m
                x.alive = false;
            }
            for (int i = group.first; group.liveInterfaces > 0 && i >= 0; i = entries_[i].next)
                if (entries_[i].alive && entries_[i].ref.owner->isInterface())
                    removeInterfaceEntry(groupIndex, i);
        }
        append(groupIndex, m);
    }

    std::vector<MemberRef> result() const
    {
        std::size_t alive = 0;
        for (const Entry& e : entries_)
            alive += e.alive;
        std::vector<MemberRef> out;
        out.reserve(alive);
        for (const Entry& e : entries_)
            if (e.alive)
                out.push_back(e.ref);
        return out;
    }

private:
    struct Entry {
        MemberRef ref;
        int next;
        bool alive;
    };
    struct Group {
        const MethodInfo* key;
        int first = -1;
        int last = -1;
        int classEntry = -1;  // the live method of a class, if any
        int liveInterfaces = 0;
    };
    struct OwnerKey {
        int group;
        const ClassNode* owner;
        bool operator==(const OwnerKey&) const = default;
    };
    struct OwnerKeyHash {
        std::size_t operator()(const OwnerKey& k) const
        {
            return std::hash<const void*>()(k.owner) * 31 + static_cast<std::size_t>(k.group);
        }
    };

    // False when m, declared by interface d, is dropped; else the entries it overrides
    // are gone. As no live owner extends another, when d is a supertype of one none is
    // a supertype of d.
    bool mergeInterfaceMethod(int groupIndex, const ClassNode& d)
    {
        if (groups_[groupIndex].liveInterfaces == 0)
            return true;
        const auto isOwner = [&](const ClassNode& type) { return interfaceEntries_.contains({groupIndex, &type}); };
        if (isOwner(d) || anyRelatedType(d, subinterfaces_, isOwner))
            return false;  // the same method, or one that overrides m
        anyRelatedType(d, nullptr, [&](const ClassNode& type) {
            if (const auto found = interfaceEntries_.find({groupIndex, &type}); found != interfaceEntries_.end())
                removeInterfaceEntry(groupIndex, found->second);  // m overrides it
            return false;
        });
        return true;
    }

    void removeInterfaceEntry(int groupIndex, int entry)
    {
        entries_[entry].alive = false;
        --groups_[groupIndex].liveInterfaces;
        interfaceEntries_.erase({groupIndex, entries_[entry].ref.owner});
    }

    void append(int groupIndex, MemberRef m)
    {
        Group& group = groups_[groupIndex];
        const int added = static_cast<int>(entries_.size());
        entries_.push_back(Entry{m, -1, true});
        if (group.last >= 0)
            entries_[group.last].next = added;
        else
            group.first = added;
        group.last = added;
        if (m.owner->isInterface()) {
            interfaceEntries_.emplace(OwnerKey{groupIndex, m.owner}, added);
            ++group.liveInterfaces;
        } else {
            group.classEntry = added;
        }
    }

    int groupOf(const MethodInfo& m)
    {
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = hashOf(m) & mask;
        while (slots_[slot] >= 0 && !sameKey(*groups_[slots_[slot]].key, m))
            slot = (slot + 1) & mask;
        if (slots_[slot] < 0) {
            slots_[slot] = static_cast<int>(groups_.size());
            groups_.push_back(Group{&m});
        }
        return slots_[slot];
    }

    static std::size_t hashOf(const MethodInfo& m)
    {
        const auto a = reinterpret_cast<std::uintptr_t>(m.name.data());
        const auto b = reinterpret_cast<std::uintptr_t>(m.parameters.data());
        const auto c = reinterpret_cast<std::uintptr_t>(m.returnType.data());
        return ((a * 0x9E3779B97F4A7C15ull ^ b) * 0xC2B2AE3D27D4EB4Full ^ c) * 0x165667B19E3779F9ull >> 17;
    }
    static bool sameKey(const MethodInfo& x, const MethodInfo& m)
    {
        return x.name.data() == m.name.data() && x.parameters.data() == m.parameters.data() &&
               x.returnType.data() == m.returnType.data();
    }

    std::vector<Entry> entries_;
    std::vector<Group> groups_;
    std::vector<int> slots_;
    std::unordered_map<OwnerKey, int, OwnerKeyHash> interfaceEntries_;  // the live entry of an interface
    const SubinterfaceMap* subinterfaces_ = nullptr;
};

// The supertypes whose lists go into pub(node): the superclass (not for an interface),
// then the interfaces in class-file order; nullptr past the last.
const ClassNode* supertypeToMerge(const ClassNode& node, std::size_t index)
{
    if (!node.isInterface() && node.superclass) {
        if (index == 0)
            return node.superclass;
        --index;
    }
    return index < node.interfaces.size() ? node.interfaces[index] : nullptr;
}

struct SupertypeList {
    const ClassNode* supertype;
    const std::vector<MemberRef>* list;
};

// pub(c) from c's own methods and its supertypes' lists; an interface's static methods
// are not inherited.
std::vector<MemberRef> mergeLists(const ClassNode& c, const std::vector<SupertypeList>& lists,
                                  const SubinterfaceMap& subinterfaces)
{
    std::size_t expected = c.info.methods.size();
    for (const SupertypeList& l : lists)
        expected += l.list->size();
    static thread_local MethodMerger merger;
    merger.reset(expected, subinterfaces);
    for (const MethodInfo& m : c.info.methods)
        if (!m.isConstructor())
            merger.merge({&c, &m});
    for (const SupertypeList& l : lists)
        for (const MemberRef& m : *l.list)
            if (!l.supertype->isInterface() || (m.method->flags & access::kStatic) == 0)
                merger.merge(m);
    return merger.result();
}

// The interfaces among `c` and its supertypes, each with those of them that extend it.
SubinterfaceMap subinterfacesOf(const ClassNode& c)
{
    SubinterfaceMap subinterfaces;
    std::unordered_set<const ClassNode*> seen{&c};
    std::vector<const ClassNode*> pending{&c};
    while (!pending.empty()) {
        const ClassNode* node = pending.back();
        pending.pop_back();
        if (node->superclass && seen.insert(node->superclass).second)
            pending.push_back(node->superclass);
        for (const ClassNode* i : node->interfaces) {
            if (node->isInterface())
                subinterfaces[i].push_back(node);
            if (seen.insert(i).second)
                pending.push_back(i);
        }
    }
    return subinterfaces;
}

}  // namespace

bool isSameOrSupertype(const ClassNode& type, const ClassNode& of)
{
    return &type == &of || anyRelatedType(of, nullptr, [&](const ClassNode& above) { return &above == &type; });
}

const std::vector<MemberRef>& publicMethods(const ClassNode& c)
{
    if (c.publicMethods)
        return *c.publicMethods;
    // The lists of the supertypes that have none yet are worked out first, each once,
    // without recursion; a list is dropped as soon as the last class that merges it is
    // done, so a deep hierarchy holds a few lists at a time, not one per level. Only the
    // list asked for is kept.
    struct Pending {
        int users = 0;
        std::optional<std::vector<MemberRef>> list;
    };
    std::unordered_map<const ClassNode*, Pending> pending;
    std::vector<const ClassNode*> order;  // supertypes before their subtypes
    struct Frame {
        const ClassNode* node;
        std::size_t next;
    };
    std::vector<Frame> stack{{&c, 0}};
    pending[&c];
    while (!stack.empty()) {
        const ClassNode* node = stack.back().node;
        const ClassNode* supertype = supertypeToMerge(*node, stack.back().next++);
        if (!supertype) {
            order.push_back(node);
            stack.pop_back();
        } else if (!supertype->publicMethods) {
            auto [entry, fresh] = pending.try_emplace(supertype);
            ++entry->second.users;
            if (fresh)
                stack.push_back({supertype, 0});
        }
    }

    const SubinterfaceMap subinterfaces = subinterfacesOf(c);
    std::vector<SupertypeList> lists;
    for (const ClassNode* node : order) {
        lists.clear();
        for (std::size_t i = 0; const ClassNode* supertype = supertypeToMerge(*node, i); ++i)
            lists.push_back({supertype, supertype->publicMethods ? &*supertype->publicMethods : &*pending[supertype].list});
        std::vector<MemberRef> merged = mergeLists(*node, lists, subinterfaces);
        for (const SupertypeList& l : lists)
            if (!l.supertype->publicMethods) {
                Pending& used = pending[l.supertype];
                if (--used.users == 0)
                    used.list.reset();
            }
        if (node == &c)
            c.publicMethods = std::move(merged);
        else
            pending[node].list = std::move(merged);
    }
    return *c.publicMethods;
}

}  // namespace qv

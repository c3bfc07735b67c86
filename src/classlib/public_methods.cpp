#include "classlib/public_methods.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace qv {
namespace {

// Marks the nodes one supertype walk has met, so that the walk needs no set of its own.
std::uint64_t nextWalkMark()
{
    static thread_local std::uint64_t mark = 0;
    return ++mark;
}

// True when `type` is `of` or one of its supertypes. A supertype stands lower in the
// hierarchy than its subtypes, so branches at or below `type`'s height are not entered.
bool reaches(const ClassNode& type, const ClassNode& of)
{
    if (&type == &of)
        return true;
    if (of.height <= type.height)
        return false;
    const std::uint64_t mark = nextWalkMark();
    std::vector<const ClassNode*> pending{&of};
    of.walkMark = mark;
    while (!pending.empty()) {
        const ClassNode& node = *pending.back();
        pending.pop_back();
        const auto visit = [&](const ClassNode* next) {
            if (next == &type)
                return true;
            if (next->height > type.height && next->walkMark != mark) {
                next->walkMark = mark;
                pending.push_back(next);
            }
            return false;
        };
        if (node.superclass && visit(node.superclass))
            return true;
        for (const ClassNode* i : node.interfaces)
            if (visit(i))
                return true;
    }
    return false;
}

// The keyed list of pub(C). Names, parameter lists and return types are interned, so a
// key is the triple of their addresses; only methods of one key meet in the merge. An
// open-addressing table maps a key to its group, whose entries are chained in insertion
// order. Within a group the live entries are either one class's method or methods of
// interfaces none of which extends another, so most merges decide without looking at
// the group's other entries. One merger is reused for every class.
class MethodMerger {
public:
    void reset(std::size_t expected)
    {
        entries_.clear();
        groups_.clear();
        interfaceOwners_.clear();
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
            if (group.classEntry >= 0)
                return;  // a class's method beats an interface's
            if (!mergeInterfaceMethod(groupIndex, d))
                return;
        } else {
            if (group.classEntry >= 0) {
                // Both come from the superclass chain being merged, so the higher one is
                // the subclass.
                Entry& x = entries_[group.classEntry];
                if (d.height <= x.ref.owner->height)
                    return;  // x is the same method or overrides m
                x.alive = false;
            }
            if (group.lowest <= group.highest)  // interfaces' methods came in since the last class's
                for (int i = group.first; i >= 0; i = entries_[i].next)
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
        // The heights of the interfaces of the group's entries since it last held none;
        // a live entry's owner lies within them.
        int lowest = 0;
        int highest = -1;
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
    // are gone.
    bool mergeInterfaceMethod(int groupIndex, const ClassNode& d)
    {
        Group& group = groups_[groupIndex];
        if (interfaceOwners_.contains({groupIndex, &d}))
            return false;  // the same method again
        // A supertype stands lower than its subtypes: when d stands at or below every
        // entry's owner, or at or above every one, and is none of them, neither the one
        // nor the other can extend it.
        const bool mayExtendAnOwner = group.lowest < d.height;
        const bool mayBeExtended = d.height < group.highest;
        if (!mayExtendAnOwner && !mayBeExtended)
            return true;
        for (int i = group.first; i >= 0; i = entries_[i].next) {
            Entry& x = entries_[i];
            if (!x.alive)
                continue;
            if (reaches(d, *x.ref.owner))
                return false;  // x overrides m
            if (reaches(*x.ref.owner, d))
                removeInterfaceEntry(groupIndex, i);  // m overrides x
        }
        return true;
    }

    void removeInterfaceEntry(int groupIndex, int entry)
    {
        entries_[entry].alive = false;
        interfaceOwners_.erase({groupIndex, entries_[entry].ref.owner});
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
            interfaceOwners_.insert({groupIndex, m.owner});
            if (group.highest < group.lowest) {
                group.lowest = group.highest = m.owner->height;
            } else {
                group.lowest = std::min(group.lowest, m.owner->height);
                group.highest = std::max(group.highest, m.owner->height);
            }
        } else {
            group.classEntry = added;
            group.highest = -1;  // no interface's method lives beside a class's
            group.lowest = 0;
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
    std::unordered_set<OwnerKey, OwnerKeyHash> interfaceOwners_;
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

std::vector<MemberRef> mergeLists(const ClassNode& c, const std::vector<const std::vector<MemberRef>*>& supertypeLists)
{
    std::size_t expected = c.info.methods.size();
    for (const auto* list : supertypeLists)
        expected += list->size();
    static thread_local MethodMerger merger;
    merger.reset(expected);
    for (const MethodInfo& m : c.info.methods)
        if (!m.isConstructor())
            merger.merge({&c, &m});
    const bool fromSuperclass = !c.isInterface() && c.superclass;
    for (std::size_t i = 0; i < supertypeLists.size(); ++i) {
        const bool interfaceList = i > 0 || !fromSuperclass;
        for (const MemberRef& m : *supertypeLists[i])
            if (!interfaceList || (m.method->flags & access::kStatic) == 0)
                merger.merge(m);
    }
    return merger.result();
}

}  // namespace

bool isSameOrSupertype(const ClassNode& type, const ClassNode& of)
{
    return reaches(type, of);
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

    std::vector<const std::vector<MemberRef>*> lists;
    for (const ClassNode* node : order) {
        lists.clear();
        for (std::size_t i = 0; const ClassNode* supertype = supertypeToMerge(*node, i); ++i)
            lists.push_back(supertype->publicMethods ? &*supertype->publicMethods : &*pending[supertype].list);
        std::vector<MemberRef> merged = mergeLists(*node, lists);
        for (std::size_t i = 0; const ClassNode* supertype = supertypeToMerge(*node, i); ++i)
            if (!supertype->publicMethods) {
                Pending& used = pending[supertype];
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

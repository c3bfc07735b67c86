/*
 * Writes jars of made-up class files for the hierarchy stress tests. Each public writer builds
 * ClassDraft values, turns each into bytes with writeClass, and packs them with writeZip as one
 * entry named after the class plus ".class". numberedMethods and constructor supply the method
 * lists. interfaceDraft shapes the interfaces. writeImplementerJar writes the interfaces, then any
 * extra types, and last an abstract class that names each given interface in the given order.
 */
#include "hostile_libraries.h"

#include <string>
#include <vector>

#include "class_writer.h"
#include "zip_writer.h"

namespace qv::test {
namespace {

constexpr std::uint16_t kPublic = 0x0001;
constexpr std::uint16_t kPublicAbstract = 0x0401;
constexpr std::uint16_t kInterface = 0x0601;  // public, interface, abstract

// The methods m0, m1, ... of no parameters and no result.
std::vector<MethodDraft> numberedMethods(int count, std::uint16_t flags)
{
    std::vector<MethodDraft> methods;
    // A count of zero or less gives an empty list, which is how the middle classes of a chain get
    // no numbered methods.
    for (int i = 0; i < count; ++i)
        methods.push_back({flags, "m" + std::to_string(i), "()V", {}});
    return methods;
}

MethodDraft constructor() { return {kPublic, "<init>", "()V", {}}; }

}  // namespace

void writeClassChainJar(const std::filesystem::path& jar, int depth, int sharedMethods)
{
    std::vector<ZipEntry> entries;
    entries.reserve(static_cast<std::size_t>(depth));
    for (int i = 0; i < depth; ++i) {
        ClassDraft draft;
        draft.name = "h/C" + std::to_string(i);
        draft.superName = i == 0 ? "java/lang/Object" : "h/C" + std::to_string(i - 1);
        // Only the root and the top get the shared methods. With depth 900 and 20000, h/C0 and
        // h/C899 each declare m0 to m19999, and the 898 classes between declare only a
        // constructor. With depth 1 the root is the top and gets them once.
        draft.methods = numberedMethods(i == 0 || i == depth - 1 ? sharedMethods : 0, kPublic);
        // The constructor goes after the numbered methods, so mN keeps index N in the declared
        // list.
        draft.methods.push_back(constructor());
        entries.push_back({draft.name + ".class", writeClass(draft), false});
    }
    writeZip(jar, entries);
}

namespace {

// An interface gets no constructor and leaves superName at the ClassDraft default. Its methods
// take the abstract flags, not plain public.
ClassDraft interfaceDraft(std::string name, std::vector<std::string> extended, int methods)
{
    ClassDraft draft;
    draft.flags = kInterface;
    draft.name = std::move(name);
    draft.interfaces = std::move(extended);
    draft.methods = numberedMethods(methods, kPublicAbstract);
    return draft;
}

// The jar of `interfaces` and an abstract class `implementer` that implements them all.
void writeImplementerJar(const std::filesystem::path& jar, const std::vector<ClassDraft>& interfaces,
                         const std::string& implementer, std::vector<ClassDraft> more = {})
{
    std::vector<ZipEntry> entries;
    ClassDraft all;
    all.flags = 0x0421;  // public, super, abstract
    all.name = implementer;
    all.methods.push_back(constructor());
    // The interfaces are added to the entries and to the implementer's list in the same pass, so
    // the class names them in the order given.
    for (const ClassDraft& draft : interfaces) {
        entries.push_back({draft.name + ".class", writeClass(draft), false});
        all.interfaces.push_back(draft.name);
    }
    for (const ClassDraft& draft : more)
        entries.push_back({draft.name + ".class", writeClass(draft), false});
    // The implementer is the last entry, after every type it names.
    entries.push_back({all.name + ".class", writeClass(all), false});
    writeZip(jar, entries);
}

}  // namespace

void writeWideInterfacesJar(const std::filesystem::path& jar, int count, int methods)
{
    std::vector<ClassDraft> interfaces;
    for (int i = 0; i < count; ++i)
        interfaces.push_back(interfaceDraft("h/I" + std::to_string(i), {}, methods));
    writeImplementerJar(jar, interfaces, "h/Wide");
}

void writeInterfaceChainJar(const std::filesystem::path& jar, int depth, int methods)
{
    std::vector<ClassDraft> chain;
    for (int i = 0; i < depth; ++i)
        chain.push_back(interfaceDraft("h/J" + std::to_string(i), i == 0 ? std::vector<std::string>() : std::vector<std::string>{"h/J" + std::to_string(i - 1)}, methods));
    // The top is copied out before pop_back removes it from the vector.
    const ClassDraft top = chain.back();
    chain.pop_back();
    // Only the top interface is implemented directly. The lower levels are written through `more`
    // and are reached only through each level's extends list.
    writeImplementerJar(jar, {top}, "h/Deep", chain);
}

void writeMixedInterfacesJar(const std::filesystem::path& jar, int pairs, int methods)
{
    std::vector<ClassDraft> interfaces;
    for (int i = 0; i < pairs; ++i) {
        interfaces.push_back(interfaceDraft("h/P" + std::to_string(i), {}, methods));
        // Each Q shares the same method names as its P but sits one level higher, above h/E. h/E
        // is written once through `more`, with zero methods.
        interfaces.push_back(interfaceDraft("h/Q" + std::to_string(i), {"h/E"}, methods));
    }
    writeImplementerJar(jar, interfaces, "h/Mixed", {interfaceDraft("h/E", {}, 0)});
}

}  // namespace qv::test

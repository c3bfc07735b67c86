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
        draft.methods = numberedMethods(i == 0 || i == depth - 1 ? sharedMethods : 0, kPublic);
        draft.methods.push_back(constructor());
        entries.push_back({draft.name + ".class", writeClass(draft), false});
    }
    writeZip(jar, entries);
}

void writeWideInterfacesJar(const std::filesystem::path& jar, int count, int methods)
{
    std::vector<ZipEntry> entries;
    ClassDraft wide;
    wide.flags = 0x0421;  // public, super, abstract
    wide.name = "h/Wide";
    for (int i = 0; i < count; ++i) {
        ClassDraft draft;
        draft.flags = kInterface;
        draft.name = "h/I" + std::to_string(i);
        draft.methods = numberedMethods(methods, kPublicAbstract);
        entries.push_back({draft.name + ".class", writeClass(draft), false});
        wide.interfaces.push_back(draft.name);
    }
    wide.methods.push_back(constructor());
    entries.push_back({wide.name + ".class", writeClass(wide), false});
    writeZip(jar, entries);
}

}  // namespace qv::test

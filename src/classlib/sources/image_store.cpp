// The runtime image's classes (lib/modules).
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "classlib/sources/module_exports.h"
#include "classlib/sources/store_readers.h"
#include "classlib/formats/class_file.h"
#include "classlib/formats/random_access_input.h"
#include "classlib/formats/runtime_image.h"
#include "platform/utf8_path.h"

namespace qv::sources {
namespace {

// The image is read with positioned reads, each within the size the file had when it was
// opened, its index a page at a time as look-ups need it: a file cut short or rewritten
// under the program gives a clear error at the next read, never a fault. (A mapped file
// that shrank would fault at the next read of a page past its new end.)
class ImageStore : public ClassStore, public NameIndex {
public:
    explicit ImageStore(const std::filesystem::path& file) : file_(file)
    {
        try {
            image_.emplace(RandomAccessInput::openFile(file));
        } catch (const FormatError& e) {
            failIn(utf8Of(file_), e);
        }
    }

    bool read(std::string_view internalName, ClassBytes& out) override
    {
        try {
            const std::size_t slash = internalName.rfind('/');
            if (slash == std::string_view::npos)
                return false;  // the image holds no class outside a package
            const auto module = moduleOf(internalName.substr(0, slash));
            if (module.empty())
                return false;
            std::string name;
            name.reserve(module.size() + internalName.size() + 8);
            ((name += '/') += module) += '/';
            (name += internalName) += kClassSuffix;
            const auto location = image_->find(name);
            if (!location)
                return false;
            out.bytes = image_->read(*location, out.buffer);
            return true;
        } catch (const FormatError& e) {
            failIn(describe(internalName), e);
        }
    }

    void forEachClass(const std::function<void(std::string_view)>& visit) override
    {
        forEachClassWhere([](const RuntimeImage::Location&) { return true; }, visit);
    }

    // The image's strings are its index of names: the few strings that end in the name
    // are found in one pass over them, then the classes named by them.
    NameIndex* nameIndex() override { return this; }

    void forEachClassEndingIn(std::string_view lastName, const std::function<void(std::string_view)>& visit) override
    {
        const std::vector<std::uint32_t> bases = stringsWhere([&](std::string_view s) {
            return s.ends_with(lastName) && (s.size() == lastName.size() || s[s.size() - lastName.size() - 1] == '$');
        });
        if (!bases.empty())
            forEachClassWhere([&](const RuntimeImage::Location& l) { return contains(bases, l.base); }, visit);
    }

    bool holdsPackageUnder(std::string_view first) override
    {
        const std::vector<std::uint32_t> parents = stringsWhere([&](std::string_view s) {
            return s.starts_with(first) && (s.size() == first.size() || s[first.size()] == '/');
        });
        bool held = false;
        if (!parents.empty())
            forEachClassWhere([&](const RuntimeImage::Location& l) { return !held && contains(parents, l.parent); },
                              [&](std::string_view) { held = true; });
        return held;
    }

    std::string describe(std::string_view internalName) const override
    {
        return utf8Of(file_) + ": " + std::string(internalName) + ".class";
    }

    bool ownsPackage(std::string_view packagePath) override { return !moduleOf(packagePath).empty(); }

    bool exportsPackage(std::string_view packagePath) override
    {
        const std::string_view module = moduleOf(packagePath);
        if (module.empty())
            return true;
        try {
            return exports_.exports(module, packagePath);
        } catch (const FormatError& e) {
            failIn(utf8Of(file_) + ": /" + std::string(module) + "/module-info.class", e);
        }
    }

private:
    // Whether the offsets (in ascending order, as stringsWhere gives them) hold `offset`.
    static bool contains(const std::vector<std::uint32_t>& sorted, std::uint32_t offset)
    {
        return std::binary_search(sorted.begin(), sorted.end(), offset);
    }

    // Calls `visit` with the internal name of every class whose location `accept`s.
    template <typename Accept>
    void forEachClassWhere(Accept accept, const std::function<void(std::string_view)>& visit)
    {
        try {
            std::string name;
            for (std::uint32_t slot = 0; slot < image_->slotCount(); ++slot) {
                const auto location = image_->locationAt(slot);
                if (!accept(location))
                    continue;
                const auto module = image_->string(location.module);
                if (image_->string(location.extension) != "class" || module.empty() || module == "modules" ||
                    module == "packages")
                    continue;
                const auto base = image_->string(location.base);
                if (base == "module-info")
                    continue;
                name = image_->string(location.parent);
                if (!name.empty())
                    name += '/';
                name += base;
                visit(name);
            }
        } catch (const FormatError& e) {
            failIn(utf8Of(file_), e);
        }
    }

    // The image's index is read as it is asked for: any read may meet a file cut short.
    std::vector<std::uint32_t> stringsWhere(const std::function<bool(std::string_view)>& wanted)
    {
        try {
            return image_->stringsWhere(wanted);
        } catch (const FormatError& e) {
            failIn(utf8Of(file_), e);
        }
    }

    // The module of a package (java/lang). Only packages the image holds are remembered:
    // a name asked about in vain costs its look-up again, not memory for good.
    std::string_view moduleOf(std::string_view packagePath)
    {
        std::string key(packagePath);
        if (auto found = modules_.find(key); found != modules_.end())
            return found->second;
        std::string dotted = key;
        for (char& c : dotted)
            if (c == '/')
                c = '.';
        std::string_view module;
        try {
            module = image_->moduleOfPackage(dotted).value_or(std::string_view());
        } catch (const FormatError& e) {
            failIn(utf8Of(file_) + ": /packages/" + dotted, e);
        }
        if (!module.empty())
            modules_.emplace(std::move(key), module);
        return module;
    }

    std::filesystem::path file_;
    std::optional<RuntimeImage> image_;
    std::unordered_map<std::string, std::string_view> modules_;
    ModuleExports exports_{[this](std::string_view module) -> std::optional<std::vector<std::uint8_t>> {
                               std::string name(1, '/');  // appended: "/" + string trips a false -Wrestrict of GCC 12
                               (name += module) += "/module-info.class";
                               const auto location = image_->find(name);
                               if (!location)
                                   return std::nullopt;
                               std::vector<std::uint8_t> buffer;
                               const Bytes bytes = image_->read(*location, buffer);
                               return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
                           },
                           ModuleExports::WithoutModuleInfo::ExportsNothing};
};

}  // namespace

std::unique_ptr<ClassStore> openImageStore(const std::filesystem::path& file)
{
    return std::make_unique<ImageStore>(file);
}

}  // namespace qv::sources

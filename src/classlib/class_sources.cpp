// The class path element readers: a runtime image, a jmod, a jar or zip, a directory.

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "classlib/ClassReflection.h"
#include "classlib/class_source.h"
#include "classlib/formats/class_file.h"
#include "classlib/formats/digests.h"
#include "classlib/formats/format_limits.h"
#include "classlib/formats/jar_manifest.h"
#include "classlib/formats/random_access_input.h"
#include "classlib/formats/runtime_image.h"
#include "classlib/formats/zip_archive.h"
#include "platform/read_only_file.h"
#include "platform/utf8_path.h"

namespace qv {
namespace {

// Suffix appended to an internal name to form an entry or file name, and stripped again when
// classes are listed.
constexpr std::string_view kClassSuffix = ".class";
// Prefix of a jmod's class entries: the class java/lang/String sits at
// classes/java/lang/String.class. Because this prefix is non-empty, ZipSource treats the archive
// as a jmod rather than a jar.
constexpr std::string_view kJmodClassesPrefix = "classes/";

// Turns a format error into a ClassLibraryError whose message starts with `where` (a file, or a
// file and entry). Every reader below funnels its FormatErrors through here.
[[noreturn]] void failIn(const std::string& where, const std::exception& e)
{
    throw ClassLibraryError(where + ": " + e.what());
}

bool isClassEntry(std::string_view name)
{
    // A module's descriptor also ends in .class but names no loadable class, so listings skip it.
    return name.ends_with(kClassSuffix) && !name.ends_with("module-info.class");
}

// The image is read with positioned reads, each within the size the file had when it was
// opened, its index a page at a time as look-ups need it: a file cut short or rewritten
// under the program gives a clear error at the next read, never a fault. (A mapped file
// that shrank would fault at the next read of a page past its new end.)
class ImageSource : public ClassSource {
public:
    // Opening can fail on a malformed image; the error is rethrown naming the file.
    explicit ImageSource(const std::filesystem::path& file) : file_(file)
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
            // The package is everything before the last slash: for java/lang/String that is
            // java/lang.
            const std::size_t slash = internalName.rfind('/');
            if (slash == std::string_view::npos)
                return false;  // the image holds no class outside a package
            const auto module = moduleOf(internalName.substr(0, slash));
            if (module.empty())
                return false;
            std::string name;
            // The extra 8 bytes are two slashes plus ".class" (6). For example, java/lang/String
            // in module java.base becomes /java.base/java/lang/String.class.
            name.reserve(module.size() + internalName.size() + 8);
            ((name += '/') += module) += '/';
            (name += internalName) += kClassSuffix;
            const auto location = image_->find(name);
            if (!location)
                return false;
            // Copies into out.buffer or views the image, whichever image_->read chooses. `bytes`
            // stays valid only while out.buffer and the image do.
            out.bytes = image_->read(*location, out.buffer);
            return true;
        } catch (const FormatError& e) {
            failIn(describe(internalName), e);
        }
    }

    void forEachClass(const std::function<void(std::string_view)>& visit) override
    {
        // Accepts every location; forEachClassWhere still filters out non-class entries and
        // module-info.
        forEachClassWhere([](const RuntimeImage::Location&) { return true; }, visit);
    }

    // The image's strings are its index of names: the few strings that end in the name
    // are found in one pass over them, then the classes named by them.
    bool indexesNames() override { return true; }

    void forEachClassEndingIn(std::string_view lastName, const std::function<void(std::string_view)>& visit) override
    {
        const std::vector<std::uint32_t> bases = image_->stringsWhere([&](std::string_view s) {
            // A string matches when it is exactly lastName or ends in '$' + lastName. With
            // lastName "Entry", the strings "Entry" and "Map$Entry" match but "MapEntry" does not.
            return s.ends_with(lastName) && (s.size() == lastName.size() || s[s.size() - lastName.size() - 1] == '$');
        });
        // With no matching string, no location can match, so the walk over every slot is skipped.
        if (!bases.empty())
            forEachClassWhere([&](const RuntimeImage::Location& l) { return contains(bases, l.base); }, visit);
    }

    bool holdsPackageUnder(std::string_view first) override
    {
        const std::vector<std::uint32_t> parents = image_->stringsWhere([&](std::string_view s) {
            // Matches `first` itself or any package below it. With first "java", the strings
            // "java" and "java/lang" match but "javax/swing" does not.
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

    // A package belongs to this image exactly when the image maps it to a module.
    bool ownsPackage(std::string_view packagePath) override { return !moduleOf(packagePath).empty(); }

    bool exportsPackage(std::string_view packagePath) override
    {
        const std::string_view module = moduleOf(packagePath);
        // A package that no module of the image holds is reported as exported.
        if (module.empty())
            return true;
        auto found = exports_.find(module);
        // Each module's exports are read once and cached, including an empty set when the module
        // has no module-info. Only the unqualified exports that moduleExports returns count.
        if (found == exports_.end()) {
            std::vector<std::string> exported;
            try {
                std::string name(1, '/');  // built by appending: "/" + string trips a false -Wrestrict of GCC 12
                (name += module) += "/module-info.class";
                if (const auto location = image_->find(name)) {
                    std::vector<std::uint8_t> buffer;
                    exported = moduleExports(image_->read(*location, buffer));
                }
            } catch (const FormatError& e) {
                failIn(utf8Of(file_) + ": /" + std::string(module) + "/module-info.class", e);
            }
            // Only the exports that were actually read are cached; a failure above throws before
            // reaching this line.
            found = exports_.emplace(std::string(module), std::set<std::string, std::less<>>(exported.begin(), exported.end())).first;
        }
        return found->second.contains(packagePath);
    }

private:
    // Whether the offsets (in ascending order, as stringsWhere gives them) hold `offset`.
    static bool contains(const std::vector<std::uint32_t>& sorted, std::uint32_t offset)
    {
        // Valid only because `sorted` is ascending; otherwise the binary search could miss an
        // offset.
        return std::binary_search(sorted.begin(), sorted.end(), offset);
    }

    // Calls `visit` with the internal name of every class whose location `accept`s.
    template <typename Accept>
    void forEachClassWhere(Accept accept, const std::function<void(std::string_view)>& visit)
    {
        try {
            // Reused across slots to avoid a fresh allocation per class. A view passed to `visit`
            // is valid only during that call.
            std::string name;
            for (std::uint32_t slot = 0; slot < image_->slotCount(); ++slot) {
                const auto location = image_->locationAt(slot);
                if (!accept(location))
                    continue;
                const auto module = image_->string(location.module);
                // Skips entries that are not classes, and the image's own "modules" and "packages"
                // trees, which are not modules.
                if (image_->string(location.extension) != "class" || module.empty() || module == "modules" ||
                    module == "packages")
                    continue;
                const auto base = image_->string(location.base);
                if (base == "module-info")
                    continue;
                // The parent is the package path in internal form; it is empty for a class outside
                // any package.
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

    // The module of a package (java/lang). Only packages the image holds are remembered:
    // a name asked about in vain costs its look-up again, not memory for good.
    std::string_view moduleOf(std::string_view packagePath)
    {
        // Cache hits avoid the image look-up. Misses are not stored, so a package asked about
        // repeatedly without success is looked up again each time.
        std::string key(packagePath);
        if (auto found = modules_.find(key); found != modules_.end())
            return found->second;
        std::string dotted = key;
        // The image's package table is keyed by dotted names: java/lang is looked up as java.lang.
        for (char& c : dotted)
            if (c == '/')
                c = '.';
        const auto module = image_->moduleOfPackage(dotted).value_or(std::string_view());
        if (!module.empty())
            modules_.emplace(std::move(key), module);
        return module;
    }

    std::filesystem::path file_;
    std::optional<RuntimeImage> image_;
    // Package path to module name, for found packages only.
    std::unordered_map<std::string, std::string_view> modules_;
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> exports_;  // per module
};

class ZipSource : public ClassSource {
public:
    // The manifest (Class-Path, sealing, multi-release, signatures) is read only for a jar or zip.
    // A jmod, with its non-empty prefix, keeps highestVersion_ at 0.
    ZipSource(const std::filesystem::path& file, std::string_view entryPrefix, int releaseVersion)
        : file_(file), prefix_(entryPrefix)
    {
        try {
            archive_.emplace(ZipArchive::openFile(file));
            if (prefix_.empty())
                readManifest(releaseVersion);
        } catch (const FormatError& e) {
            failIn(utf8Of(file_), e);
        }
    }

    bool read(std::string_view internalName, ClassBytes& out) override
    {
        try {
            // A multi-release jar's newest version of the class that the release allows.
            for (int version = highestVersion_; version >= kFirstVersionedRelease; --version) {
                const std::string name = versionedName(version, internalName);
                if (const auto index = archive_->find(name)) {
                    readEntry(*index, out, name);
                    return true;
                }
            }
            const std::string name = entryName(internalName);
            const auto index = archive_->find(name);
            if (!index)
                return false;
            readEntry(*index, out, name);
            return true;
        } catch (const FormatError& e) {
            // A digest mismatch or a malformed entry thrown while reading ends up here, named by
            // the class's entry.
            failIn(describe(internalName), e);
        }
    }

    void forEachClass(const std::function<void(std::string_view)>& visit) override
    {
        archive_->forEachName([&](std::string_view name) {
            if (name.starts_with(prefix_) && isClassEntry(name)) {
                const std::string_view inner = name.substr(prefix_.size());
                // A versioned entry is listed under its class name without the
                // META-INF/versions/N/ part, and only when N is within the chosen release. Other
                // META-INF entries are not classes of the jar.
                if (const int version = versionOf(inner); version != 0) {
                    if (version > highestVersion_)
                        return;
                    // Skips past the slash that ends N: META-INF/versions/11/a/B.class leaves
                    // a/B.class.
                    const std::string_view rest = inner.substr(inner.find('/', kVersionsPrefix.size()) + 1);
                    visit(rest.substr(0, rest.size() - kClassSuffix.size()));
                } else if (!inner.starts_with("META-INF/")) {
                    visit(inner.substr(0, inner.size() - kClassSuffix.size()));
                }
            }
        });
    }

    std::string describe(std::string_view internalName) const override
    {
        return utf8Of(file_) + ": " + entryName(internalName);
    }

    std::vector<std::string> manifestClassPath() const override { return manifest_.classPath; }
    bool sealsPackage(std::string_view packagePath) override { return manifest_.seals(packagePath); }

    // A jmod's module exports what its module-info says; a jar's classes are of the
    // unnamed module, which exports all, and so is a jmod without a module-info.
    bool exportsPackage(std::string_view packagePath) override
    {
        // A jar's classes belong to the unnamed module, which exports every package.
        if (prefix_.empty())
            return true;
        if (!moduleExports_) {
            const std::string name = prefix_ + "module-info.class";
            try {
                if (const auto index = archive_->find(name)) {
                    std::vector<std::uint8_t> bytes;
                    archive_->read(*index, bytes);
                    const std::vector<std::string> exported = moduleExports(bytes);
                    moduleExports_.emplace(exported.begin(), exported.end());
                } else {
                    // A jmod without a module-info exports all; the empty set marks the answer as
                    // computed.
                    moduleExports_.emplace();
                    exportsAll_ = true;
                }
            } catch (const FormatError& e) {
                failIn(utf8Of(file_) + ": " + name, e);
            }
        }
        return exportsAll_ || moduleExports_->contains(packagePath);
    }

private:
    static constexpr std::string_view kManifestName = "META-INF/MANIFEST.MF";
    static constexpr std::string_view kVersionsPrefix = "META-INF/versions/";
    static constexpr int kFirstVersionedRelease = 9;

    // Used for both MANIFEST.MF and the .SF signature files, which share the manifest format.
    JarManifest readManifestEntry(std::uint64_t index) const
    {
        std::vector<std::uint8_t> bytes;
        archive_->read(index, bytes);
        return parseJarManifest(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    void readManifest(int releaseVersion)
    {
        const auto index = archive_->find(kManifestName);
        if (!index)
            return;
        manifest_ = readManifestEntry(*index);
        // Versioned entries are consulted only when the manifest says Multi-Release and the
        // release is 9 or later.
        if (manifest_.multiRelease && releaseVersion >= kFirstVersionedRelease)
            highestVersion_ = releaseVersion;
        readSignatureFiles();
    }

    // A signed jar: META-INF/NAME.SF beside its signature block (NAME.RSA, .DSA or .EC).
    // The entries its signature files name are checked against the manifest's digests
    // when they are read, as the JVM checks them.
    void readSignatureFiles()
    {
        constexpr std::string_view kMetaInf = "META-INF/";
        std::vector<std::string> metaInfNames;
        archive_->forEachName([&](std::string_view name) {
            // Only files directly inside META-INF are considered; a name with another slash after
            // META-INF/ lies in a subdirectory.
            if (name.starts_with(kMetaInf) && name.find('/', kMetaInf.size()) == std::string_view::npos)
                metaInfNames.emplace_back(name);
        });
        // The sections of each signature file name the entries it signs; only these are
        // digest-checked on read.
        for (const std::string& file : signatureFiles(metaInfNames))
            for (std::string& name : readManifestEntry(*archive_->find(file)).sectionNames)
                signedEntries_.insert(std::move(name));
    }

    void checkDigests(std::string_view entry, const std::vector<std::uint8_t>& bytes) const
    {
        // Entries that no signature file names are not checked, even when the manifest lists
        // digests for them.
        if (!signedEntries_.contains(entry))
            return;
        const auto digests = manifest_.entryDigests.find(entry);
        if (digests == manifest_.entryDigests.end())
            return;
        for (const auto& [algorithm, expected] : digests->second) {
            std::string actual;
            if (algorithm == "SHA-256")
                actual = base64(sha256(bytes));
            else if (algorithm == "SHA1" || algorithm == "SHA-1")
                actual = base64(sha1(bytes));
            else
                continue;  // an algorithm not read here
            if (actual != expected)
                throw FormatError(algorithm + " digest error for " + std::string(entry));
        }
    }

    void readEntry(std::uint64_t index, ClassBytes& out, std::string_view name)
    {
        archive_->read(index, out.buffer);
        // Digests are checked before `bytes` is set, so a failed check leaves out.bytes untouched.
        checkDigests(name, out.buffer);
        out.bytes = out.buffer;
    }

    // The N of an entry under META-INF/versions/N/ (9 and up), else 0.
    static int versionOf(std::string_view entry)
    {
        if (!entry.starts_with(kVersionsPrefix))
            return 0;
        int version = 0;
        std::size_t i = kVersionsPrefix.size();
        // Digit parsing stops once the value reaches 100000, so a longer number is followed by a
        // digit rather than '/' and yields 0, which also keeps the value from overflowing.
        for (; i < entry.size() && entry[i] >= '0' && entry[i] <= '9' && version < 100000; ++i)
            version = version * 10 + (entry[i] - '0');
        // META-INF/versions/11/a/B.class gives 11. META-INF/versions/8/a/B.class and
        // META-INF/versions/x/ give 0: the first is below 9, the second has no digits.
        return i < entry.size() && entry[i] == '/' && version >= kFirstVersionedRelease ? version : 0;
    }

    std::string versionedName(int version, std::string_view internalName) const
    {
        std::string name(kVersionsPrefix);
        ((name += std::to_string(version)) += '/') += internalName;
        name += kClassSuffix;
        return name;
    }

    std::string entryName(std::string_view internalName) const
    {
        std::string name = prefix_;
        (name += internalName) += kClassSuffix;
        return name;
    }

    std::filesystem::path file_;
    std::string prefix_;
    std::optional<ZipArchive> archive_;
    // Set from the release only for a multi-release jar at release 9 or later.
    int highestVersion_ = 0;  // of META-INF/versions/N to look in; 0 for none
    JarManifest manifest_;
    std::set<std::string, std::less<>> signedEntries_;  // the entries a signature file names
    std::optional<std::set<std::string, std::less<>>> moduleExports_;  // a jmod's, read on first use
    // True only for a jmod without a module-info; moduleExports_ is then an empty set.
    bool exportsAll_ = false;
};

class DirectorySource : public ClassSource {
public:
    explicit DirectorySource(const std::filesystem::path& directory) : directory_(directory) {}

    bool read(std::string_view internalName, ClassBytes& out) override
    {
        const auto file = fileOf(internalName);
        std::error_code error;
        // Errors from status other than a name that is too long leave a status that is not a
        // regular file, so the class reads as absent.
        const auto status = std::filesystem::status(file, error);
        if (error == std::errc::filename_too_long)
            throw ClassOutOfReach(utf8Of(directory_) + ": the path of " + std::string(internalName) +
                                  ".class in it is longer than the system allows");
        if (!std::filesystem::is_regular_file(status))
            return false;
        const auto opened = ReadOnlyFile::open(file, error);
        if (!opened)
            throw ClassLibraryError(utf8Of(file) + ": cannot read: " + error.message());
        const auto size = opened->size();
        // An unknown size is treated as unreadable.
        if (!size)
            throw ClassLibraryError(utf8Of(file) + ": cannot read");
        // Sizes beyond kMaxEntrySize are refused before the buffer is grown.
        if (*size > kMaxEntrySize)
            throw ClassLibraryError(utf8Of(file) + ": class file too large (" + std::to_string(*size) + " bytes)");
        out.buffer.resize(static_cast<std::size_t>(*size));
        if (!opened->readFullyAt(0, out.buffer))
            throw ClassLibraryError(utf8Of(file) + ": cannot read");
        // `bytes` views the buffer, which holds the whole file.
        out.bytes = out.buffer;
        return true;
    }

    void forEachClass(const std::function<void(std::string_view)>& visit) override
    {
        // A folder whose name holds a dot is no package (.git, build.d), and one the user
        // may not read holds no class anyone can load: neither is walked.
        std::error_code error;
        // An error from construction or from any increment ends the walk; the loop then throws
        // after it.
        for (auto it = std::filesystem::recursive_directory_iterator(
                 directory_, std::filesystem::directory_options::skip_permission_denied, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            std::error_code typeError;
            // A type error makes is_directory false, so such an entry is treated as a file below.
            if (it->is_directory(typeError)) {
                if (genericUtf8Of(it->path().filename()).find('.') != std::string::npos)
                    it.disable_recursion_pending();
                continue;
            }
            // Generic form uses '/', so a/b/C.class on any platform lists as a/b/C.
            const std::string relative = genericUtf8Of(it->path().lexically_relative(directory_));
            if (isClassEntry(relative) && it->is_regular_file(typeError))
                visit(std::string_view(relative).substr(0, relative.size() - kClassSuffix.size()));
        }
        if (error)
            throw ClassLibraryError(utf8Of(directory_) + ": cannot list: " + error.message());
    }

    std::string describe(std::string_view internalName) const override { return utf8Of(fileOf(internalName)); }

private:
    std::filesystem::path fileOf(std::string_view internalName) const
    {
        std::string relative(internalName);
        relative += kClassSuffix;
        // Converts the '/' of the internal name to the platform's separator.
        return (directory_ / pathFromUtf8(relative)).make_preferred();
    }

    std::filesystem::path directory_;
};

class EmptySource : public ClassSource {
public:
    // A source that holds no class; `where` is all it reports.
    explicit EmptySource(std::string where) : where_(std::move(where)) {}
    bool read(std::string_view, ClassBytes&) override { return false; }
    void forEachClass(const std::function<void(std::string_view)>&) override {}
    std::string describe(std::string_view) const override { return where_; }

private:
    std::string where_;
};

class FailingSource : public ClassSource {
public:
    explicit FailingSource(std::string message) : message_(std::move(message)) {}
    // Every read and listing throws the same message, so a missing library is reported at each use
    // rather than once.
    bool read(std::string_view, ClassBytes&) override { throw ClassLibraryError(message_); }
    void forEachClass(const std::function<void(std::string_view)>&) override { throw ClassLibraryError(message_); }
    // The message also serves as the source's description.
    std::string describe(std::string_view) const override { return message_; }

private:
    std::string message_;
};

}  // namespace

std::unique_ptr<ClassSource> openClassSource(const std::filesystem::path& path, SourceKind kind, int releaseVersion)
{
    // Picks the reader: an image, a jmod read under classes/ without multi-release look-up, a jar
    // or zip honouring `releaseVersion`, or a directory.
    switch (kind) {
    case SourceKind::RuntimeImage:
        return std::make_unique<ImageSource>(path);
    case SourceKind::Jmod:
        return std::make_unique<ZipSource>(path, kJmodClassesPrefix, 0);
    case SourceKind::Zip:
        return std::make_unique<ZipSource>(path, "", releaseVersion);
    case SourceKind::Directory:
        return std::make_unique<DirectorySource>(path);
    }
    // Reached only for a value outside the four kinds.
    return nullptr;
}

std::unique_ptr<ClassSource> emptyClassSource(std::string where)
{
    return std::make_unique<EmptySource>(std::move(where));
}

std::unique_ptr<ClassSource> failingClassSource(std::string message)
{
    return std::make_unique<FailingSource>(std::move(message));
}

}  // namespace qv

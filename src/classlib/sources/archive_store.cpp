// The classes of a jar or zip, and of a jmod: signed and multi-release jars, and the
// manifest's Class-Path and sealed packages.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "classlib/sources/module_exports.h"
#include "classlib/sources/store_readers.h"
#include "classlib/formats/class_file.h"
#include "classlib/formats/digests.h"
#include "classlib/formats/format_limits.h"
#include "classlib/formats/jar_manifest.h"
#include "classlib/formats/zip_archive.h"
#include "platform/utf8_path.h"

namespace qv::sources {
namespace {

// With an empty entryPrefix the archive is read as a jar: its manifest is read, so multi-release
// entries, Class-Path, sealing and digest checks apply, and every package is exported. With a
// non-empty prefix, class entries are looked for under that folder, no manifest is read, and the
// module-info under the prefix decides the exports.
class ArchiveStore : public ClassStore {
public:
    ArchiveStore(const std::filesystem::path& file, std::string_view entryPrefix, int releaseVersion)
        : file_(file), prefix_(entryPrefix)
    {
        try {
            // Opening and manifest errors are passed to failIn with the file's UTF-8 name.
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
            // An absent class is reported as false, not as an error.
            if (!index)
                return false;
            readEntry(*index, out, name);
            return true;
        } catch (const FormatError& e) {
            failIn(describe(internalName), e);
        }
    }

    void forEachClass(const std::function<void(std::string_view)>& visit) override
    {
        archive_->forEachName([&](std::string_view name) {
            if (name.starts_with(prefix_) && isClassEntry(name)) {
                const std::string_view inner = name.substr(prefix_.size());
                // A versioned entry above the release is left out. One within it is visited
                // without its META-INF/versions/N/ part, so a class with several versions can be
                // visited more than once.
                if (const int version = versionOf(inner); version != 0) {
                    if (version > highestVersion_)
                        return;
                    // versionOf already saw a '/' after N, so this find succeeds.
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
        // The unversioned entry is named here even when read() used a versioned one.
        return utf8Of(file_) + ": " + entryName(internalName);
    }

    std::vector<std::string> manifestClassPath() const override { return manifest_.classPath; }
    bool sealsPackage(std::string_view packagePath) override { return manifest_.seals(packagePath); }

    // A jmod's module exports what its module-info says; a jar's classes are of the
    // unnamed module, which exports all, and so is a jmod without a module-info.
    bool exportsPackage(std::string_view packagePath) override
    {
        if (prefix_.empty())
            return true;
        try {
            return exports_.exports("", packagePath);
        } catch (const FormatError& e) {
            failIn(utf8Of(file_) + ": " + prefix_ + "module-info.class", e);
        }
    }

private:
    static constexpr std::string_view kManifestName = "META-INF/MANIFEST.MF";
    static constexpr std::string_view kVersionsPrefix = "META-INF/versions/";
    static constexpr int kFirstVersionedRelease = 9;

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
        // A release below 9, including 0 for unknown, leaves a Multi-Release jar read as
        // unversioned.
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
            // Only names directly inside META-INF/ are gathered, since signature files lie there.
            if (name.starts_with(kMetaInf) && name.find('/', kMetaInf.size()) == std::string_view::npos)
                metaInfNames.emplace_back(name);
        });
        // The section names of each signature file become the entries whose digests are checked on
        // read.
        for (const std::string& file : signatureFiles(metaInfNames))
            for (std::string& name : readManifestEntry(*archive_->find(file)).sectionNames)
                signedEntries_.insert(std::move(name));
    }

    void checkDigests(std::string_view entry, const std::vector<std::uint8_t>& bytes) const
    {
        // Entries that no signature file names, or that have no digest in the manifest, are read
        // unchecked.
        if (!signedEntries_.contains(entry))
            return;
        const auto digests = manifest_.entryDigests.find(entry);
        if (digests == manifest_.entryDigests.end())
            return;
        // Every digest in a known algorithm must match. Unknown algorithms are skipped, so an
        // entry listed only under those passes.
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
        // The check runs before out.bytes is set, so a mismatch throws before out.bytes is pointed
        // at this entry's buffer.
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
        // Reading stops once the number reaches 100000, so it stays below a million and cannot
        // overflow. If digits remain, the next character is not '/', and the entry counts as
        // unversioned. For example, versions/11/a/B.class gives 11, while versions/8/ and
        // versions/x/ give 0.
        for (; i < entry.size() && entry[i] >= '0' && entry[i] <= '9' && version < 100000; ++i)
            version = version * 10 + (entry[i] - '0');
        return i < entry.size() && entry[i] == '/' && version >= kFirstVersionedRelease ? version : 0;
    }

    std::string versionedName(int version, std::string_view internalName) const
    {
        // For version 11 and java/lang/Object this builds
        // META-INF/versions/11/java/lang/Object.class. The prefix is left out, because only
        // prefix-less stores get versions.
        std::string name(kVersionsPrefix);
        ((name += std::to_string(version)) += '/') += internalName;
        name += kClassSuffix;
        return name;
    }

    std::string entryName(std::string_view internalName) const
    {
        // For prefix X/ and p/C this gives X/p/C.class.
        std::string name = prefix_;
        (name += internalName) += kClassSuffix;
        return name;
    }

    std::filesystem::path file_;
    std::string prefix_;
    std::optional<ZipArchive> archive_;
    int highestVersion_ = 0;  // of META-INF/versions/N to look in; 0 for none
    JarManifest manifest_;
    std::set<std::string, std::less<>> signedEntries_;  // the entries a signature file names
    // A jmod's one module, by no name.
    ModuleExports exports_{[this](std::string_view) -> std::optional<std::vector<std::uint8_t>> {
                               // The module-info is looked for under prefix_. nullopt for a
                               // missing one lets ExportsAll apply.
                               const auto index = archive_->find(prefix_ + "module-info.class");
                               if (!index)
                                   return std::nullopt;
                               std::vector<std::uint8_t> bytes;
                               archive_->read(*index, bytes);
                               return bytes;
                           },
                           ModuleExports::WithoutModuleInfo::ExportsAll};
};

}  // namespace

std::unique_ptr<ClassStore> openArchiveStore(const std::filesystem::path& file, std::string_view entryPrefix,
                                               int releaseVersion)
{
    // Opening and manifest reading happen in the constructor, so archive and manifest errors
    // surface from this call rather than at the first read.
    return std::make_unique<ArchiveStore>(file, entryPrefix, releaseVersion);
}

}  // namespace qv::sources

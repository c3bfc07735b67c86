/*
 * Wraps each class path element in a source that opens its class store only on the first store()
 * call and keeps that store for every later call. All sources given one ElementContext share its
 * warning sink, its release callback and its set of opened jars, so a jar met a second time
 * becomes an empty store. A successful open of a jar or directory turns the jars and directories
 * its manifest's Class-Path names into followers. Followers are lazy sources sharing the same
 * context, and they exist only after store() has run, so takeFollowers() must come after it.
 */
#include "classlib/path/element_sources.h"

#include "classlib/formats/jar_manifest.h"
#include "classlib/reflection/class_reflection.h"
#include "platform/utf8_path.h"

namespace qv {
namespace {

class LazySource : public ClassSource {
public:
    LazySource(ClassPathElement element, std::shared_ptr<ElementContext> context)
        : element_(std::move(element)), context_(std::move(context))
    {
    }

    ClassStore& store() override
    {
        // Opened, skipped and failed elements all end here on later calls, so each source warns or
        // tries to open at most once.
        if (opened_)
            return *opened_;
        // An element that already carries an error is never opened.
        if (!element_.error.empty())
            return unusable(element_.error);
        if (element_.kind == SourceKind::Zip && !element_.isJdkLibrary) {
            std::error_code error;
            // Keying on the canonical path makes two spellings of one jar, such as a relative and
            // an absolute path, count as one. When canonicalizing fails, the path as given is the
            // key.
            auto key = std::filesystem::weakly_canonical(element_.path, error);
            // insert() reports false when an earlier element already holds this key.
            if (!context_->openedJars.insert(error ? element_.path : key).second)
                return *(opened_ = emptyClassStore(utf8Of(element_.path)));  // searched where first met
        }
        try {
            // Only zips outside the JDK library are read for a release. The callback is asked at
            // the moment of opening, and 0 is used when no callback is set.
            const int release = element_.kind == SourceKind::Zip && !element_.isJdkLibrary ? (context_->release ? context_->release() : 0) : 0;
            opened_ = openClassStore(element_.path, element_.kind, release);
        } catch (const ClassLibraryError& e) {
            // The failure becomes this source's lasting store, just as for an element with a
            // preset error.
            return unusable(e.what());
        }
        // Only a successful open reaches this line, so unusable elements bring no Class-Path
        // entries.
        addManifestClassPath();
        return *opened_;
    }
    std::string describe(std::string_view internalName) const override
    {
        // Before any open, the element's path alone says where a class would be found.
        return opened_ ? opened_->describe(internalName) : utf8Of(element_.path);
    }
    std::vector<std::unique_ptr<ClassSource>> takeFollowers() override { return std::move(followers_); }
    bool isJdkLibrary() const override { return element_.isJdkLibrary; }

    std::vector<std::string> documentationSources() const override
    {
        // The JDK keeps its sources in its home: lib/modules, jre/lib/rt.jar and
        // jmods/java.base.jmod lie one or two folders below it.
        if (element_.isJdkLibrary) {
            std::filesystem::path home = element_.path.parent_path();
            // The loop tries the element's folder and at most two folders above it. For
            // /jdk/lib/modules it tries /jdk/lib, then /jdk, then /. For /jdk/jre/lib/rt.jar it
            // tries /jdk/jre/lib, /jdk/jre and /jdk.
            for (int up = 0; up < 3 && !home.empty(); ++up, home = home.parent_path())
                if (auto archives = jdkSourceArchives(home); !archives.empty())
                    return archives;
            return {};
        }
        if (element_.kind == SourceKind::Directory)
            return {};
        // .jar's A-1.2-sources.jar and A-1.2-javadoc.jar, as build tools lay them out.
        std::vector<std::string> beside;
        // For /m/a-1.2.jar this is /m/a-1.2, which gives /m/a-1.2-sources.jar and
        // /m/a-1.2-javadoc.jar. Only files that exist are listed.
        const std::filesystem::path stem = element_.path.parent_path() / element_.path.stem();
        for (const char* suffix : {"-sources.jar", "-javadoc.jar"}) {
            std::filesystem::path archive = stem;
            archive += suffix;
            std::error_code error;
            if (std::filesystem::is_regular_file(archive, error))
                beside.push_back(utf8Of(archive));
        }
        return beside;
    }

private:
    ClassStore& unusable(const std::string& why)
    {
        // A JDK library is never skipped: its store keeps reporting the error at every use.
        if (element_.isJdkLibrary)
            return *(opened_ = failingClassStore(why));
        // With no warn callback the element is skipped without a word.
        if (context_->warn)
            context_->warn(why + " (skipped)");
        return *(opened_ = emptyClassStore(utf8Of(element_.path)));
    }

    // The jars of the manifest's Class-Path, relative to this jar's folder; those that do
    // not exist are left out without a word, as the JVM leaves them out.
    void addManifestClassPath()
    {
        for (const std::string& url : opened_->manifestClassPath()) {
            const std::string relative = classPathUrlToPath(url);
            if (relative.empty())
                continue;
            // Entries resolve against this jar's own folder, not the current folder.
            const std::filesystem::path path = element_.path.parent_path() / pathFromUtf8(relative);
            std::error_code error;
            // A URL ending in '/' names a directory and anything else names a jar. An entry whose
            // kind on disk differs from that is dropped.
            const bool directory = url.ends_with('/');
            if (directory ? !std::filesystem::is_directory(path, error) : !std::filesystem::is_regular_file(path, error))
                continue;
            // Each follower shares this context, so the duplicate-jar check and its own Class-Path
            // apply to it in turn.
            followers_.push_back(std::make_unique<LazySource>(
                ClassPathElement{path, directory ? SourceKind::Directory : SourceKind::Zip, false, {}}, context_));
        }
    }

    ClassPathElement element_;
    std::shared_ptr<ElementContext> context_;
    std::unique_ptr<ClassStore> opened_;
    // Filled by store() and moved out by takeFollowers(), so a second take returns nothing.
    std::vector<std::unique_ptr<ClassSource>> followers_;
};

}  // namespace

std::unique_ptr<ClassSource> openedWhenFirstUsed(ClassPathElement element, std::shared_ptr<ElementContext> context)
{
    return std::make_unique<LazySource>(std::move(element), std::move(context));
}

}  // namespace qv

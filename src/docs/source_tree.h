#pragma once
// Java sources kept where a class's documentation can be read from them: a folder of
// sources, a JDK's src.zip, a library's -sources.jar. Flat trees (java/lang/String.java)
// and trees of module folders (java.base/java/lang/String.java) alike.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "javasource/java_tokens.h"

namespace qv {

class ZipArchive;

// The largest source file read: far beyond any real one.
inline constexpr std::size_t kMaxSourceFileBytes = 16u << 20;

class SourceTree {
public:
    // The tree at `path`: a folder, or a zip archive that holds .java files. nullptr when
    // it is neither; `why` then says so.
    static std::shared_ptr<SourceTree> open(const std::string& path, std::string* why = nullptr);
    ~SourceTree();

    // The text of the file at `relative` ("java/lang/String.java"), looked for at the
    // tree's root and in each module folder. nullopt when there is none; `why` is set
    // when one was found but could not be read.
    std::optional<std::string> read(std::string_view relative, std::string* why = nullptr);

    // The tokens of the file at `relative`, as `read` finds it (a source in Latin-1 taken
    // byte for byte); nullptr when there is none. An archive keeps the last files it
    // tokenized, so that a warm pick reads no file again.
    std::shared_ptr<const JavaTokens> tokens(const std::string& relative, std::string* why = nullptr);

    // The .java files right inside `folder` ("java/util"), as paths `read` takes, each once:
    // where a class that is not the file's own type (a second top-level type) may be.
    std::vector<std::string> javaFilesIn(std::string_view folder);

    const std::string& path() const { return path_; }

private:
    SourceTree() = default;
    void listModuleFolders();
    std::optional<std::string> readFromFolder(std::string_view relative, std::string* why);
    std::optional<std::string> readFromArchive(std::string_view relative, std::string* why);

    std::string path_;
    std::shared_ptr<const ZipArchive> archive_;
    std::vector<std::string> moduleFolders_;  // of a folder; of an archive, the first parts of its entries
    bool foldersListed_ = false;
    std::mutex tokensLock_;
    std::deque<std::pair<std::string, std::shared_ptr<const JavaTokens>>> kept_;  // newest last
};

// The tree at `path`, opened once and kept while the file's size and time stay the same.
std::shared_ptr<SourceTree> cachedSourceTree(const std::string& path, std::string* why = nullptr);

// The source files that may declare a class, with the path of its type inside each:
// java.util.Map$Entry gives java/util/Map/Entry.java {Entry}, then java/util/Map.java
// {Map, Entry}, and so on, the longest package first.
struct SourceCandidate {
    std::string file;
    std::vector<std::string> typePath;
};
std::vector<SourceCandidate> sourceCandidates(std::string_view className);

}  // namespace qv

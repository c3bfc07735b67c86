#pragma once
// Loads the declarations of classes from source trees by name, and resolves the type
// names a source writes (imports, its package, java.lang) to the classes they name, so
// that documentation can be followed up a class's supertypes.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "docs/source_tree.h"
#include "javasource/java_tokens.h"
#include "javasource/source_declarations.h"

namespace qv {

struct LoadedType {
    std::string name;      // the dotted name it was loaded by: java.util.Map.Entry
    std::string treePath;  // the tree and the file it came from
    std::string file;
    std::shared_ptr<const JavaTokens> tokens;  // what `type`'s texts point into
    SourceFileHeader header;
    SourceType type;
};

class SourceLoader {
public:
    // The trees that came with the class's library, asked for once, only when the loader's
    // own trees lack a class.
    using MoreTrees = std::function<std::vector<std::string>()>;

    explicit SourceLoader(std::vector<std::string> treePaths, MoreTrees more = {});

    // The class from the loader's own trees only, without asking for more.
    const LoadedType* loadFromOwnTrees(std::string_view className, bool searchPackage = false);

    // The trees that came with the class's library (asked for now if not yet), less those
    // the loader had already.
    const std::vector<std::string>& moreTrees();

    // The class of that dotted or binary name (java.util.Map$Entry, java.util.Map.Entry),
    // from the first tree whose sources declare it; nullptr when none does. Each class is
    // read once. With `searchPackage`, the other files of its package are searched too for
    // a type that has no file of its own name (a second top-level type of a file).
    const LoadedType* load(std::string_view className, bool searchPackage = false);

    // The class a type written in `from` names ("AbstractList<E>", "Map.Entry<K,V>",
    // "java.io.Serializable"), found in the trees; nullptr when it cannot be found.
    const LoadedType* resolve(const LoadedType& from, std::string_view written);

    // Why the last load found nothing: the trees that could not be read and those that
    // hold no source of the class, in one line.
    const std::string& whyNotFound() const { return why_; }

private:
    std::shared_ptr<const JavaTokens> tokensOf(SourceTree& tree, const std::string& file, std::string* problem);
    const LoadedType* search(std::string_view className, bool searchPackage);
    const LoadedType* resolveIn(const LoadedType& from, std::string_view written);
    void open(const std::vector<std::string>& paths);

    std::vector<std::string> treePaths_;
    MoreTrees more_;
    bool moreTaken_ = false;
    std::vector<std::string> moreTrees_;
    std::vector<std::shared_ptr<SourceTree>> trees_;  // opened at the first load; null where one failed
    std::vector<std::string> openProblems_;
    bool opened_ = false;
    std::map<std::string, std::unique_ptr<LoadedType>, std::less<>> cache_;
    std::map<std::string, std::shared_ptr<const JavaTokens>, std::less<>> files_;  // tree + file
    std::string why_;
};

}  // namespace qv

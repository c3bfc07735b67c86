/*
 * Finds and reads Java sources in either a folder or a zip archive, each laid out flat or with
 * module folders whose names hold a dot. open settles the kind once: a directory is read through
 * the file system, and anything else is read as a cached ZipArchive that must hold at least one
 * .java entry. read looks at the root first and then in each module folder; listModuleFolders
 * collects and sorts those folders lazily on the first miss, and javaFilesIn reuses the same list.
 * For archives only, tokens keeps a short queue of tokenized files behind a mutex, and
 * sourceCandidates turns a class name into the relative paths that read takes.
 */
#include "docs/source_tree.h"

#include <algorithm>

#include "docs/kept_while_unchanged.h"
#include "docs/zip_archive_cache.h"
#include "classlib/formats/zip_archive.h"
#include "base/text_decoding.h"
#include "platform/read_only_file.h"
#include "platform/utf8_path.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// A missing file gives nullopt and leaves `why` untouched, so a search over module folders moves
// on quietly; any other open error also gives nullopt but sets `why`. A file that opens but has no
// size, exceeds kMaxSourceFileBytes or fails to read gives an empty string instead, which callers
// treat as found, so they stop searching.
std::optional<std::string> readWholeFile(const fs::path& path, std::string* why)
{
    std::error_code error;
    auto file = ReadOnlyFile::open(path, error);
    if (!file) {
        if (why && error != std::errc::no_such_file_or_directory)
            *why = utf8Of(path) + ": " + error.message();
        return std::nullopt;
    }
    const auto size = file->size();
    if (!size || *size > kMaxSourceFileBytes) {
        if (why)
            *why = utf8Of(path) + (size ? ": larger than a source file can be" : ": unreadable");
        return std::string();
    }
    std::string text(static_cast<std::size_t>(*size), '\0');
    if (!file->readFullyAt(0, {reinterpret_cast<std::uint8_t*>(text.data()), text.size()})) {
        if (why)
            *why = utf8Of(path) + ": unreadable";
        return std::string();
    }
    return text;
}

// How many tokenized files an archive keeps: a class, its supertypes and a few more.
constexpr std::size_t kKeptTokenizedFiles = 48;

bool isJavaName(std::string_view name)
{
    return name.ends_with(".java");
}

}  // namespace

SourceTree::~SourceTree() = default;

std::shared_ptr<SourceTree> SourceTree::open(const std::string& path, std::string* why)
{
    // The constructor is private, so std::make_shared cannot reach it and the tree is built with
    // new.
    std::shared_ptr<SourceTree> tree(new SourceTree);
    tree->path_ = path;
    const fs::path where = pathFromUtf8(path);
    std::error_code error;
    // A folder is taken without checking it for .java files; if is_directory fails, `error` is set
    // and the path is tried as an archive.
    if (fs::is_directory(where, error))
        return tree;
    auto archive = cachedZipArchive(path, why);
    if (!archive)
        return nullptr;
    // An archive that opens but has no .java entry is refused with `why` saying so; when opening
    // fails, cachedZipArchive has already set `why`.
    if (!archive->anyName(isJavaName)) {
        if (why)
            *why = path + ": holds no Java sources";
        return nullptr;
    }
    tree->archive_ = std::move(archive);
    return tree;
}

std::optional<std::string> SourceTree::read(std::string_view relative, std::string* why)
{
    return archive_ ? readFromArchive(relative, why) : readFromFolder(relative, why);
}

std::shared_ptr<const JavaTokens> SourceTree::tokens(const std::string& relative, std::string* why)
{
    // Only archive trees keep tokens. The lookup is a linear scan of at most 48 entries, and a hit
    // does not move its entry, so files leave the queue in the order they were first tokenized.
    if (archive_) {
        const std::lock_guard guard(tokensLock_);
        for (const auto& [file, kept] : kept_)
            if (file == relative)
                return kept;
    }
    // Reading and tokenizing run without the lock held. A file that was found but could not be
    // read comes back as an empty string and is tokenized, and kept, as an empty file, with `why`
    // set.
    std::optional<std::string> source = read(relative, why);
    if (!source)
        return nullptr;
    if (!isValidUtf8(*source))
        decodePageLine(*source);  // a source in Latin-1: every byte kept
    auto tokens = std::make_shared<const JavaTokens>(tokenizeJavaText(std::move(*source)));
    // The new entry goes last; once there are more than kKeptTokenizedFiles, the front entry, the
    // oldest, is dropped.
    if (archive_) {
        const std::lock_guard guard(tokensLock_);
        kept_.emplace_back(relative, tokens);
        if (kept_.size() > kKeptTokenizedFiles)
            kept_.pop_front();
    }
    return tokens;
}

std::optional<std::string> SourceTree::readFromFolder(std::string_view relative, std::string* why)
{
    const fs::path root = pathFromUtf8(path_);
    // The root is tried first, so a flat tree never lists module folders.
    if (auto text = readWholeFile(root / pathFromUtf8(std::string(relative)), why))
        return text;
    listModuleFolders();
    for (const std::string& module : moduleFolders_)
        if (auto text = readWholeFile(root / pathFromUtf8(module) / pathFromUtf8(std::string(relative)), why))
            return text;
    return std::nullopt;
}

std::optional<std::string> SourceTree::readFromArchive(std::string_view relative, std::string* why)
{
    std::optional<std::uint64_t> index = archive_->find(relative);
    if (!index) {
        // On a miss at the root, "java/lang/String.java" is looked for as
        // "java.base/java/lang/String.java" and so on; the first module in sorted order that holds
        // the file wins.
        listModuleFolders();
        for (const std::string& module : moduleFolders_)
            if ((index = archive_->find(module + "/" + std::string(relative))))
                break;
    }
    if (!index)
        return std::nullopt;
    // An oversized entry or a read that throws gives an empty string rather than nullopt, with
    // `why` set, the same convention as readWholeFile.
    try {
        std::string text;
        archive_->read(*index, text);
        if (text.size() > kMaxSourceFileBytes) {
            if (why)
                *why = path_ + ": " + std::string(relative) + ": larger than a source file can be";
            return std::string();
        }
        return text;
    } catch (const std::exception& e) {
        if (why)
            *why = path_ + ": " + std::string(relative) + ": " + e.what();
        return std::string();
    }
}

// A module folder's name has a dot in it (java.base); a package's first part has none.
void SourceTree::listModuleFolders()
{
    if (foldersListed_)
        return;
    // The flag is set before listing, so a tree whose listing finds nothing or fails is never
    // listed again.
    foldersListed_ = true;
    if (archive_) {
        archive_->forEachName([&](std::string_view name) {
            // A module's entries come together: most names are in the last folder found.
            if (!moduleFolders_.empty() && name.size() > moduleFolders_.back().size() &&
                name[moduleFolders_.back().size()] == '/' && name.starts_with(moduleFolders_.back()))
                return;
            // Only the first path part counts: "java.base/java/lang/String.java" adds "java.base",
            // while "java/lang/String.java" adds nothing because "java" has no dot.
            const std::size_t slash = name.find('/');
            if (slash != std::string_view::npos && name.substr(0, slash).find('.') != std::string_view::npos &&
                (moduleFolders_.empty() || moduleFolders_.back() != name.substr(0, slash)))
                moduleFolders_.emplace_back(name.substr(0, slash));
        });
    } else {
        std::error_code error;
        for (fs::directory_iterator it(pathFromUtf8(path_), error), end; !error && it != end; it.increment(error)) {
            std::error_code typeError;
            const std::string name = utf8Of(it->path().filename());
            if (it->is_directory(typeError) && name.find('.') != std::string::npos)
                moduleFolders_.push_back(name);
        }
    }
    // Sorting and removing duplicates is needed because the check above only skips names under the
    // folder added last; a module whose entries are split across the archive is added more than
    // once.
    std::sort(moduleFolders_.begin(), moduleFolders_.end());
    moduleFolders_.erase(std::unique(moduleFolders_.begin(), moduleFolders_.end()), moduleFolders_.end());
}

std::vector<std::string> SourceTree::javaFilesIn(std::string_view folder)
{
    listModuleFolders();
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    std::vector<std::string> files;
    const auto take = [&](std::string_view name) {
        // Only names with no '/' left after the prefix are taken, so with the prefix "java/util/"
        // the entry "concurrent/Future.java" is skipped. An empty folder gives an empty prefix,
        // which lists the root's own files.
        if (isJavaName(name) && name.find('/') == std::string_view::npos)
            files.push_back(prefix + std::string(name));
    };
    if (archive_) {
        std::vector<std::string> prefixes{prefix};
        for (const std::string& module : moduleFolders_)
            prefixes.push_back(module + "/" + prefix);
        // Every prefix is tried on every entry: "java.base/java/util/Map.java" matches
        // "java.base/java/util/" and yields "java/util/Map.java".
        archive_->forEachName([&](std::string_view name) {
            for (const std::string& p : prefixes)
                if (name.starts_with(p))
                    take(name.substr(p.size()));
        });
    } else {
        std::vector<fs::path> folders{pathFromUtf8(path_) / pathFromUtf8(std::string(folder))};
        for (const std::string& module : moduleFolders_)
            folders.push_back(pathFromUtf8(path_) / pathFromUtf8(module) / pathFromUtf8(std::string(folder)));
        for (const fs::path& where : folders) {
            std::error_code error;
            for (fs::directory_iterator it(where, error), end; !error && it != end; it.increment(error))
                take(utf8Of(it->path().filename()));
        }
    }
    // A file found both at the root and in a module folder, or in two modules, is listed once.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

std::shared_ptr<SourceTree> cachedSourceTree(const std::string& path, std::string* why)
{
    return keptWhileUnchanged<SourceTree>(
        path, [](const std::string& p, std::string* w) { return SourceTree::open(p, w); }, why);
}

std::vector<SourceCandidate> sourceCandidates(std::string_view className)
{
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
        const std::size_t dot = className.find_first_of(".$", at);
        parts.emplace_back(className.substr(at, dot == std::string_view::npos ? std::string_view::npos : dot - at));
        if (dot == std::string_view::npos)
            break;
        at = dot + 1;
    }
    std::vector<SourceCandidate> out;
    // An empty part, as in "a..b", a trailing '$' or an empty name, gives no candidates.
    if (std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return p.empty(); }))
        return out;
    // There is one candidate per part, with top counting down from the last part, so
    // "java.util.Map$Entry" ends with "java.java" and the type path {java, util, Map, Entry}.
    for (std::size_t top = parts.size(); top-- > 0;) {
        SourceCandidate candidate;
        for (std::size_t i = 0; i < top; ++i)
            (candidate.file += parts[i]) += '/';
        (candidate.file += parts[top]) += ".java";
        candidate.typePath.assign(parts.begin() + static_cast<std::ptrdiff_t>(top), parts.end());
        out.push_back(std::move(candidate));
    }
    return out;
}

}  // namespace qv

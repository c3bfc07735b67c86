/*
 * Turns the environment and class path lists into the ordered elements of a class library.
 * defaultJavaHome picks a JDK home from JAVA_HOME, the java programs on PATH, or vendor folders
 * under ProgramFiles. jdkLibraryOf finds a home's library files by layout. parseClassPath reads a
 * list item by item, classifies files by their first bytes, and puts the default JDK library in
 * front when no element is one. A path that leads nowhere becomes an element carrying an error
 * text rather than an exception.
 */
#include "classlib/path/class_path.h"

#include <algorithm>
#include <array>

#include "classlib/formats/random_access_input.h"
#include "classlib/formats/runtime_image.h"
#include "classlib/formats/zip_archive.h"
#include "platform/process_environment.h"
#include "platform/read_only_file.h"
#include "platform/utf8_path.h"

namespace qv {
namespace fs = std::filesystem;
namespace {

// The home given when JAVA_HOME is unset, no java is on PATH and ProgramFiles is unset.
constexpr char kDefaultHome[] = "/usr/lib/jvm/default-java";

bool isFile(const fs::path& p)
{
    // The error is dropped: a path that cannot be examined counts as no regular file.
    std::error_code error;
    return fs::is_regular_file(p, error);
}

bool isDirectory(const fs::path& p)
{
    std::error_code error;
    return fs::is_directory(p, error);
}

// What stands at a path that should be a regular file, in words ("a named pipe"); empty
// when nothing is there at all.
std::string whatIsThereInstead(const fs::path& p)
{
    std::error_code error;
    const fs::file_status status = fs::status(p, error);
    // A loop of links shows up as an error from status, so it is told apart before the general
    // error branch below.
    if (error == std::errc::too_many_symbolic_link_levels)
        return "a loop of symbolic links";
    // For a dangling link, status fails or finds nothing while symlink_status still sees the link;
    // a path with nothing at all gives the empty string that callers test for.
    if (error || !fs::exists(status)) {
        std::error_code linkError;
        return fs::is_symlink(fs::symlink_status(p, linkError)) ? "a symbolic link to nothing" : "";
    }
    switch (status.type()) {
    case fs::file_type::directory:
        return "a directory";
    case fs::file_type::fifo:
        return "a named pipe";
    case fs::file_type::character:
    case fs::file_type::block:
        return "a device";
    case fs::file_type::socket:
        return "a socket";
    default:
        return "not a regular file";
    }
}

// The jars of a directory, rt.jar first and the others by name.
std::vector<ClassPathElement> jarsOf(const fs::path& directory)
{
    std::vector<fs::path> jars;
    std::error_code error;
    // An iteration error leaves the list short instead of throwing; rt.jar is left out here
    // because it is put first below.
    for (const auto& entry : fs::directory_iterator(directory, error))
        if (entry.path().extension() == ".jar" && entry.path().filename() != "rt.jar" && isFile(entry.path()))
            jars.push_back(entry.path());
    std::sort(jars.begin(), jars.end());
    // jdkLibraryOf calls this only after finding rt.jar as a file in this directory, so it is
    // inserted without a check; every jar is marked true, like any other part of a JDK library.
    jars.insert(jars.begin(), directory / "rt.jar");
    std::vector<ClassPathElement> elements;
    for (const auto& jar : jars)
        elements.push_back({jar, SourceKind::Zip, true, {}});
    return elements;
}

// Whether a zip holds java/lang/Object.class: an rt.jar or classes.zip that does not is
// a jar like any other.
bool holdsJavaLangObject(const fs::path& file)
{
    try {
        // A FormatError counts as not holding the class, so a broken rt.jar is classed as an
        // ordinary jar.
        return ZipArchive::openFile(file).find("java/lang/Object.class").has_value();
    } catch (const FormatError&) {
        return false;
    }
}

// The jars of a launcher wildcard's folder ("DIR/*"): every .jar and .JAR in it, by name.
std::vector<fs::path> wildcardJars(const fs::path& directory)
{
    std::vector<fs::path> jars;
    std::error_code error;
    // increment(error) instead of ++ keeps a failing read from throwing; the loop stops at the
    // first error with the jars found so far.
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        const fs::path extension = it->path().extension();
        // Only these two spellings match: a file ending in .Jar is not taken.
        if ((extension == ".jar" || extension == ".JAR") && isFile(it->path()))
            jars.push_back(it->path());
    }
    std::sort(jars.begin(), jars.end());
    return jars;
}

// What kind of file an element is, from its first bytes.
ClassPathElement classifyFile(const fs::path& file)
{
    // Zeroed first, so a file that cannot be opened matches no magic and is classed as a zip.
    std::array<std::uint8_t, 4> head = {};
    std::error_code error;
    if (const auto opened = ReadOnlyFile::open(file, error))
        opened->readFullyAt(0, head);
    if (hasRuntimeImageMagic(head))
        return {file, SourceKind::RuntimeImage, true, {}};
    const std::string name = utf8Of(file.filename());
    // Among jmods only java.base.jmod counts as the JDK library; a zip counts only as rt.jar or
    // classes.zip and only when it holds java/lang/Object.class.
    if (hasJmodMagic(head))
        return {file, SourceKind::Jmod, name == "java.base.jmod", {}};
    return {file, SourceKind::Zip, (name == "rt.jar" || name == "classes.zip") && holdsJavaLangObject(file), {}};
}

// Every `java` (java.exe) on PATH, in order, with its links resolved.
std::vector<fs::path> javasOnPath(const std::string& path)
{
    std::vector<fs::path> javas;
    const fs::path program = pathFromUtf8("java" + std::string(kExecutableSuffix));
    for (const std::string& directory : splitPathList(path)) {
        const fs::path candidate = pathFromUtf8(directory) / program;
        if (isExecutableFile(candidate)) {
            std::error_code error;
            // Resolving links lets homeOf climb from the real bin/java to its home, not from a
            // link's folder; a candidate that cannot be resolved is dropped.
            const fs::path resolved = fs::canonical(candidate, error);
            if (!error)
                javas.push_back(resolved);
        }
    }
    return javas;
}

// Two levels up from the program: /opt/jdk/bin/java gives /opt/jdk.
fs::path homeOf(const fs::path& java) { return java.parent_path().parent_path(); }

// The numbers of a JDK folder's name, in order: "jdk-17.0.8.101-hotspot" is 17 0 8 101.
// The old "1.x" naming counts as x ("jdk1.8.0_301" is 8 0 301).
std::vector<std::uint64_t> versionOf(const std::string& name)
{
    std::vector<std::uint64_t> numbers;
    for (std::size_t i = 0; i < name.size();) {
        if (name[i] < '0' || name[i] > '9') {
            ++i;
            continue;
        }
        std::uint64_t value = 0;
        for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i)
            value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(name[i] - '0'), 1000000000);
        numbers.push_back(value);
    }
    // "jdk1.8.0_301" reads as 1 8 0 301 and loses its leading 1, giving 8 0 301; a lone "1" stays,
    // since one number alone is not the old naming.
    if (numbers.size() > 1 && numbers.front() == 1)
        numbers.erase(numbers.begin());
    return numbers;
}

}  // namespace

// Whether the start of a zip can be located in the file; only a FormatError counts as no.
bool holdsZipArchive(const fs::path& file)
{
    try {
        zipStartOffset(RandomAccessInput::openFile(file));
        return true;
    } catch (const FormatError&) {
        return false;
    }
}

std::vector<std::string> splitPathList(std::string_view list, EmptyItems empty)
{
    std::vector<std::string> items;
    if (list.empty())
        return items;
    std::size_t start = 0;
    // The <= lets a trailing empty item be seen: for "a:" with ':' the first item ends at 1, then
    // start 2 takes the empty tail, kept only with EmptyItems::Keep.
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(kPathListSeparator, start), list.size());
        if (end > start || empty == EmptyItems::Keep)
            items.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

JavaEnvironment JavaEnvironment::current()
{
    JavaEnvironment environment;
    // An empty JAVA_HOME or ProgramFiles counts as unset; PATH is kept even when empty.
    if (auto home = environmentVariable("JAVA_HOME"); home && !home->empty())
        environment.javaHome = std::move(home);
    environment.path = environmentVariable("PATH");
    if (auto programFiles = environmentVariable("ProgramFiles"); programFiles && !programFiles->empty())
        environment.programFiles = std::move(programFiles);
    return environment;
}

std::optional<fs::path> newestJdkUnder(const std::vector<fs::path>& folders)
{
    std::optional<fs::path> newest;
    std::vector<std::uint64_t> newestVersion;
    for (const fs::path& folder : folders) {
        std::error_code error;
        std::vector<fs::path> homes;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            homes.push_back(it->path());
        std::sort(homes.begin(), homes.end());  // the same choice whatever order the folder lists
        for (const fs::path& home : homes) {
            // A folder counts as a JDK only when jdkLibraryOf finds a library in it.
            if (!isDirectory(home) || jdkLibraryOf(home).empty())
                continue;
            auto version = versionOf(utf8Of(home.filename()));
            // Versions compare as number lists: 17 0 8 beats 17 0 2, and 17 0 beats 17; on a tie
            // the home met first, in sorted order and folder order, is kept.
            if (!newest || version > newestVersion) {
                newest = home;
                newestVersion = std::move(version);
            }
        }
    }
    return newest;
}

std::vector<ClassPathElement> jdkLibraryOf(const fs::path& home)
{
    if (isFile(home / "lib" / "modules"))
        return {{home / "lib" / "modules", SourceKind::RuntimeImage, true, {}}};
    for (const fs::path& directory : {home / "jre" / "lib", home / "lib"})
        if (isFile(directory / "rt.jar"))
            return jarsOf(directory);
    if (isFile(home / "lib" / "classes.zip"))
        return {{home / "lib" / "classes.zip", SourceKind::Zip, true, {}}};
    return {};
}

fs::path defaultJavaHome(const JavaEnvironment& environment, std::string* how)
{
    // JAVA_HOME is taken without checking for a library; defaultLibrary reports the home, and how
    // it was chosen, when none is there.
    if (environment.javaHome && !environment.javaHome->empty()) {
        if (how)
            *how = "from JAVA_HOME";
        return pathFromUtf8(*environment.javaHome);
    }
    const std::vector<fs::path> javas = environment.path ? javasOnPath(*environment.path) : std::vector<fs::path>();
    // A java whose home holds a class library comes first: a launcher alone (Oracle's
    // javapath folder, a copy in System32) leads to no library.
    for (const fs::path& java : javas)
        if (!jdkLibraryOf(homeOf(java)).empty()) {
            if (how)
                *how = "from " + utf8Of(java);
            return homeOf(java);
        }
    const fs::path programFiles = pathFromUtf8(environment.programFiles.value_or(""));
    const std::vector<fs::path> vendors{programFiles / "Java", programFiles / "Eclipse Adoptium",
                                        programFiles / "Microsoft"};
    // The vendor folders are searched only when ProgramFiles is set, after every java on PATH with
    // a library and before a java on PATH without one.
    if (environment.programFiles)
        if (const auto home = newestJdkUnder(vendors)) {
            if (how)
                *how = "the newest JDK under " + utf8Of(programFiles);
            return *home;
        }
    // A java on PATH whose home has no library still beats the fixed defaults, so the error names
    // the home that java lies in.
    if (!javas.empty()) {
        if (how)
            *how = "from " + utf8Of(javas.front());
        return homeOf(javas.front());
    }
    if (environment.programFiles) {
        if (how)
            *how = "JAVA_HOME is not set, no java is on PATH and no JDK is under " + utf8Of(vendors[0]) + ", " +
                   utf8Of(vendors[1]) + " or " + utf8Of(vendors[2]);
        // Returned though no JDK was found there, so defaultLibrary's error names this folder
        // along with how.
        return vendors[0];
    }
    if (how)
        *how = "JAVA_HOME is not set and no java is on PATH";
    return kDefaultHome;
}

std::vector<std::string> jdkSourceArchives(const fs::path& home)
{
    std::vector<std::string> archives;
    // Both places a JDK may keep src.zip; each one present is listed, lib first.
    for (const fs::path& archive : {home / "lib" / "src.zip", home / "src.zip"})
        if (isFile(archive))
            archives.push_back(utf8Of(archive));
    return archives;
}

std::vector<ClassPathElement> defaultLibrary(const JavaEnvironment& environment)
{
    std::string how;
    const fs::path home = defaultJavaHome(environment, &how);
    auto elements = jdkLibraryOf(home);
    if (elements.empty()) {
        // The missing library still becomes an element, marked true like a found JDK library,
        // carrying its error text instead of throwing.
        ClassPathElement missing{home, SourceKind::Directory, true, {}};
        missing.error = "no Java class library found: looked for lib/modules, jre/lib/rt.jar, lib/rt.jar and "
                        "lib/classes.zip in " +
                        utf8Of(home) + " (" + how + ")";
        // A library file that is there but is no file says so.
        for (const fs::path& file : {home / "lib" / "modules", home / "jre" / "lib" / "rt.jar", home / "lib" / "rt.jar",
                                     home / "lib" / "classes.zip"})
            if (const std::string instead = whatIsThereInstead(file); !instead.empty()) {
                // The first of the four paths with something other than a file there replaces the
                // general message; a path with nothing at all leaves it as it is.
                missing.error = utf8Of(file) + ": " + instead + ", not a Java class library file (" + how + ")";
                break;
            }
        elements.push_back(std::move(missing));
    }
    return elements;
}

std::vector<ClassPathElement> parseClassPath(std::string_view list, const JavaEnvironment& environment)
{
    std::vector<ClassPathElement> elements;
    for (std::string text : splitPathList(list, EmptyItems::Keep)) {
        // As the java launcher reads a class path: an empty item is the current folder,
        // and DIR/* stands for the jars in DIR.
        if (text.empty())
            text.push_back('.');
        if (text == "*" || text.ends_with("/*") || (kPathListSeparator == ';' && text.ends_with("\\*"))) {
            for (const fs::path& jar : wildcardJars(pathFromUtf8(text.size() == 1 ? "." : text.substr(0, text.size() - 2))))
                elements.push_back(classifyFile(jar));
            continue;
        }
        const fs::path item = pathFromUtf8(text);
        // A directory with a JDK layout adds that library; any other directory is added as a
        // directory source, not marked as the JDK library.
        if (isDirectory(item)) {
            auto library = jdkLibraryOf(item);
            if (library.empty())
                elements.push_back({item, SourceKind::Directory, false, {}});
            else
                elements.insert(elements.end(), library.begin(), library.end());
        } else if (isFile(item)) {
            elements.push_back(classifyFile(item));
        } else {
            // A path with nothing usable stays in the list as an element with an error text,
            // naming what is there instead when something is.
            ClassPathElement missing{item, SourceKind::Directory, false, {}};
            const std::string instead = whatIsThereInstead(item);
            missing.error = text + (instead.empty() ? ": no such file or directory"
                                                    : ": " + instead + ", not a regular file or directory");
            elements.push_back(std::move(missing));
        }
    }
    const bool hasJdkLibrary =
        std::any_of(elements.begin(), elements.end(), [](const ClassPathElement& e) { return e.isJdkLibrary; });
    // When no element is marked as a JDK library, the default JDK's elements are inserted ahead of
    // all the listed ones.
    if (!hasJdkLibrary) {
        auto library = defaultLibrary(environment);
        elements.insert(elements.begin(), library.begin(), library.end());
    }
    return elements;
}

}  // namespace qv

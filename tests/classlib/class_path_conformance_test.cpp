// Class paths built here from small sources, looked up by the JVM (java -cp LIST, then
// Class.forName with the application class loader) and by the class library: every
// outcome must be the JVM's, a listing or a class not found. Multi-release jars, manifest
// Class-Path chains, unusable entries, the launcher's forms, the JDK's own packages and
// duplicate zip entries.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "class_writer.h"
#include "classlib/class_library.h"
#include "classlib/path/class_path.h"
#include "classlib/formats/zip_archive.h"
#include "reflection_dump.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "zip_writer.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

std::string quoted(const std::string& s) { return "'" + s + "'"; }

class ClassPathConformance : public testing::Test {
protected:
    // Compiles `source` (the text of one public class) and returns its class file, or
    // that of the class `madeClass` that it also makes.
    std::string compile(const std::string& className, const std::string& source, const std::string& options = "",
                        const std::string& madeClass = "")
    {
        const fs::path src = dir_ / ("src" + std::to_string(++compiled_)) / (className + ".java");
        dir_.write(src.lexically_relative(dir_.path()).string(), source);
        const fs::path out = dir_ / ("out" + std::to_string(compiled_));
        test::runCommand(quoted(QV_JAVAC) + " " + options + " -d " + quoted(out.string()) + " " + quoted(src.string()) +
                         " 2>&1");
        for (const auto& entry : fs::recursive_directory_iterator(out))
            if (entry.path().filename() == fs::path(madeClass.empty() ? className : madeClass).filename().string() + ".class")
                return test::readBytes(entry.path());
        throw std::runtime_error("javac made no class " + className);
    }

    static std::string manifest(const std::string& attributes)
    {
        return "Manifest-Version: 1.0\r\n" + attributes + "\r\n";
    }

    // Looks every name up in the JVM and in the class library over `list` (the JDK's
    // library first for the class library, as the JVM has it) and compares.
    void expectJvmOutcomes(const std::string& list, const std::vector<std::string>& names)
    {
        // The compiled ReflectionDump first: run from its source, java would compile it
        // against the list and stop at an entry that is no zip.
        std::string command = "cd " + quoted(dir_.path().string()) + " && " + quoted(QV_JAVA) + " -cp " +
                              quoted(std::string(QV_REFLECTION_DUMP_CLASSES) + ":" + list) + " ReflectionDump names";
        for (const auto& name : names)
            command += " " + quoted(name);
        const test::ReflectionDump dump = test::parseReflectionDump(test::runCommand(command + " 2>/dev/null"));

        const fs::path before = fs::current_path();
        fs::current_path(dir_.path());  // the current folder is part of some lists
        std::vector<std::string> warnings;
        const auto library = openClassPath(std::string(QV_JAVA_HOME) + ":" + list,
                                           [&](const std::string& line) { warnings.push_back(line); });
        for (const auto& name : names) {
            SCOPED_TRACE(list + " " + name);
            if (const auto found = dump.classes.find(name); found != dump.classes.end()) {
                try {
                    EXPECT_EQ(test::sorted(test::reflectedTexts(*library, name)), test::sorted(found->second));
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "the JVM lists it; here: " << e.what();
                }
                continue;
            }
            const auto failure = dump.failures.find(name);
            ASSERT_NE(failure, dump.failures.end());
            // The JVM's failure may come when the class is loaded or when reflection lists it.
            if (failure->second.starts_with("java.lang.ClassNotFoundException"))
                EXPECT_THROW(library->forName(name), ClassNotFoundError) << failure->second;
            else
                EXPECT_THROW(test::reflectedTexts(*library, name), ClassLibraryError) << failure->second;
        }
        fs::current_path(before);
        warnings_ = warnings;
    }

    test::TempDir dir_;
    int compiled_ = 0;
    std::vector<std::string> warnings_;
};

TEST_F(ClassPathConformance, MultiReleaseJars)
{
    const std::string base = compile("A", "package p; public class A { public void base() {} }");
    const std::string nine = compile("A", "package p; public class A { public void nine() {} }");
    const std::string eighteen = compile("A", "package p; public class A { public void eighteen() {} }");
    const std::string eleven = compile("OnlyEleven", "package p; public class OnlyEleven { public void eleven() {} }");
    const std::vector<test::ZipEntry> classes{{"p/A.class", base, true},
                                              {"META-INF/versions/9/p/A.class", nine, true},
                                              {"META-INF/versions/11/p/OnlyEleven.class", eleven, true},
                                              {"META-INF/versions/18/p/A.class", eighteen, true}};
    auto multi = classes, plain = classes;
    multi.insert(multi.begin(), {"META-INF/MANIFEST.MF", manifest("multi-release: TRUE\r\n"), true});
    plain.insert(plain.begin(), {"META-INF/MANIFEST.MF", manifest("Created-By: hand\r\n"), true});
    test::writeZip(dir_ / "multi.jar", multi);
    test::writeZip(dir_ / "plain.jar", plain);
    expectJvmOutcomes("multi.jar", {"p.A", "p.OnlyEleven"});
    expectJvmOutcomes("plain.jar", {"p.A", "p.OnlyEleven"});

    // A jar before the JDK in the list: opened while java.lang.Object itself is looked
    // up, it still reads the versions of the JDK's release, and Object is found once.
    const auto library = openClassPath((dir_ / "multi.jar").string() + ":" + QV_JAVA_HOME);
    EXPECT_EQ(library->forName("java.lang.Object")->getName(), "java.lang.Object");
    EXPECT_EQ(library->forName("[I")->getName(), "[I");
    EXPECT_THAT(test::reflectedTexts(*library, "p.A"), testing::Contains(testing::HasSubstr("p.A.nine()")));
}

TEST_F(ClassPathConformance, ManifestClassPathChains)
{
    fs::create_directories(dir_ / "chain/sub");
    fs::create_directories(dir_ / "chain/lib/q");
    test::writeZip(dir_ / "chain/a.jar",
                   {{"META-INF/MANIFEST.MF", manifest("Class-Path: b.jar missing.jar\r\n"), true},
                    {"q/InA.class", compile("InA", "package q; public class InA { public void fromA() {} }"), true}});
    test::writeZip(dir_ / "chain/b.jar",
                   {{"META-INF/MANIFEST.MF", manifest("Class-Path: sub/c%20d.jar\r\n  lib/ a.jar\r\n"), true},
                    {"q/InB.class", compile("InB", "package q; public class InB { public void fromB() {} }"), true}});
    test::writeZip(dir_ / "chain/sub/c d.jar",
                   {{"q/InC.class", compile("InC", "package q; public class InC { public void fromC() {} }"), true}});
    dir_.write("chain/lib/q/InDir.class", compile("InDir", "package q; public class InDir { public void fromDir() {} }"));
    expectJvmOutcomes("chain/a.jar", {"q.InA", "q.InB", "q.InC", "q.InDir", "q.Nowhere"});
    EXPECT_TRUE(warnings_.empty());  // a missing manifest jar goes without a word
}

TEST_F(ClassPathConformance, UnusableEntriesAreSkipped)
{
    dir_.write("notzip.jar", "this is not a zip");
    dir_.write("empty.jar", "");
    fs::create_directories(dir_ / "folder.jar");
    test::writeZip(dir_ / "good.jar", {{"r/Good.class", compile("Good", "package r; public class Good {}"), true}});
    expectJvmOutcomes("missing.jar:notzip.jar:empty.jar:good.jar", {"r.Good", "r.Missing"});
    ASSERT_EQ(warnings_.size(), 3u);
    EXPECT_NE(warnings_[0].find("missing.jar"), std::string::npos);
    EXPECT_NE(warnings_[1].find("notzip.jar"), std::string::npos);
    EXPECT_NE(warnings_[2].find("empty.jar"), std::string::npos);
}

TEST_F(ClassPathConformance, TheLaunchersForms)
{
    fs::create_directories(dir_ / "wild");
    test::writeZip(dir_ / "wild/x.jar", {{"s/X.class", compile("X", "package s; public class X {}"), true}});
    test::writeZip(dir_ / "wild/y.JAR", {{"s/Y.class", compile("Y", "package s; public class Y {}"), true}});
    test::writeZip(dir_ / "wild/z.zip", {{"s/Z.class", compile("Z", "package s; public class Z {}"), true}});
    dir_.write("s/Here.class", compile("Here", "package s; public class Here {}"));
    expectJvmOutcomes("wild/*", {"s.X", "s.Y", "s.Z", "s.Here"});
    expectJvmOutcomes("wild/*::", {"s.X", "s.Here"});  // empty items: the current folder
}

TEST_F(ClassPathConformance, PackagesOfTheJdksModulesComeFromTheJdk)
{
    const auto put = [&](const std::string& name) {
        test::ClassDraft draft;
        draft.flags = 0x0421;  // public abstract: its method needs no code
        draft.name = name;
        draft.methods = {{0x0401, "fake", "()V", {}}};
        dir_.write("fakes/" + name + ".class", test::writeClass(draft));
    };
    for (const char* name : {"java/lang/Fake", "javax/xml/parsers/Fake", "org/w3c/dom/Fake", "org/w3c/dom/Node",
                             "t/Mine"})
        put(name);
    expectJvmOutcomes("fakes", {"java.lang.Fake", "javax.xml.parsers.Fake", "org.w3c.dom.Fake", "org.w3c.dom.Node",
                                "t.Mine"});
}

TEST_F(ClassPathConformance, SealedPackages)
{
    const auto jar = [&](const std::string& file, const std::string& manifestText, const std::string& name) {
        const std::string simple = name.substr(name.rfind('/') + 1);
        const std::string package = name.substr(0, name.rfind('/'));
        test::writeZip(dir_ / file, {{"META-INF/MANIFEST.MF", manifest(manifestText), true},
                                     {name + ".class", compile(simple, "package " + package + "; public class " + simple + " {}"), true}});
    };
    jar("sealed.jar", "Sealed: true\r\n", "v/InSealed");
    jar("section.jar", "Created-By: hand\r\n\r\nName: w/\r\nSealed: true\r\n", "w/InSection");
    dir_.write("loose/v/Outside.class", compile("Outside", "package v; public class Outside {}"));
    dir_.write("loose/w/Outside.class", compile("Outside", "package w; public class Outside {}"));
    // Sealed first, then a class of its package from elsewhere; and the other way round.
    expectJvmOutcomes("sealed.jar:section.jar:loose", {"v.InSealed", "v.Outside", "w.InSection", "w.Outside"});
    expectJvmOutcomes("loose:sealed.jar:section.jar", {"v.Outside", "v.InSealed", "w.Outside", "w.InSection"});
}

// A jar signed by jarsigner, and the same jar with one class changed after signing: the
// JVM refuses the changed class by its manifest digest.
TEST_F(ClassPathConformance, SignedJars)
{
    const std::string bin = std::string(QV_JAVA_HOME) + "/bin/";
    test::writeZip(dir_ / "signed.jar",
                   {{"META-INF/MANIFEST.MF", manifest(""), true},
                    {"q/Signed.class", compile("Signed", "package q; public class Signed { public void original() {} }"), true},
                    {"q/Other.class", compile("Other", "package q; public class Other { public void other() {} }"), true}});
    const std::string in = "cd " + quoted(dir_.path().string()) + " && ";
    test::runCommand(in + quoted(bin + "keytool") + " -genkeypair -keystore ks.p12 -storetype PKCS12 -storepass secret123" +
                     " -keypass secret123 -alias k -dname CN=quorvane-test -keyalg RSA -keysize 2048 -validity 2 2>&1");
    test::runCommand(in + quoted(bin + "jarsigner") + " -keystore ks.p12 -storepass secret123 signed.jar k 2>&1");

    const std::string changed = compile("Signed", "package q; public class Signed { public void changed() {} }");
    const ZipArchive signedJar = ZipArchive::openFile(dir_ / "signed.jar");
    std::vector<test::ZipEntry> entries;
    signedJar.forEachName([&](std::string_view name) {
        std::vector<std::uint8_t> bytes;
        signedJar.read(*signedJar.find(name), bytes);
        entries.push_back({std::string(name), name == "q/Signed.class" ? changed : std::string(bytes.begin(), bytes.end()), true});
    });
    ASSERT_TRUE(std::any_of(entries.begin(), entries.end(), [](const auto& e) { return e.name.ends_with(".SF"); }));
    test::writeZip(dir_ / "tampered.jar", entries);
    expectJvmOutcomes("signed.jar", {"q.Signed", "q.Other"});
    expectJvmOutcomes("tampered.jar", {"q.Other", "q.Signed"});
}

// A "fully executable" jar: a launch script in front of the zip, whose offsets count from
// where the zip starts. The JVM reads it as any jar.
TEST_F(ClassPathConformance, AJarWithALaunchScriptInFront)
{
    test::writeZip(dir_ / "plain.jar",
                   {{"a/App.class", compile("App", "package a; public class App { public void run() {} }"), true}});
    dir_.write("app.jar", test::withStub("#!/bin/sh\nexec java -jar \"$0\" \"$@\"\n", test::readBytes(dir_ / "plain.jar")));
    EXPECT_TRUE(holdsZipArchive(dir_ / "app.jar"));
    EXPECT_FALSE(holdsZipArchive(dir_.write("script.jar", "#!/bin/sh\nexit 0\n")));
    expectJvmOutcomes("app.jar", {"a.App", "a.Missing"});
}

TEST_F(ClassPathConformance, TheLaterOfTwoEntriesOfOneName)
{
    test::writeZip(dir_ / "twice.jar",
                   {{"u/Dup.class", compile("Dup", "package u; public class Dup { public void first() {} }"), true},
                    {"u/Dup.class", compile("Dup", "package u; public class Dup { public void second() {} }"), true}});
    expectJvmOutcomes("twice.jar", {"u.Dup"});
}

// Where the parts of a class file are: each constant-pool entry, and each attribute (of
// the class, its fields, its methods and their Code) by its name.
struct ClassFileMap {
    struct Entry {
        std::uint8_t tag;
        std::size_t at;  // the tag's position
    };
    struct Attribute {
        std::string name;
        std::size_t at;  // the name index's position; the length and the body follow
    };
    std::vector<Entry> pool{{0, 0}};  // by index; index 0 is no entry
    std::vector<Attribute> attributes;
    std::size_t firstField = 0;  // the first field's access flags

    explicit ClassFileMap(const std::string& b) : bytes(b)
    {
        std::size_t at = 8;
        const std::size_t count = u2(at);
        at += 2;
        for (std::size_t i = 1; i < count; ++i) {
            const auto tag = static_cast<std::uint8_t>(bytes[at]);
            pool.push_back({tag, at});
            const std::size_t size = tag == 1 ? 2 + u2(at + 1) : tag == 5 || tag == 6 ? 8 : tag == 15 ? 3
                                   : (tag == 7 || tag == 8 || tag == 16 || tag == 19 || tag == 20) ? 2 : 4;
            at += 1 + size;
            if (tag == 5 || tag == 6)
                pool.push_back({0, 0}), ++i;
        }
        at += 6;
        at += 2 + 2 * u2(at);  // interfaces
        const std::size_t fields = u2(at);
        at += 2;
        firstField = at;
        for (std::size_t i = 0; i < fields; ++i)
            at = members(at);
        const std::size_t methods = u2(at);
        at += 2;
        for (std::size_t i = 0; i < methods; ++i)
            at = members(at);
        attributeList(at);
    }

    std::size_t index(std::uint8_t tag, const std::string& text = {}) const
    {
        for (std::size_t i = 1; i < pool.size(); ++i)
            if (pool[i].tag == tag && (text.empty() || utf8(i) == text))
                return i;
        throw std::runtime_error("no such constant-pool entry: " + text);
    }
    std::size_t attribute(const std::string& name) const
    {
        for (const Attribute& a : attributes)
            if (a.name == name)
                return a.at;
        throw std::runtime_error("no attribute " + name);
    }
    std::string utf8(std::size_t i) const { return bytes.substr(pool[i].at + 3, u2(pool[i].at + 1)); }
    std::size_t u2(std::size_t at) const
    {
        return static_cast<std::uint8_t>(bytes[at]) << 8 | static_cast<std::uint8_t>(bytes[at + 1]);
    }
    std::size_t u4(std::size_t at) const { return u2(at) << 16 | u2(at + 2); }

private:
    std::size_t members(std::size_t at) { return attributeList(at + 6); }
    std::size_t attributeList(std::size_t at)
    {
        const std::size_t count = u2(at);
        at += 2;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string name = utf8(u2(at));
            attributes.push_back({name, at});
            const std::size_t length = u4(at + 2);
            if (name == "Code") {
                std::size_t inner = at + 6 + 4;
                inner += 4 + u4(inner);
                inner += 2 + 8 * u2(inner);
                attributeList(inner);
            }
            at += 6 + length;
        }
        return at;
    }
    const std::string& bytes;
};

// The attributes and constant-pool references the JVM checks when it loads a class, each
// broken in a class file javac made, the JVM judging.
TEST_F(ClassPathConformance, AttributesAndReferencesTheJvmChecks)
{
    const std::string whole = compile("Lines",
                                      "package w; public class Lines {"
                                      "  int x; int y; static final long K = 5L; static final String S = \"s\";"
                                      "  public int f(int a) { int b = a + 1; Runnable r = () -> {}; r.run(); return b; }"
                                      "  public void g() throws Exception {}"
                                      "  public Object h() { return String[].class; }"
                                      "  public static class N {} }",
                                      "-g");
    const ClassFileMap map(whole);
    const auto u2bytes = [](std::size_t v) { return std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}; };
    const std::size_t lines = map.attribute("LineNumberTable"), locals = map.attribute("LocalVariableTable");
    const std::size_t classEntry = map.index(7), utf8Entry = map.index(1, "Code");
    // The fields x and y have no attributes; K's ConstantValue is its first.
    const std::size_t fieldX = map.firstField, fieldY = fieldX + 8, fieldK = fieldY + 8;
    const std::size_t constantValue = map.attribute("ConstantValue"), innerClasses = map.attribute("InnerClasses");
    const std::size_t arrayName = map.index(1, "[Ljava/lang/String;");
    std::size_t arrayClass = 0;
    for (std::size_t i = 1; i < map.pool.size(); ++i)
        if (map.pool[i].tag == 7 && map.u2(map.pool[i].at + 1) == arrayName)
            arrayClass = i;
    const struct {
        const char* name;
        std::size_t at;
        std::string bytes;
        std::size_t secondAt = 0;
        std::string secondBytes = {};
    } cases[] = {
        {"Whole", 0, ""},
        {"LinePastTheCode", lines + 8, u2bytes(0xFFFF)},           // start_pc of the first line
        {"LineTableWrongLength", lines + 6, u2bytes(2)},           // a count its length does not hold
        {"LocalPastTheLocals", locals + 8 + 8, u2bytes(0xFF)},     // index of the first variable
        {"LocalPastTheCode", locals + 8 + 2, u2bytes(0xFFFF)},     // length of the first variable
        {"LocalNamedByAClass", locals + 8 + 4, u2bytes(classEntry)},
        {"CodeAttributeNamedByNothing", lines, u2bytes(0)},
        {"SourceFileNamingAClass", map.attribute("SourceFile") + 6, u2bytes(classEntry)},
        {"MethodrefOfAString", map.pool[map.index(10)].at + 1, u2bytes(utf8Entry)},
        {"FieldNamedByAClass", map.firstField + 2, u2bytes(classEntry)},
        // Fields: their modifiers, no two of one name and type, a constant of their type.
        {"PrivateProtectedField", fieldX, u2bytes(0x0006)},
        {"FinalVolatileField", fieldX, u2bytes(0x0050)},
        {"UnknownFieldModifier", fieldX, u2bytes(0x0800)},
        {"FieldTwice", fieldY + 2, u2bytes(map.u2(fieldX + 2))},
        {"LongConstantOfAString", constantValue + 6, u2bytes(map.index(8))},
        {"InstanceFieldsConstantIgnored", fieldK, u2bytes(0x0010)},  // K no longer static, its constant a long still
        {"InstanceFieldsBadConstantIgnored", fieldK, u2bytes(0x0010), constantValue + 6, u2bytes(map.index(8))},
        // A nested class's modifiers in InnerClasses follow the rules of a class's.
        {"NestedModule", innerClasses + 14, u2bytes(0x8009)},
        {"NestedAbstractFinal", innerClasses + 14, u2bytes(0x0419)},
        {"NestedPrivateProtected", innerClasses + 14, u2bytes(0x0006)},
        {"NestedInItself", innerClasses + 10, u2bytes(map.u2(innerClasses + 8))},
        {"NestedInAnArray", innerClasses + 10, u2bytes(arrayClass)},
        // Method handles, method types and invokedynamic came with version 51.
        {"LambdaInVersion50", 6, u2bytes(50)},
        // Each invokedynamic names a bootstrap method the class has.
        {"BootstrapPastTheMethods", map.pool[map.index(18)].at + 1, u2bytes(7)},
        {"BootstrapMethodsMissing", map.attribute("BootstrapMethods"), u2bytes(map.index(1, "f"))},
        // An attribute a class does not have at its level is passed over unread.
        {"ExceptionsOfAClass", map.attribute("SourceFile"), u2bytes(map.index(1, "Exceptions"))},
    };
    // Every case is w.Lines, each in a folder of its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = whole;
        if (!c.bytes.empty())
            bytes.replace(c.at, c.bytes.size(), c.bytes);
        if (!c.secondBytes.empty())
            bytes.replace(c.secondAt, c.secondBytes.size(), c.secondBytes);
        dir_.write(std::string("attributes/") + c.name + "/w/Lines.class", bytes);
        expectJvmOutcomes(std::string("attributes/") + c.name, {"w.Lines"});
    }
    // An anonymous class's EnclosingMethod names a method by a legal name and descriptor.
    const std::string anonymous =
        compile("Outer", "package w; public class Outer { public Object f() { return new Object() {}; } }", "", "Outer$1");
    const ClassFileMap anonymousMap(anonymous);
    const std::size_t enclosingMethod = anonymousMap.u2(anonymousMap.attribute("EnclosingMethod") + 8);
    std::string badDescriptor = anonymous;
    badDescriptor.replace(anonymousMap.pool[enclosingMethod].at + 3, 2, u2bytes(anonymousMap.index(1, "EnclosingMethod")));
    dir_.write("enclosing/w/Outer$1.class", badDescriptor);
    expectJvmOutcomes("enclosing", {"w.Outer$1"});
}

// The rules that depend on the class-file version, and the names and modifiers the JVM
// checks when it loads a class: each either way of its version's line, the JVM judging.
TEST_F(ClassPathConformance, RulesByClassFileVersion)
{
    using test::ClassDraft;
    using test::MethodDraft;
    struct Case {
        std::string name;
        std::uint16_t flags;
        std::uint16_t version;
        std::vector<MethodDraft> methods;
        std::vector<std::string> interfaces = {};
    };
    constexpr std::uint16_t kPublicClass = 0x0021, kAbstractClass = 0x0421, kInterface = 0x0601;
    constexpr std::uint16_t kAbstractStrict = 0x0C01, kAbstractSynchronized = 0x0421;
    const MethodDraft nativeClinit{0x0100, "<clinit>", "()V", {}, true};
    const MethodDraft staticNativeClinit{0x0108, "<clinit>", "()V", {}, true};
    const MethodDraft plainClinit{0x0000, "<clinit>", "()V", {}};
    const MethodDraft clinitWithArgument{0x0008, "<clinit>", "(I)V", {}};
    const std::vector<Case> cases = {
        // abstract strictfp and abstract synchronized: illegal from 49 (strictfp up to 60).
        {"v/AbstractStrict45", kAbstractClass, 45, {{kAbstractStrict, "m", "()V", {}}}},
        {"v/AbstractStrict46", kAbstractClass, 46, {{kAbstractStrict, "m", "()V", {}}}},
        {"v/AbstractStrict49", kAbstractClass, 49, {{kAbstractStrict, "m", "()V", {}}}},
        {"v/AbstractStrict61", kAbstractClass, 61, {{kAbstractStrict, "m", "()V", {}}}},
        {"v/AbstractSynchronized48", kAbstractClass, 48, {{kAbstractSynchronized, "m", "()V", {}}}},
        {"v/AbstractSynchronized49", kAbstractClass, 49, {{kAbstractSynchronized, "m", "()V", {}}}},
        // <clinit>: its flags count for nothing before 51; from 51 it must be static and
        // take no argument.
        {"v/NativeClinit49", kPublicClass, 49, {nativeClinit}},
        {"v/StaticNativeClinit52", kPublicClass, 52, {staticNativeClinit}},
        {"v/InstanceClinit50", kPublicClass, 50, {plainClinit}},
        {"v/InstanceClinit51", kPublicClass, 51, {plainClinit}},
        {"v/ClinitWithArgument50", kPublicClass, 50, {clinitWithArgument}},
        {"v/ClinitWithArgument52", kPublicClass, 52, {clinitWithArgument}},
        // Class modifiers.
        {"v/AbstractFinal", 0x0431, 52, {}},
        {"v/NotAbstractInterface49", 0x0201, 49, {}},
        {"v/NotAbstractInterface50", 0x0201, 50, {}},
        {"v/NotAbstractInterface52", 0x0201, 52, {}},
        {"v/SuperInterface48", 0x0621, 48, {}},
        {"v/SuperInterface49", 0x0621, 49, {}},
        {"v/AnnotationClass", 0x2021, 52, {}},
        {"v/AnnotationClass48", 0x2021, 48, {}},
        {"v/ModuleFlag52", 0x8021, 52, {}},  // the JVM knows the flag from 53 on
        {"v/ModuleFlag53", 0x8021, 53, {}},
        // Names: of a method, and of a class in the constant pool.
        {"v/SemicolonName", kPublicClass, 52, {{0x0001, ";init>", "()V", {}}}},
        {"v/DottedMethodName", kPublicClass, 52, {{0x0001, "a.b", "()V", {}}}},
        {"v/DottedClassName", kAbstractClass, 52, {{0x0401, "m", "()V", {"p/q.r/E"}}}},
        {"v/PrivateBadDescriptor", kPublicClass, 52, {{0x0002, "m", "(V)V", {}}}},
        // Reflection finds every class a public member names (NoClassDefFoundError).
        {"v/NamesMissing", kPublicClass, 52, {{0x0001, "m", "(Lv/Missing;)V", {}}}},
        {"v/ReturnsMissingArray", kAbstractClass, 52, {{0x0401, "m", "()[[Lv/Missing;", {}}}},
        {"v/ThrowsMissing", kPublicClass, 52, {{0x0001, "m", "()V", {"v/MissingException"}}}},
        {"v/PrivatelyNamesMissing", kPublicClass, 52, {{0x0002, "m", "(Lv/Missing;)V", {}}}},
        // An interface's method that would override a final method of Object.
        {"v/GetClassInterface", kInterface, 52, {{0x0401, "getClass", "()Ljava/lang/Class;", {}}}},
        {"v/NotifyInterface", kInterface, 52, {{0x0401, "notify", "()V", {}}}},
        {"v/StaticNotifyInterface", kInterface, 52, {{0x0009, "notify", "()V", {}}}},
    };
    std::vector<std::string> names;
    for (const Case& c : cases) {
        ClassDraft draft;
        draft.flags = c.flags;
        draft.name = c.name;
        draft.methods = c.methods;
        draft.interfaces = c.interfaces;
        dir_.write("versions/" + c.name + ".class", test::writeClass(draft, c.version));
        names.push_back(c.name.substr(0, 1) + "." + c.name.substr(2));
    }
    expectJvmOutcomes("versions", names);
}

// Attributes the JVM takes once where they stand, and those it takes any number of times,
// the JVM judging.
TEST_F(ClassPathConformance, AttributesTwice)
{
    using test::AttributeDraft;
    using test::ClassDraft;
    using test::MethodDraft;
    const AttributeDraft sourceFile{"SourceFile", {"utf8:A.java"}, ""};
    const AttributeDraft signature{"Signature", {"utf8:Ljava/lang/Object;"}, ""};
    const AttributeDraft methodSignature{"Signature", {"utf8:()V"}, ""};
    const AttributeDraft noInnerClasses{"InnerClasses", {}, std::string(2, '\0')};
    const AttributeDraft enclosingMethod{"EnclosingMethod", {"class:t/Outer"}, std::string(2, '\0')};
    const AttributeDraft noBootstrapMethods{"BootstrapMethods", {}, std::string(2, '\0')};
    const AttributeDraft nestHost{"NestHost", {"class:t/Host"}, ""};
    const AttributeDraft noNestMembers{"NestMembers", {}, std::string(2, '\0')};
    const AttributeDraft deprecated{"Deprecated", {}, ""};
    const AttributeDraft noExceptions{"Exceptions", {}, std::string(2, '\0')};
    // max_stack 1, max_locals 1, one "return", no exception table, no attributes.
    const AttributeDraft code{"Code", {}, std::string("\0\1\0\1\0\0\0\1\xB1\0\0\0\0", 13)};
    struct Case {
        std::string name;
        std::vector<AttributeDraft> classAttributes;
        std::vector<AttributeDraft> methodAttributes = {};
    };
    const std::vector<Case> cases = {
        {"t/SourceFileOnce", {sourceFile}},
        {"t/SourceFileTwice", {sourceFile, sourceFile}},
        {"t/SignatureTwice", {signature, signature}},
        {"t/InnerClassesTwice", {noInnerClasses, noInnerClasses}},
        {"t/EnclosingMethodTwice", {enclosingMethod, enclosingMethod}},
        {"t/BootstrapMethodsTwice", {noBootstrapMethods, noBootstrapMethods}},
        {"t/NestHostTwice", {nestHost, nestHost}},
        {"t/NestMembersTwice", {noNestMembers, noNestMembers}},
        {"t/DeprecatedTwice", {deprecated, deprecated}},
        {"t/MethodSignatureTwice", {}, {methodSignature, methodSignature}},
        {"t/MethodExceptionsTwice", {}, {noExceptions, noExceptions}},
        {"t/MethodDeprecatedTwice", {}, {deprecated, deprecated}},
        {"t/MethodCodeTwice", {}, {code}},  // its own Code and this one
    };
    std::vector<std::string> names;
    for (const Case& c : cases) {
        ClassDraft draft;
        draft.name = c.name;
        draft.attributes = c.classAttributes;
        MethodDraft method{0x0001, "m", "()V", {}};
        method.attributes = c.methodAttributes;
        draft.methods = {method};
        dir_.write("twice/" + c.name + ".class", test::writeClass(draft, 61));
        names.push_back("t." + c.name.substr(2));
    }
    expectJvmOutcomes("twice", names);
}

// Class files the JVM refuses to load or to define, one per check, and array names.
TEST_F(ClassPathConformance, ClassesTheJvmCannotLoad)
{
    using test::ClassDraft;
    const auto draft = [](std::string name, std::uint16_t flags = 0x0021, std::string super = "java/lang/Object") {
        ClassDraft d;
        d.flags = flags;
        d.name = std::move(name);
        d.superName = std::move(super);
        return d;
    };
    const auto put = [&](const ClassDraft& d, std::string bytes = {}) {
        dir_.write("bad/" + d.name + ".class", bytes.empty() ? test::writeClass(d) : bytes);
    };
    constexpr std::uint16_t kInterface = 0x0601, kPublicMethod = 0x0001, kAbstractMethod = 0x0401;
    ClassDraft module = draft("module-info", 0x8000, "");
    put(module);
    put(draft("x/ExtendsModule", 0x0021, "module-info"));
    put(draft("x/I", kInterface));
    put(draft("x/Plain"));
    put(draft("x/Final", 0x0031));
    put(draft("y/Hidden", 0x0020));
    put(draft("y/HiddenI", 0x0600));
    put(draft("x/ExtendsInterface", 0x0021, "x/I"));
    ClassDraft implementsClass = draft("x/ImplementsClass");
    implementsClass.interfaces = {"x/Plain"};
    put(implementsClass);
    put(draft("x/ExtendsFinal", 0x0021, "x/Final"));
    put(draft("x/ExtendsHidden", 0x0021, "y/Hidden"));
    ClassDraft implementsHidden = draft("x/ImplementsHidden");
    implementsHidden.interfaces = {"y/HiddenI"};
    put(implementsHidden);
    put(draft("x/TooNew"), test::writeClass(draft("x/TooNew"), 62));
    put(draft("x/Preview"), test::writeClass(draft("x/Preview"), 61, 0xFFFF));
    ClassDraft finalInInterface = draft("x/FinalInInterface", kInterface);
    finalInInterface.methods = {{kAbstractMethod | 0x0010, "m", "()V", {}}};
    put(finalInInterface);
    ClassDraft abstractNative = draft("x/AbstractNative", 0x0421);
    abstractNative.methods = {{kAbstractMethod | 0x0100, "m", "()V", {}}};
    put(abstractNative);
    ClassDraft twice = draft("x/Twice");
    twice.methods = {{kPublicMethod, "m", "()V", {}}, {kPublicMethod, "m", "()V", {}}};
    put(twice);
    ClassDraft twoInterfaces = draft("x/TwoInterfaces");
    twoInterfaces.interfaces = {"x/I", "x/I"};
    put(twoInterfaces);
    ClassDraft staticInit = draft("x/StaticInit");
    staticInit.methods = {{kPublicMethod | 0x0008, "<init>", "()V", {}}};
    put(staticInit);
    ClassDraft intInit = draft("x/IntInit");
    intInit.methods = {{kPublicMethod, "<init>", "()I", {}}};
    put(intInit);
    ClassDraft interfaceInit = draft("x/InterfaceInit", kInterface);
    interfaceInit.methods = {{kPublicMethod, "<init>", "()V", {}}};
    put(interfaceInit);
    put(draft("x/InterfaceWithSuper", kInterface, "x/Plain"));
    put(draft("x/ExtendsUnexported", 0x0021, "sun/nio/ch/SelectorProviderImpl"));
    ClassDraft implementsUnexported = draft("x/ImplementsUnexported", 0x0421);
    implementsUnexported.interfaces = {"sun/nio/ch/SelChImpl"};
    put(implementsUnexported);
    put(draft("x/ExtendsExported", 0x0421, "java/nio/channels/spi/SelectorProvider"));
    // A sealed class (javac's), the subclass it permits, and one it does not.
    dir_.write("sealed/x/Sealed.java", "package x; public sealed class Sealed permits Allowed {}");
    dir_.write("sealed/x/Allowed.java", "package x; public final class Allowed extends Sealed {}");
    test::runCommand("cd " + quoted((dir_ / "sealed").string()) + " && " + quoted(QV_JAVAC) +
                     " -d out x/Sealed.java x/Allowed.java 2>&1");
    for (const char* name : {"Sealed.class", "Allowed.class"})
        fs::copy_file(dir_ / "sealed/out/x" / name, dir_ / "bad/x" / name);
    put(draft("x/NotAllowed", 0x0021, "x/Sealed"), test::writeClass(draft("x/NotAllowed", 0x0021, "x/Sealed"), 61));
    put(draft("x/Extra"), test::writeClass(draft("x/Extra")) + "\x00");
    // Attributes of the wrong length: an Exceptions count past its end, a Code of no code.
    ClassDraft throwing = draft("x/BadExceptions", 0x0421);
    throwing.methods = {{kAbstractMethod, "m", "()V", {"java/lang/Exception"}}};
    std::string badExceptions = test::writeClass(throwing);
    const std::size_t exceptionsAt = badExceptions.find(std::string("\0\0\0\x04\0\x01", 6));
    ASSERT_NE(exceptionsAt, std::string::npos);
    badExceptions[exceptionsAt + 5] = 2;
    put(throwing, badExceptions);
    ClassDraft coded = draft("x/EmptyCode");
    coded.methods = {{kPublicMethod, "m", "()V", {}}};
    std::string emptyCode = test::writeClass(coded);
    const std::size_t codeAt = emptyCode.find(std::string("\0\0\0\x01\xB1", 5));
    ASSERT_NE(codeAt, std::string::npos);
    emptyCode[codeAt + 3] = 0;
    put(coded, emptyCode);
    ClassDraft badUtf8 = draft("x/BadUtf8", 0x0421);
    badUtf8.methods = {{0x0400, "m\xFF", "()V", {}}};  // a package-private method's name
    put(badUtf8);
    const std::string whole = test::writeClass(draft("x/Truncated"));
    put(draft("x/Truncated"), whole.substr(0, whole.size() - 1));
    expectJvmOutcomes("bad", {"module-info", "x.ExtendsModule", "x.Plain", "x.ExtendsInterface", "x.ImplementsClass",
                              "x.ExtendsFinal", "x.ExtendsHidden", "x.ImplementsHidden", "x.TooNew", "x.Preview",
                              "x.FinalInInterface", "x.AbstractNative", "x.Twice", "x.TwoInterfaces", "x.StaticInit",
                              "x.IntInit", "x.InterfaceInit", "x.InterfaceWithSuper", "x.Extra", "x.BadUtf8", "x.Truncated",
                              "x.BadExceptions", "x.EmptyCode",
                              "x.ExtendsUnexported", "x.ImplementsUnexported", "x.ExtendsExported", "x.Sealed",
                              "x.Allowed", "x.NotAllowed",
                              "[I", "[[Ljava.lang.String;", "[Lx.Plain;", "[Lno.Such;", "[Ljava.util.Map.Entry;",
                              "[Ljava.util.Map$Entry;", "[V", "[LI;"});
}

}  // namespace
}  // namespace qv

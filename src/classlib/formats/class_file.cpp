#include "classlib/formats/class_file.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "classlib/formats/descriptor_text.h"
#include "classlib/formats/modified_utf8.h"

namespace qv {
namespace {

constexpr std::uint32_t kClassMagic = 0xCAFEBABE;

// Constant-pool tags and the size of each entry's body.
enum Tag : std::uint8_t {
    kUtf8 = 1,
    kInteger = 3,
    kFloat = 4,
    kLong = 5,
    kDouble = 6,
    kClass = 7,
    kString = 8,
    kFieldref = 9,
    kMethodref = 10,
    kInterfaceMethodref = 11,
    kNameAndType = 12,
    kMethodHandle = 15,
    kMethodType = 16,
    kDynamic = 17,
    kInvokeDynamic = 18,
    kModuleEntry = 19,
    kPackageEntry = 20,
};

// The constants that ldc and a bootstrap method's arguments may load.
constexpr std::uint8_t kLoadable[] = {kInteger, kFloat,        kLong,       kDouble,  kClass,
                                      kString,  kMethodHandle, kMethodType, kDynamic};

int bodySize(std::uint8_t tag)
{
    switch (tag) {
    case kInteger:
    case kFloat:
    case kFieldref:
    case kMethodref:
    case kInterfaceMethodref:
    case kNameAndType:
    case kDynamic:
    case kInvokeDynamic:
        return 4;
    case kLong:
    case kDouble:
        return 8;
    case kClass:
    case kString:
    case kMethodType:
    case kModuleEntry:
    case kPackageEntry:
        return 2;
    case kMethodHandle:
        return 3;
    default:
        return -1;
    }
}

// "C01" for 0x0C01: access flags as the JVM's messages write them.
std::string hex(std::uint16_t v)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (int shift = 12; shift >= 0; shift -= 4)
        if (const int d = v >> shift & 0xF; d != 0 || !out.empty() || shift == 0)
            out += digits[d];
    return out;
}

// A name of the JVM's that names no package or class part: none of ".", ";", "[" and
// "/", and for a method none of "<" and ">" either (JVMS 4.2.2).
bool isLegalUnqualifiedName(std::string_view name, bool method)
{
    return !name.empty() && name.find_first_of(method ? ".;[/<>" : ".;[/") == std::string_view::npos;
}

// A class's binary name in internal form ("java/util/Map$Entry"), or an array type's
// descriptor ("[Ljava/lang/String;", "[I"), as a constant-pool class entry may hold it.
bool isLegalClassName(std::string_view name)
{
    return name.starts_with('[') ? isFieldDescriptor(name) : isInternalClassName(name);
}

// The attributes the reader acts on, by name.
enum class AttributeName : std::uint8_t {
    Other,
    Code,
    ConstantValue,
    Exceptions,
    Signature,
    Synthetic,
    Deprecated,
    SourceFile,
    NestHost,
    EnclosingMethod,
    InnerClasses,
    NestMembers,
    PermittedSubclasses,
    BootstrapMethods,
    LineNumberTable,
    LocalVariableTable,
    LocalVariableTypeTable,
    Module,
};
constexpr std::string_view kAttributeNames[] = {
    "",           "Code",        "ConstantValue",   "Exceptions",   "Signature",         "Synthetic",
    "Deprecated", "SourceFile",  "NestHost",        "EnclosingMethod", "InnerClasses",   "NestMembers",
    "PermittedSubclasses", "BootstrapMethods", "LineNumberTable", "LocalVariableTable", "LocalVariableTypeTable",
    "Module",
};

std::string_view textOf(AttributeName name) { return kAttributeNames[static_cast<std::size_t>(name)]; }

// What the JVM requires of a string entry's text where a part names it.
enum class TextRule : std::uint8_t { FieldName = 1, MethodName = 2, FieldDescriptor = 4, MethodDescriptor = 8 };

class ConstantPool {
public:
    // `majorVersion`: the class file's, for the tags it may use.
    ConstantPool(ByteReader& in, Bytes bytes, StringPool& pool, std::uint16_t majorVersion)
        : bytes_(bytes),
          pool_(pool),
          tags_(scratch().tags),
          offsets_(scratch().offsets),
          passed_(scratch().passed),
          attributeNames_(scratch().attributeNames)
    {
        const std::uint16_t count = in.u2();
        if (count == 0)
            throw FormatError("constant pool count is 0");
        tags_.assign(count, 0);
        offsets_.assign(count, 0);
        passed_.assign(count, 0);
        attributeNames_.assign(count, kNotNamedYet);
        for (std::uint32_t i = 1; i < count; ++i) {
            const std::uint8_t tag = in.u1();
            offsets_[i] = static_cast<std::uint32_t>(in.position());
            tags_[i] = tag;
            if (tag == kUtf8) {
                // Every string is checked, as the JVM checks it, not only those read.
                if (!isModifiedUtf8(in.take(in.u2())))
                    throw FormatError("illegal UTF-8 string in constant-pool entry " + std::to_string(i));
                continue;
            }
            const int size = bodySize(tag);
            if (size < 0)
                throw FormatError("unknown constant-pool tag " + std::to_string(tag) + " at index " + std::to_string(i));
            if (majorVersion < firstVersionWith(tag))
                throw FormatError("class file version " + std::to_string(majorVersion) +
                                  " does not support constant-pool tag " + std::to_string(tag));
            in.skip(static_cast<std::size_t>(size));
            if (tag == kDynamic || tag == kInvokeDynamic)
                highestBootstrapIndex_ = std::max<int>(highestBootstrapIndex_, readU2(bytes, offsets_[i]));
            if (tag == kLong || tag == kDouble)
                ++i;  // these take two slots; the second is unusable
        }
    }

    // The UTF-8 text of the entry, interned.
    std::string_view utf8(std::uint16_t index) const
    {
        std::string scratch;
        return pool_.intern(text(index, scratch));
    }

    // The UTF-8 text of the entry: a view of the class file's bytes when they are plain
    // ASCII, else decoded into `scratch`.
    std::string_view text(std::uint16_t index, std::string& scratch) const
    {
        check(index, kUtf8, "a UTF-8 string");
        const std::size_t at = offsets_[index];
        const auto text = modifiedUtf8Text(bytes_.subspan(at + 2, readU2(bytes_, at)), scratch);
        if (!text)
            throw FormatError("bad modified UTF-8 in constant-pool entry " + std::to_string(index));
        return *text;
    }

    StringPool& strings() const { return pool_; }

    // The attribute the string entry names, worked out once per entry: every method's
    // attributes name the same few entries.
    AttributeName attributeName(std::uint16_t index) const
    {
        check(index, kUtf8, "a UTF-8 string");
        if (attributeNames_[index] == kNotNamedYet) {
            std::string scratch;
            const std::string_view name = text(index, scratch);
            const auto* found = std::find(std::begin(kAttributeNames) + 1, std::end(kAttributeNames), name);
            attributeNames_[index] =
                found == std::end(kAttributeNames) ? 0 : static_cast<std::uint8_t>(found - std::begin(kAttributeNames));
        }
        return static_cast<AttributeName>(attributeNames_[index]);
    }

    // The highest bootstrap method index that a dynamic constant or an invokedynamic
    // names; -1 where none does.
    int highestBootstrapIndex() const { return highestBootstrapIndex_; }

    // Whether the string entry's text passes the rule. A text that many parts name (a
    // descriptor, a variable's name) is checked once; the index must hold a string.
    bool passes(std::uint16_t index, TextRule rule) const
    {
        const auto bit = static_cast<std::uint8_t>(rule);
        if (passed_[index] & bit)
            return true;
        std::string scratch;
        const std::string_view t = text(index, scratch);
        bool ok = false;
        switch (rule) {
        case TextRule::FieldName: ok = isLegalUnqualifiedName(t, false); break;
        case TextRule::MethodName: ok = t == "<init>" || isLegalUnqualifiedName(t, true); break;
        case TextRule::FieldDescriptor: ok = isFieldDescriptor(t); break;
        case TextRule::MethodDescriptor: ok = splitMethodDescriptor(t).has_value(); break;
        }
        if (ok)
            passed_[index] |= bit;
        return ok;
    }

    // Whether the index names an entry of that kind: for the checks of what the JVM only
    // checks, never reads.
    bool holds(std::uint16_t index, std::uint8_t tag) const
    {
        return index != 0 && index < tags_.size() && tags_[index] == tag;
    }

    bool utf8Equals(std::uint16_t index, std::string_view ascii) const
    {
        check(index, kUtf8, "a UTF-8 string");
        const std::size_t at = offsets_[index];
        const std::size_t length = readU2(bytes_, at);
        return length == ascii.size() && std::equal(ascii.begin(), ascii.end(), bytes_.begin() + at + 2);
    }

    std::string_view packageName(std::uint16_t index) const
    {
        check(index, kPackageEntry, "a package");
        return utf8(readU2(bytes_, offsets_[index]));
    }

    // The class name of the entry, or nullopt where the index names no class: for the
    // attributes the JVM reads only when asked (InnerClasses), not when it loads a class.
    std::optional<std::string_view> classNameIfAny(std::uint16_t index) const
    {
        if (index == 0 || index >= tags_.size() || tags_[index] != kClass)
            return std::nullopt;
        return utf8IfAny(readU2(bytes_, offsets_[index]));
    }

    std::optional<std::string_view> utf8IfAny(std::uint16_t index) const
    {
        if (index == 0 || index >= tags_.size() || tags_[index] != kUtf8)
            return std::nullopt;
        return utf8(index);
    }

    // What the JVM checks of every entry when it loads the class: that each reference
    // names an entry of the kind it must (a class its name, a field or method reference
    // its class and name and type, ...), and that each class entry names a class or array
    // type legally.
    void checkEntries() const
    {
        std::string scratch;
        const auto expect = [&](std::size_t entry, std::uint16_t index, std::initializer_list<std::uint8_t> kinds) {
            if (std::none_of(kinds.begin(), kinds.end(), [&](std::uint8_t kind) { return holds(index, kind); }))
                throw FormatError("invalid constant-pool index " + std::to_string(index) + " in entry " +
                                  std::to_string(entry));
        };
        for (std::size_t i = 1; i < tags_.size(); ++i) {
            const std::size_t at = offsets_[i];
            switch (tags_[i]) {
            case kClass: {
                const std::uint16_t nameIndex = readU2(bytes_, at);
                expect(i, nameIndex, {kUtf8});
                if (const std::string_view name = text(nameIndex, scratch); !isLegalClassName(name))
                    throw FormatError("illegal class name \"" + std::string(name) + "\" in constant-pool entry " +
                                      std::to_string(i));
                break;
            }
            case kString:
            case kModuleEntry:
            case kPackageEntry:
                expect(i, readU2(bytes_, at), {kUtf8});
                break;
            case kMethodType:
                expect(i, readU2(bytes_, at), {kUtf8});
                if (!passes(readU2(bytes_, at), TextRule::MethodDescriptor))
                    throw FormatError("method type \"" + std::string(text(readU2(bytes_, at), scratch)) +
                                      "\" in constant-pool entry " + std::to_string(i) + " is no method descriptor");
                break;
            case kFieldref:
            case kMethodref:
            case kInterfaceMethodref: {
                expect(i, readU2(bytes_, at), {kClass});
                const std::uint16_t nameAndType = readU2(bytes_, at + 2);
                expect(i, nameAndType, {kNameAndType});
                checkMemberReference(tags_[i] == kFieldref, nameAndType);
                break;
            }
            case kNameAndType:
                expect(i, readU2(bytes_, at), {kUtf8});
                expect(i, readU2(bytes_, at + 2), {kUtf8});
                checkNameAndType(readU2(bytes_, at), readU2(bytes_, at + 2));
                break;
            case kDynamic:
            case kInvokeDynamic:
                expect(i, readU2(bytes_, at + 2), {kNameAndType});
                break;
            case kMethodHandle: {
                const std::uint8_t kind = bytes_[at];
                if (kind < 1 || kind > 9)
                    throw FormatError("bad method handle kind " + std::to_string(kind) + " in entry " + std::to_string(i));
                if (kind <= 4)
                    expect(i, readU2(bytes_, at + 1), {kFieldref});
                else if (kind == 9)
                    expect(i, readU2(bytes_, at + 1), {kInterfaceMethodref});
                else
                    expect(i, readU2(bytes_, at + 1), {kMethodref, kInterfaceMethodref});
                break;
            }
            default:
                break;
            }
        }
    }

    // Every name and type, whoever names it: a method's legal name (<clinit> too) and
    // descriptor where the descriptor starts with "(", else a field's.
    void checkNameAndType(std::uint16_t nameIndex, std::uint16_t descriptorIndex) const
    {
        std::string nameScratch, descriptorScratch;
        const std::string_view descriptor = text(descriptorIndex, descriptorScratch);
        const bool legal = descriptor.starts_with('(')
                               ? passes(descriptorIndex, TextRule::MethodDescriptor) &&
                                     (passes(nameIndex, TextRule::MethodName) || text(nameIndex, nameScratch) == "<clinit>")
                               : passes(descriptorIndex, TextRule::FieldDescriptor) && passes(nameIndex, TextRule::FieldName);
        if (!legal)
            throw FormatError("\"" + std::string(text(nameIndex, nameScratch)) + "\" has illegal signature \"" +
                              std::string(descriptor) + "\"");
    }

    // A field or method reference names a name and type of its own kind, whose name and
    // descriptor that entry's own check (checkNameAndType) judges; a method reference
    // never names <clinit>.
    void checkMemberReference(bool field, std::uint16_t nameAndType) const
    {
        const std::size_t at = offsets_[nameAndType];
        const std::uint16_t nameIndex = readU2(bytes_, at), descriptorIndex = readU2(bytes_, at + 2);
        if (!holds(nameIndex, kUtf8) || !holds(descriptorIndex, kUtf8))
            return;  // the name and type entry's own check tells
        std::string nameScratch, descriptorScratch;
        const std::string_view name = text(nameIndex, nameScratch), descriptor = text(descriptorIndex, descriptorScratch);
        if (field == descriptor.starts_with('(') || (!field && name == "<clinit>"))
            throw FormatError(std::string(field ? "field" : "method") + " \"" + std::string(name) +
                              "\" has illegal signature \"" + std::string(descriptor) + "\"");
    }

    std::string_view className(std::uint16_t index) const
    {
        check(index, kClass, "a class");
        const std::string_view name = utf8(readU2(bytes_, offsets_[index]));
        if (name.empty())
            throw FormatError("empty class name in constant-pool entry " + std::to_string(index));
        return name;
    }

private:
    static std::uint16_t firstVersionWith(std::uint8_t tag)
    {
        switch (tag) {
        case kMethodHandle:
        case kMethodType:
        case kInvokeDynamic:
            return 51;
        case kDynamic:
            return 55;
        default:
            return 0;
        }
    }

    void check(std::uint16_t index, std::uint8_t tag, const char* what) const
    {
        if (index == 0 || index >= tags_.size())
            throw FormatError("constant-pool index " + std::to_string(index) + " out of range");
        if (tags_[index] != tag)
            throw FormatError("constant-pool entry " + std::to_string(index) + " is not " + what);
    }

    // The tables are reused from parse to parse: a parse does not nest in another.
    struct Tables {
        std::vector<std::uint8_t> tags;
        std::vector<std::uint32_t> offsets;
        std::vector<std::uint8_t> passed;
        std::vector<std::uint8_t> attributeNames;
    };
    static Tables& scratch()
    {
        static thread_local Tables tables;
        return tables;
    }

    Bytes bytes_;
    StringPool& pool_;
    std::vector<std::uint8_t>& tags_;
    std::vector<std::uint32_t>& offsets_;
    std::vector<std::uint8_t>& passed_;  // the TextRules each string entry passed
    static constexpr std::uint8_t kNotNamedYet = 0xFF;
    std::vector<std::uint8_t>& attributeNames_;  // an AttributeName, or kNotNamedYet
    int highestBootstrapIndex_ = -1;
};

// The exception table of a Code attribute of `codeLength` bytes, as the JVM checks it:
// each range within the code and not empty, its handler in the code, its catch type none
// or a class.
void checkExceptionTable(const ConstantPool& pool, ByteReader& code, std::uint32_t codeLength)
{
    for (std::uint16_t n = code.u2(); n > 0; --n) {
        const std::uint16_t start = code.u2(), end = code.u2(), handler = code.u2(), type = code.u2();
        if (start >= end || end > codeLength)
            throw FormatError("illegal exception table range");
        if (handler >= codeLength)
            throw FormatError("illegal exception table handler");
        if (type != 0 && !pool.holds(type, kClass))
            throw FormatError("catch type in exception table has bad constant type");
    }
}

// A local variable's range, name and slot, by which the JVM pairs a generic type table's
// entry with the variable it types.
struct LocalVariable {
    std::uint16_t start, length, name, slot;
    bool operator==(const LocalVariable&) const = default;
};

struct LocalVariables {
    std::vector<LocalVariable> plain;  // of the LocalVariableTables
    std::vector<LocalVariable> typed;  // of the LocalVariableTypeTables
};

// The attributes of a Code attribute that the JVM checks when it loads a class: the
// tables of line numbers and of local variables, against the code's length and locals.
void checkCodeAttribute(const ConstantPool& pool, std::uint16_t majorVersion, std::uint16_t nameIndex, Bytes body,
                        std::uint32_t codeLength, std::uint16_t maxLocals, LocalVariables& locals)
{
    ByteReader table(body);
    const AttributeName attribute = pool.attributeName(nameIndex);
    if (attribute == AttributeName::LineNumberTable) {
        if (body.size() < 2 || body.size() != 2 + 4u * readU2(body, 0))
            throw FormatError("LineNumberTable attribute has wrong length");
        for (std::uint16_t n = table.u2(); n > 0; --n) {
            if (table.u2() >= codeLength)
                throw FormatError("invalid pc in LineNumberTable");
            table.skip(2);
        }
        return;
    }
    for (const AttributeName variables : {AttributeName::LocalVariableTable, AttributeName::LocalVariableTypeTable}) {
        if (attribute != variables)
            continue;
        const std::string_view kind = textOf(variables);
        const bool plain = variables == AttributeName::LocalVariableTable;
        if (!plain && majorVersion < 49)
            return;  // generic types came with Java 5
        if (body.size() < 2 || body.size() != 2 + 10u * readU2(body, 0))
            throw FormatError(std::string(kind) + " has wrong length");
        for (std::uint16_t n = table.u2(); n > 0; --n) {
            const std::uint16_t start = table.u2(), length = table.u2(), name = table.u2(), descriptor = table.u2(),
                                index = table.u2();
            if (start >= codeLength)
                throw FormatError("invalid start_pc " + std::to_string(start) + " in " + std::string(kind));
            if (std::uint32_t{start} + length > codeLength)
                throw FormatError("invalid length " + std::to_string(length) + " in " + std::string(kind));
            if (!pool.holds(name, kUtf8))
                throw FormatError("name index " + std::to_string(name) + " in " + std::string(kind) + " has bad constant type");
            if (!pool.holds(descriptor, kUtf8))
                throw FormatError("signature index " + std::to_string(descriptor) + " in " + std::string(kind) +
                                  " has bad constant type");
            if (!pool.passes(name, TextRule::FieldName))
                throw FormatError("illegal local variable name in " + std::string(kind));
            if (plain && !pool.passes(descriptor, TextRule::FieldDescriptor))
                throw FormatError("illegal local variable signature in " + std::string(kind));
            // A long or a double takes two slots.
            const bool wide = pool.utf8Equals(descriptor, "J") || pool.utf8Equals(descriptor, "D");
            if (std::uint32_t{index} + (wide ? 1u : 0u) >= maxLocals)
                throw FormatError("invalid index " + std::to_string(index) + " in " + std::string(kind));
            (plain ? locals.plain : locals.typed).push_back({start, length, name, index});
        }
        return;
    }
}

// The BootstrapMethods attribute: its length what its methods take, each method a method
// handle, each argument a constant that can be loaded, and a method for every index the
// constant pool names.
void checkBootstrapMethods(const ConstantPool& pool, Bytes body)
{
    ByteReader table(body);
    try {
        const std::uint16_t count = table.u2();
        if (count <= pool.highestBootstrapIndex())
            throw FormatError("bootstrap method index " + std::to_string(pool.highestBootstrapIndex()) +
                              " is past its " + std::to_string(count) + " methods");
        for (std::uint16_t n = count; n > 0; --n) {
            if (const std::uint16_t method = table.u2(); !pool.holds(method, kMethodHandle))
                throw FormatError("bootstrap method index " + std::to_string(method) + " has bad constant type");
            for (std::uint16_t arguments = table.u2(); arguments > 0; --arguments) {
                const std::uint16_t argument = table.u2();
                const bool loadable = std::any_of(std::begin(kLoadable), std::end(kLoadable),
                                                  [&](std::uint8_t kind) { return pool.holds(argument, kind); });
                if (!loadable)
                    throw FormatError("argument_index " + std::to_string(argument) + " has bad constant type");
            }
        }
    } catch (const FormatError& e) {
        throw FormatError(std::string("malformed BootstrapMethods attribute: ") + e.what());
    }
    if (table.remaining() != 0)
        throw FormatError("malformed BootstrapMethods attribute: bytes after its end");
}

// The constant-pool indexes of an attribute of a checked length, as the JVM checks
// them when it loads the class: each names an entry of the kind it must, or (where
// allowed) none.
void checkAttributeIndexes(const ConstantPool& pool, AttributeName name, Bytes body)
{
    using enum AttributeName;
    const auto expect = [&](std::size_t at, std::uint8_t kind, bool noneAllowed) {
        const std::uint16_t index = readU2(body, at);
        if (!(noneAllowed && index == 0) && !pool.holds(index, kind))
            throw FormatError(std::string(textOf(name)) + " attribute names constant-pool entry " +
                              std::to_string(index) + ", which is of the wrong kind");
    };
    if (name == Signature || name == SourceFile) {
        expect(0, kUtf8, false);
    } else if (name == EnclosingMethod) {
        expect(0, kClass, false);
        expect(2, kNameAndType, true);
    } else if (name == NestHost) {
        expect(0, kClass, false);
    } else if (name == NestMembers || name == PermittedSubclasses) {
        for (std::size_t at = 2; at < body.size(); at += 2)
            expect(at, kClass, false);
    } else if (name == InnerClasses) {
        for (std::size_t at = 2; at < body.size(); at += 8) {
            expect(at, kClass, false);     // inner_class_info_index
            expect(at + 2, kClass, true);  // outer_class_info_index
            expect(at + 4, kUtf8, true);   // inner_name_index
        }
    }
}

// Where an attribute stands. The JVM reads an attribute only where it belongs and from
// the class-file version that brought it (JVMS 4.7); anywhere else it is passed over.
enum Level : std::uint8_t { kOfClass = 1, kOfField = 2, kOfMethod = 4 };

// The attributes whose form the JVM checks when it loads a class: a fixed length, or a
// count of fixed-size items; and a Code attribute's parts adding up to its length. A
// field's ConstantValue is the field's own check.
void checkAttribute(const ConstantPool& pool, std::uint16_t majorVersion, Level level, std::uint16_t nameIndex,
                    Bytes body)
{
    struct Shape {
        AttributeName name;
        std::uint8_t levels;  // the Levels it belongs to
        std::uint16_t since;  // the first class-file version that has it
        std::size_t fixed;    // the length, or with `item` the length before the items
        std::size_t item;     // the size of each counted item; 0 for a fixed length
    };
    constexpr std::uint8_t kAnywhere = kOfClass | kOfField | kOfMethod;
    using enum AttributeName;
    static constexpr Shape kShapes[] = {
        {Signature, kAnywhere, 49, 2, 0},   {Synthetic, kAnywhere, 45, 0, 0},   {Deprecated, kAnywhere, 45, 0, 0},
        {SourceFile, kOfClass, 45, 2, 0},   {NestHost, kOfClass, 55, 2, 0},     {EnclosingMethod, kOfClass, 49, 4, 0},
        {InnerClasses, kOfClass, 45, 2, 8}, {NestMembers, kOfClass, 55, 2, 2},  {PermittedSubclasses, kOfClass, 61, 2, 2},
        {Exceptions, kOfMethod, 45, 2, 2},
    };
    const AttributeName attribute = pool.attributeName(nameIndex);
    if (attribute == Other)
        return;
    for (const Shape& shape : kShapes) {
        if (shape.name != attribute || (shape.levels & level) == 0 || majorVersion < shape.since)
            continue;
        const bool fits = shape.item == 0 ? body.size() == shape.fixed
                                          : body.size() >= 2 && body.size() == shape.fixed + shape.item * readU2(body, 0);
        // Before 49 the JVM reads InnerClasses' entries without comparing their length.
        const bool lengthCounts = shape.name != InnerClasses || majorVersion >= 49;
        if (!fits && lengthCounts)
            throw FormatError("malformed " + std::string(textOf(shape.name)) + " attribute (" +
                              std::to_string(body.size()) + " bytes)");
        checkAttributeIndexes(pool, shape.name, body);
        return;
    }
    if (level == kOfClass && majorVersion >= 51 && attribute == BootstrapMethods) {
        checkBootstrapMethods(pool, body);
        return;
    }
    if (level == kOfMethod && attribute == Code) {
        ByteReader code(body);
        try {
            code.skip(2);  // max_stack
            const std::uint16_t maxLocals = code.u2();
            const std::uint32_t length = code.u4();
            if (length == 0 || length > 0xFFFF)
                throw FormatError("code length " + std::to_string(length));
            code.skip(length);
            checkExceptionTable(pool, code, length);
            LocalVariables locals;
            for (std::uint16_t n = code.u2(); n > 0; --n) {
                const std::uint16_t name = code.u2();
                if (!pool.holds(name, kUtf8))
                    throw FormatError("invalid attribute name index " + std::to_string(name));
                checkCodeAttribute(pool, majorVersion, name, code.take(code.u4()), length, maxLocals, locals);
            }
            // Each generically typed variable is one of the variables: the same range, name
            // (entry) and slot. Without variables the JVM looks at no generic ones.
            for (const LocalVariable& typed : locals.plain.empty() ? locals.plain : locals.typed) {
                if (std::find(locals.plain.begin(), locals.plain.end(), typed) == locals.plain.end()) {
                    std::string scratch;
                    throw FormatError("LocalVariableTypeTable entry for '" + std::string(pool.text(typed.name, scratch)) +
                                      "' does not match any LocalVariableTable entry");
                }
            }
        } catch (const FormatError& e) {
            throw FormatError(std::string("malformed Code attribute: ") + e.what());
        }
        if (code.remaining() != 0)
            throw FormatError("malformed Code attribute: bytes after its end");
    }
}

// Reads a list of attributes, checking each, and hands each to `visit` with its name.
// Whether the JVM takes at most one attribute of that name where it stands, from the
// version that brought it.
bool takenOnce(AttributeName name, Level level, std::uint16_t majorVersion)
{
    using enum AttributeName;
    switch (name) {
    case SourceFile:
    case InnerClasses: return level == kOfClass;
    case EnclosingMethod: return level == kOfClass && majorVersion >= 49;
    case BootstrapMethods: return level == kOfClass && majorVersion >= 51;
    case NestHost:
    case NestMembers: return level == kOfClass && majorVersion >= 55;
    case Code:
    case Exceptions: return level == kOfMethod;
    case Signature: return (level == kOfClass || level == kOfMethod) && majorVersion >= 49;
    default: return false;
    }
}

template <typename Visit>
void readAttributes(ByteReader& in, const ConstantPool& pool, std::uint16_t majorVersion, Level level, Visit visit)
{
    std::uint32_t seen = 0;  // a bit per AttributeName
    for (std::uint16_t n = in.u2(); n > 0; --n) {
        const std::uint16_t name = in.u2();
        const Bytes attribute = in.take(in.u4());
        checkAttribute(pool, majorVersion, level, name, attribute);
        const AttributeName known = pool.attributeName(name);
        const std::uint32_t bit = std::uint32_t{1} << static_cast<unsigned>(known);
        if ((seen & bit) && takenOnce(known, level, majorVersion))
            throw FormatError("multiple " + std::string(textOf(known)) + " attributes");
        seen |= bit;
        ByteReader body(attribute);
        visit(name, body);
    }
}

void skipAttributes(ByteReader& in)
{
    for (std::uint16_t n = in.u2(); n > 0; --n) {
        in.skip(2);
        in.skip(in.u4());
    }
}

// The members of one kind that a class declares, by name and descriptor: the JVM refuses
// two of one name and descriptor.
class DeclaredOnce {
public:
    // Throws FormatError naming the member when it was declared already.
    void add(const char* kind, std::string_view name, std::string_view descriptor)
    {
        std::string key(name);
        (key += '\0') += descriptor;
        if (!seen_.insert(std::move(key)).second)
            throw FormatError("duplicate " + std::string(kind) + " name \"" + std::string(name) + "\" with signature \"" +
                              std::string(descriptor) + "\"");
    }

private:
    std::unordered_set<std::string> seen_;
};

// What the JVM checks of every method when it loads a class (ClassFormatError): the
// modifiers, the constructors' form, a Code attribute exactly where there is code, and
// no two methods of one name and descriptor.
class MethodChecks {
public:
    MethodChecks(const ClassFileInfo& info) : info_(info) {}

    void check(const ConstantPool& pool, std::uint16_t flags, std::uint16_t nameIndex, std::uint16_t descriptorIndex,
               bool hasCode)
    {
        std::string nameScratch, descriptorScratch;
        const std::string_view name = pool.text(nameIndex, nameScratch);
        const std::string_view descriptor = pool.text(descriptorIndex, descriptorScratch);
        const bool isInit = name == "<init>";
        const bool isClassInit = name == "<clinit>";
        if (!isInit && !isClassInit && !isLegalUnqualifiedName(name, true))
            throw FormatError("illegal method name \"" + std::string(name) + "\"");
        // An interface's method that would override a final method of Object.
        if (info_.isInterface() && (flags & (access::kStatic | access::kPrivate)) == 0 && isObjectFinal(name, descriptor))
            throw FormatError("interface " + std::string(info_.name) + " overrides final method " + std::string(name) +
                              std::string(descriptor) + " of java.lang.Object");
        // A class initializer's modifiers other than static count for nothing: before 51
        // none do, and from 51 on it must be static and take no arguments.
        if (isClassInit && info_.majorVersion >= 51) {
            if ((flags & access::kStatic) == 0)
                throw FormatError("method <clinit> is not static");
            if (descriptor != "()V")
                throw FormatError("method <clinit> has illegal signature \"" + std::string(descriptor) + "\"");
        }
        if (!isClassInit && !legalModifiers(flags, isInit))
            throw FormatError("method " + std::string(name) + " has illegal modifiers: 0x" + hex(flags));
        if (!pool.passes(descriptorIndex, TextRule::MethodDescriptor))
            throw FormatError("method " + std::string(name) + " has illegal signature \"" + std::string(descriptor) + "\"");
        if (isInit && !descriptor.ends_with(")V"))
            throw FormatError("method <init> has illegal signature \"" + std::string(descriptor) + "\"");
        const bool needsCode = isClassInit || (flags & (access::kAbstract | access::kNative)) == 0;
        if (needsCode && !hasCode)
            throw FormatError("absent Code attribute in method " + std::string(name) + " that is not native or abstract");
        if (!needsCode && hasCode)
            throw FormatError("Code attribute in native or abstract method " + std::string(name));
        declared_.add("method", name, descriptor);
    }

private:
    static bool isObjectFinal(std::string_view name, std::string_view descriptor)
    {
        static constexpr std::pair<std::string_view, std::string_view> kFinals[] = {
            {"getClass", "()Ljava/lang/Class;"}, {"notify", "()V"}, {"notifyAll", "()V"},
            {"wait", "()V"},                     {"wait", "(J)V"},  {"wait", "(JI)V"}};
        return std::any_of(std::begin(kFinals), std::end(kFinals),
                           [&](const auto& m) { return m.first == name && m.second == descriptor; });
    }

    bool legalModifiers(std::uint16_t flags, bool isInit) const
    {
        using namespace access;
        const auto has = [&](std::uint16_t f) { return (flags & f) != 0; };
        const int visibility = has(kPublic) + has(kPrivate) + has(kProtected);
        const bool java17 = info_.majorVersion >= 61;  // strictfp means nothing from Java 17 on
        // Before Java 5 (49) an abstract method may also be synchronized or strictfp, and
        // an interface's method anything but static, final or native, as long as it is
        // public and abstract.
        const bool java5 = info_.majorVersion >= 49;
        if (info_.isInterface()) {
            if (isInit)
                return false;
            if (!java5)
                return has(kPublic) && has(kAbstract) && !has(kStatic | kFinal | kNative);
            if (info_.majorVersion < 52)  // before Java 8: public abstract only
                return has(kPublic) && has(kAbstract) &&
                       !has(kPrivate | kProtected | kStatic | kFinal | kSynchronized | kNative | kStrict);
            if (visibility != 1 || has(kProtected) || has(kFinal | kSynchronized | kNative))
                return false;
            return !(has(kAbstract) && (has(kPrivate | kStatic) || (!java17 && has(kStrict))));
        }
        if (visibility > 1)
            return false;
        if (has(kAbstract) &&
            (has(kFinal | kNative | kPrivate | kStatic) || (java5 && (has(kSynchronized) || (!java17 && has(kStrict))))))
            return false;
        return !(isInit && (has(kStatic | kFinal | kSynchronized | kNative | kAbstract) || (java5 && has(kBridge))));
    }

    const ClassFileInfo& info_;
    DeclaredOnce declared_;
};

void readMethod(ByteReader& in, const ConstantPool& pool, ClassFileInfo& info, MethodChecks& checks)
{
    const std::uint16_t flags = in.u2();
    const std::uint16_t nameIndex = in.u2();
    const std::uint16_t descriptorIndex = in.u2();
    const bool kept = (flags & access::kPublic) != 0 && !pool.utf8Equals(nameIndex, "<clinit>");
    MethodInfo method;
    if (kept) {
        method.flags = flags;
        method.name = pool.utf8(nameIndex);
        std::string scratch;
        const std::string_view descriptor = pool.text(descriptorIndex, scratch);
        const auto split = splitMethodDescriptor(descriptor);
        if (!split)
            throw FormatError("malformed method descriptor \"" + std::string(descriptor) + "\" of " +
                              std::string(method.name));
        // Interned apart, so that equal parameter lists and equal return types have equal
        // addresses: the member merge compares them by address.
        method.parameters = pool.strings().intern(descriptor.substr(0, split->parametersEnd));
        method.returnType = pool.strings().intern(descriptor.substr(split->parametersEnd));
    }
    bool hasCode = false;
    readAttributes(in, pool, info.majorVersion, kOfMethod, [&](std::uint16_t attributeName, ByteReader& body) {
        const AttributeName attribute = pool.attributeName(attributeName);
        hasCode = hasCode || attribute == AttributeName::Code;
        if (!kept || attribute != AttributeName::Exceptions)
            return;
        const std::uint16_t count = body.u2();  // the length was checked with the other attributes
        method.firstException = static_cast<std::uint32_t>(info.thrown.size());
        method.exceptionCount = count;
        for (std::uint16_t i = 0; i < count; ++i)
            info.thrown.push_back(pool.className(body.u2()));
    });
    checks.check(pool, flags, nameIndex, descriptorIndex, hasCode);
    if (kept)
        info.methods.push_back(method);
}

}  // namespace

std::vector<std::string> moduleExports(Bytes moduleInfo)
{
    ByteReader in(moduleInfo);
    if (in.u4() != kClassMagic)
        throw FormatError("not a class file (bad magic)");
    in.skip(2);  // minor version
    const std::uint16_t majorVersion = in.u2();
    StringPool strings;
    const ConstantPool pool(in, moduleInfo, strings, majorVersion);
    in.skip(6);  // access flags, this_class, super_class
    for (std::uint16_t n = in.u2(); n > 0; --n)
        in.skip(2);
    for (int members = 0; members < 2; ++members)  // fields, methods
        for (std::uint16_t n = in.u2(); n > 0; --n) {
            in.skip(6);
            skipAttributes(in);
        }
    std::vector<std::string> exports;
    for (std::uint16_t n = in.u2(); n > 0; --n) {
        const std::uint16_t attributeName = in.u2();
        ByteReader body(in.take(in.u4()));
        if (pool.attributeName(attributeName) != AttributeName::Module)
            continue;
        body.skip(6);  // name, flags, version
        for (std::uint16_t required = body.u2(); required > 0; --required)
            body.skip(6);
        for (std::uint16_t count = body.u2(); count > 0; --count) {
            const std::uint16_t package = body.u2();
            body.skip(2);  // flags
            const std::uint16_t targets = body.u2();
            body.skip(2u * targets);
            if (targets == 0)
                exports.emplace_back(pool.packageName(package));
        }
    }
    return exports;
}

namespace {

// The class modifiers the JVM refuses (JVMS 4.1), of the class or of a class its
// InnerClasses names: from 53 on ACC_MODULE (before, the JVM ignores the bit);
// abstract with final; an interface that is not abstract (before 50 the JVM makes it so),
// or from 49 on is ACC_SUPER or an enum; an annotation that is no interface, from 49 on.
void checkClassModifiers(std::uint16_t flags, std::uint16_t majorVersion, std::string_view className)
{
    using namespace access;
    constexpr std::uint16_t kSuper = 0x0020, kAnnotation = 0x2000, kEnum = 0x4000;
    if ((flags & kModule) && majorVersion >= 53)
        throw FormatError(std::string(className) + " is not a class because access_flag ACC_MODULE is set");
    const std::uint16_t declared = flags;
    const bool java5 = majorVersion >= 49;
    if ((flags & kInterface) && majorVersion < 50)
        flags |= kAbstract;
    const auto has = [&](std::uint16_t f) { return (flags & f) != 0; };
    if ((has(kAbstract) && has(kFinal)) || (has(kInterface) && !has(kAbstract)) ||
        (has(kInterface) && java5 && has(kSuper | kEnum)) || (!has(kInterface) && java5 && has(kAnnotation))) {
        throw FormatError("illegal class modifiers in class " + std::string(className) + ": 0x" + hex(declared));
    }
}

// The InnerClasses attribute (its length and indexes were checked): each entry's
// modifiers follow a class's rules, and no class is its own outer class or an array's.
// The class's own entry, if any, tells how it nests.
void readInnerClasses(ByteReader& body, const ConstantPool& pool, ClassFileInfo& info)
{
    for (std::uint16_t count = body.u2(); count > 0; --count) {
        const std::uint16_t inner = body.u2(), outer = body.u2(), name = body.u2(), flags = body.u2();
        checkClassModifiers(flags, info.majorVersion, info.name);
        if (inner == outer)
            throw FormatError("class is both outer and inner class in InnerClasses");
        if (const auto outerName = pool.classNameIfAny(outer); outerName && outerName->starts_with('['))
            throw FormatError("outer class is an array class in InnerClasses");
        if (info.nesting || pool.classNameIfAny(inner) != info.name)
            continue;
        info.nesting = ClassFileInfo::Nesting{pool.classNameIfAny(outer).value_or(std::string_view()),
                                              pool.utf8IfAny(name).value_or(std::string_view()), flags};
    }
}

// What the JVM checks of every field when it loads a class: its name, descriptor and
// modifiers (JVMS 4.5), no two of one name and descriptor, and a static field's
// ConstantValue of the field's type. The JVM passes over an instance field's
// ConstantValue.
class FieldChecks {
public:
    explicit FieldChecks(const ClassFileInfo& info) : info_(info) {}

    void read(ByteReader& in, const ConstantPool& pool)
    {
        const std::uint16_t flags = in.u2(), name = in.u2(), descriptor = in.u2();
        for (const std::uint16_t index : {name, descriptor})
            if (!pool.holds(index, kUtf8))
                throw FormatError("invalid constant-pool index " + std::to_string(index) + " of a field");
        std::string nameScratch, descriptorScratch;
        const std::string_view nameText = pool.text(name, nameScratch);
        const std::string_view descriptorText = pool.text(descriptor, descriptorScratch);
        if (!pool.passes(name, TextRule::FieldName))
            throw FormatError("illegal field name \"" + std::string(nameText) + "\"");
        if (!pool.passes(descriptor, TextRule::FieldDescriptor))
            throw FormatError("illegal field signature \"" + std::string(descriptorText) + "\"");
        if (!legalModifiers(flags))
            throw FormatError("illegal field modifiers in class " + std::string(info_.name) + ": 0x" + hex(flags));
        declared_.add("field", nameText, descriptorText);
        bool hasConstant = false;
        readAttributes(in, pool, info_.majorVersion, kOfField, [&](std::uint16_t attributeName, ByteReader& body) {
            if ((flags & access::kStatic) == 0 || pool.attributeName(attributeName) != AttributeName::ConstantValue)
                return;
            if (hasConstant)
                throw FormatError("duplicate ConstantValue attribute");
            hasConstant = true;
            if (body.remaining() != 2)
                throw FormatError("malformed ConstantValue attribute (" + std::to_string(body.remaining()) + " bytes)");
            if (!constantFits(pool, body.u2(), descriptorText))
                throw FormatError("inconsistent constant value type of field " + std::string(nameText));
        });
    }

private:
    // Flags the JVM does not know for a field count for nothing.
    bool legalModifiers(std::uint16_t flags) const
    {
        using namespace access;
        constexpr std::uint16_t kVolatile = 0x0040, kTransient = 0x0080, kEnum = 0x4000;
        const auto has = [&](std::uint16_t f) { return (flags & f) != 0; };
        if (info_.isInterface())
            return has(kPublic) && has(kStatic) && has(kFinal) && !has(kPrivate | kProtected | kVolatile | kTransient) &&
                   !(info_.majorVersion >= 49 && has(kEnum));
        return has(kPublic) + has(kPrivate) + has(kProtected) <= 1 && !(has(kFinal) && has(kVolatile));
    }

    static bool constantFits(const ConstantPool& pool, std::uint16_t index, std::string_view descriptor)
    {
        switch (descriptor.front()) {
        case 'J': return pool.holds(index, kLong);
        case 'F': return pool.holds(index, kFloat);
        case 'D': return pool.holds(index, kDouble);
        case 'B': case 'C': case 'S': case 'Z': case 'I': return pool.holds(index, kInteger);
        default: return descriptor == "Ljava/lang/String;" && pool.holds(index, kString);
        }
    }

    const ClassFileInfo& info_;
    DeclaredOnce declared_;
};

}  // namespace

ClassFileInfo parseClassFile(Bytes bytes, StringPool& strings)
{
    ByteReader in(bytes);
    if (in.u4() != kClassMagic)
        throw FormatError("not a class file (bad magic)");
    ClassFileInfo info;
    info.minorVersion = in.u2();
    info.majorVersion = in.u2();
    const ConstantPool pool(in, bytes, strings, info.majorVersion);

    info.flags = in.u2();
    info.name = pool.className(in.u2());
    checkClassModifiers(info.flags, info.majorVersion, info.name);
    pool.checkEntries();
    if (const std::uint16_t super = in.u2(); super != 0)
        info.superName = pool.className(super);
    else if (info.name != "java/lang/Object")
        throw FormatError("class " + std::string(info.name) + " names no superclass");
    if (info.isInterface() && info.superName != "java/lang/Object")
        throw FormatError("interfaces must have java.lang.Object as superclass");

    const std::uint16_t interfaceCount = in.u2();
    info.interfaces.reserve(interfaceCount);
    for (std::uint16_t i = 0; i < interfaceCount; ++i) {
        const std::string_view name = pool.className(in.u2());
        if (std::find(info.interfaces.begin(), info.interfaces.end(), name) != info.interfaces.end())
            throw FormatError("duplicate interface name \"" + std::string(name) + "\"");
        info.interfaces.push_back(name);
    }

    FieldChecks fields(info);
    for (std::uint16_t n = in.u2(); n > 0; --n)
        fields.read(in, pool);
    MethodChecks checks(info);
    for (std::uint16_t methods = in.u2(); methods > 0; --methods)
        readMethod(in, pool, info, checks);
    // Read to the end, as the JVM reads it: the class's attributes, then nothing more.
    bool hasBootstrapMethods = false;
    readAttributes(in, pool, info.majorVersion, kOfClass, [&](std::uint16_t attributeName, ByteReader& body) {
        const AttributeName attribute = pool.attributeName(attributeName);
        if (attribute == AttributeName::InnerClasses) {
            readInnerClasses(body, pool, info);
            return;
        }
        if (info.majorVersion >= 51 && attribute == AttributeName::BootstrapMethods) {
            hasBootstrapMethods = true;
            return;
        }
        if (info.majorVersion < 61 || attribute != AttributeName::PermittedSubclasses)
            return;
        const std::uint16_t count = body.u2();
        info.sealed = true;
        for (std::uint16_t i = 0; i < count; ++i)
            info.permittedSubclasses.push_back(pool.className(body.u2()));
    });
    if (in.remaining() != 0)
        throw FormatError("extra bytes at the end of the class file");
    if (pool.highestBootstrapIndex() >= 0 && !hasBootstrapMethods)
        throw FormatError("missing BootstrapMethods attribute");
    return info;
}

}  // namespace qv

/*
 * Reads a class file just far enough to name the class, its superclass, interfaces, method names
 * and its own nesting, checking only what those reads need. glanceAtClassFile walks the file in
 * layout order and builds a ConstantOffsets table recording where each constant starts; every
 * later name lookup resolves through that table back into the original bytes. Fields and method
 * attributes are skipped by their lengths, while the callback sees each method's name as it
 * passes. Among the class attributes, only the first named InnerClasses is parsed, by readNesting.
 */
#include "classlib/formats/class_glance.h"

#include "classlib/formats/modified_utf8.h"

namespace qv {
namespace {

constexpr std::uint8_t kUtf8 = 1, kClass = 7;

// Where each constant starts, by index; the constant pool is walked once and nothing is
// checked beyond what reading the names asks.
class ConstantOffsets {
public:
    // Slot 0 is unused, so indices run from 1 to count - 1; a count of 5 walks indices 1 to 4, and
    // offsets_ has count entries so any index below count is addressable.
    explicit ConstantOffsets(Bytes bytes, ByteReader& in) : bytes_(bytes)
    {
        const std::uint16_t count = in.u2();
        offsets_.assign(count, 0);
        for (std::uint16_t index = 1; index < count; ++index) {
            offsets_[index] = static_cast<std::uint32_t>(in.position());
            const std::uint8_t tag = in.u1();
            switch (tag) {
            case kUtf8:
                in.skip(in.u2());
                break;
            case 3: case 4: case 9: case 10: case 11: case 12: case 17: case 18:  // 4-byte constants, refs
                in.skip(4);
                break;
            case 5: case 6:  // long and double take two slots
                in.skip(8);
                // The skipped slot keeps offset 0, which points at the magic's first byte, so
                // holds() rejects it for both Utf8 and Class.
                ++index;
                break;
            case kClass: case 8: case 16: case 19: case 20:  // an index
                in.skip(2);
                break;
            case 15:  // method handle
                in.skip(3);
                break;
            default:
                // The size of an unknown constant cannot be known, so the walk cannot go on past
                // it.
                throw FormatError("unknown constant tag " + std::to_string(tag) + " at index " + std::to_string(index));
            }
        }
    }

    // Undecoded bytes; comparing them with ASCII text such as "InnerClasses" is exact because
    // ASCII encodes the same in modified UTF-8.
    std::string_view rawUtf8(std::uint16_t index) const
    {
        const Bytes text = utf8Bytes(index);
        return {reinterpret_cast<const char*>(text.data()), text.size()};
    }

    // The text of a Utf8 constant in UTF-8; `scratch` holds it when it must be decoded.
    std::string_view utf8(std::uint16_t index, std::string& scratch) const
    {
        // The result may point into `scratch`, so it lives only as long as `scratch` is left
        // unchanged.
        const auto text = modifiedUtf8Text(utf8Bytes(index), scratch);
        if (!text)
            throw FormatError("constant " + std::to_string(index) + " is not modified UTF-8");
        return *text;
    }

    std::string text(std::uint16_t index) const
    {
        std::string scratch;
        return std::string(utf8(index, scratch));
    }

    // A Class constant is its tag followed by the u2 index of its Utf8 name, hence the + 1.
    std::string className(std::uint16_t index) const { return text(readU2(bytes_, offsetOf(index, kClass) + 1)); }

    bool isUtf8(std::uint16_t index, std::string_view text) const
    {
        return holds(index, kUtf8) && rawUtf8(index) == text;
    }
    bool isClassNamed(std::uint16_t index, std::string_view internalName) const
    {
        std::string scratch;
        // A wrong-kind or out-of-range `index` gives false instead of throwing, though a bad name
        // index inside a real Class constant still throws.
        return holds(index, kClass) && utf8(readU2(bytes_, offsets_[index] + 1), scratch) == internalName;
    }

private:
    bool holds(std::uint16_t index, std::uint8_t tag) const
    {
        return index > 0 && index < offsets_.size() && bytes_[offsets_[index]] == tag;
    }

    Bytes utf8Bytes(std::uint16_t index) const
    {
        const std::uint32_t at = offsetOf(index, kUtf8);
        // A Utf8 constant is a tag, a u2 length at + 1, then the bytes at + 3.
        return subBytes(bytes_, at + 3, readU2(bytes_, at + 1));
    }

    std::uint32_t offsetOf(std::uint16_t index, std::uint8_t tag) const
    {
        if (!holds(index, tag))
            throw FormatError("constant " + std::to_string(index) + " is not a " + (tag == kUtf8 ? "Utf8" : "Class"));
        return offsets_[index];
    }

    Bytes bytes_;
    std::vector<std::uint32_t> offsets_;  // 0 for the unused slot after a long or double
};

void skipAttributes(ByteReader& in)
{
    // Each attribute is a u2 name index and a u4 length, skipped without looking at the name.
    for (std::uint16_t count = in.u2(); count > 0; --count) {
        in.skip(2);
        in.skip(in.u4());
    }
}

void readNesting(ByteReader& in, const ConstantOffsets& pool, ClassGlance& glance)
{
    for (std::uint16_t count = in.u2(); count > 0; --count) {
        const std::uint16_t inner = in.u2(), outer = in.u2(), name = in.u2(), flags = in.u2();
        // The first entry naming the class itself wins; later ones are read and ignored.
        if (glance.nesting || !pool.isClassNamed(inner, glance.name))
            continue;
        ClassGlance::Nesting& nesting = glance.nesting.emplace();
        nesting.flags = flags;
        // An index of 0 means none, leaving the name empty.
        if (outer != 0)
            nesting.outerName = pool.className(outer);
        if (name != 0)
            nesting.simpleName = pool.text(name);
    }
}

}  // namespace

ClassGlance glanceAtClassFile(Bytes bytes, const std::function<void(std::uint16_t, std::string_view)>& method)
{
    ByteReader in(bytes);
    if (in.u4() != 0xCAFEBABE)
        throw FormatError("not a class file (bad magic)");
    // The version is never read, so no constant is checked against it.
    in.skip(4);  // minor and major version
    const ConstantOffsets pool(bytes, in);
    ClassGlance glance;
    glance.flags = in.u2();
    glance.name = pool.className(in.u2());
    if (const std::uint16_t super = in.u2(); super != 0)
        glance.superName = pool.className(super);
    for (std::uint16_t count = in.u2(); count > 0; --count)
        glance.interfaces.push_back(pool.className(in.u2()));
    for (std::uint16_t count = in.u2(); count > 0; --count) {  // fields
        // Access flags, name index and descriptor index.
        in.skip(6);
        skipAttributes(in);
    }
    // Shared by all methods: the name view passed to `method` is valid only during that call.
    std::string scratch;
    for (std::uint16_t count = in.u2(); count > 0; --count) {
        const std::uint16_t flags = in.u2(), name = in.u2();
        in.skip(2);
        if (method)
            method(flags, pool.utf8(name, scratch));
        skipAttributes(in);
    }
    bool innerClassesRead = false;  // the first such attribute tells, as a load takes only one
    for (std::uint16_t count = in.u2(); count > 0; --count) {
        const std::uint16_t name = in.u2();
        // Taking the body bounds the nested reader, so a malformed InnerClasses cannot read past
        // its own length.
        const Bytes body = in.take(in.u4());
        if (!innerClassesRead && pool.isUtf8(name, "InnerClasses")) {
            innerClassesRead = true;
            ByteReader entries(body);
            readNesting(entries, pool, glance);
        }
    }
    return glance;
}

}  // namespace qv

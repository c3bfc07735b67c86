/*
 * Builds a class file in memory from a ClassDraft. The body is written first, while a Pool adds
 * each constant-pool entry the first time it is asked for and hands back its index. The header
 * needs the final pool count, so it is written last, and the result is the header, then the pool
 * bytes, then the body. u1, u2 and u4 append big-endian bytes.
 */
#include "class_writer.h"

#include <map>

namespace qv::test {
namespace {

// Keeps only the low byte, so u2 and u4 can pass shifted values without masking them.
void u1(std::string& out, unsigned v) { out += static_cast<char>(v & 0xFF); }
void u2(std::string& out, unsigned v)
{
    u1(out, v >> 8);
    u1(out, v);
}
void u4(std::string& out, std::uint32_t v)
{
    u2(out, v >> 16);
    u2(out, v & 0xFFFF);
}

// Entries are numbered from 1, so count() gives the entry count plus one, which is the value the
// header's pool-count field takes.
class Pool {
public:
    std::uint16_t utf8(const std::string& s)
    {
        if (auto it = utf8_.find(s); it != utf8_.end())
            return it->second;
        u1(bytes_, 1);
        u2(bytes_, static_cast<unsigned>(s.size()));
        bytes_ += s;
        return utf8_[s] = next_++;
    }
    std::uint16_t cls(const std::string& name)
    {
        if (auto it = classes_.find(name); it != classes_.end())
            return it->second;
        // The UTF8 entry for the name is added before the class entry, so it always gets a lower
        // index than the class entry that points to it.
        const std::uint16_t nameIndex = utf8(name);
        u1(bytes_, 7);
        u2(bytes_, nameIndex);
        return classes_[name] = next_++;
    }
    std::uint16_t count() const { return next_; }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    std::map<std::string, std::uint16_t> utf8_, classes_;
    std::uint16_t next_ = 1;
};


// The local variable slots a method's arguments take (long and double two each).
unsigned argumentSlots(const std::string& descriptor)
{
    unsigned slots = 0;
    // Starts after '(' and stops at ')'. Each parameter counts once, at its first character, so an
    // array of long counts 1. Brackets and a class name up to ';' are then skipped. For example,
    // "(J[DLjava/lang/String;I)V" gives 2+1+1+1 = 5.
    for (std::size_t i = 1; i < descriptor.size() && descriptor[i] != ')'; ++i) {
        const char c = descriptor[i];
        slots += c == 'J' || c == 'D' ? 2 : 1;
        while (descriptor[i] == '[')
            ++i;
        if (descriptor[i] == 'L')
            i = descriptor.find(';', i);
    }
    return slots;
}

void writeAttributes(std::string& body, Pool& pool, const std::vector<AttributeDraft>& attributes)
{
    for (const AttributeDraft& a : attributes) {
        std::string content;
        for (const std::string& ref : a.refs)
            u2(content, ref.starts_with("class:") ? pool.cls(ref.substr(6)) : pool.utf8(ref.substr(ref.find(':') + 1)));
        content += a.raw;
        u2(body, pool.utf8(a.name));
        u4(body, static_cast<std::uint32_t>(content.size()));
        body += content;
    }
}

}  // namespace

std::string writeClass(const ClassDraft& draft) { return writeClass(draft, 52); }

std::string writeClass(const ClassDraft& draft, std::uint16_t majorVersion, std::uint16_t minorVersion)
{
    Pool pool;
    std::string body;
    u2(body, draft.flags);
    u2(body, pool.cls(draft.name));
    u2(body, draft.superName.empty() ? 0 : pool.cls(draft.superName));
    u2(body, static_cast<unsigned>(draft.interfaces.size()));
    for (const auto& i : draft.interfaces)
        u2(body, pool.cls(i));
    u2(body, 0);  // fields
    u2(body, static_cast<unsigned>(draft.methods.size()));
    for (const auto& m : draft.methods) {
        u2(body, m.flags);
        u2(body, pool.utf8(m.name));
        u2(body, pool.utf8(m.descriptor));
        // A method with a body has a Code attribute, as the JVM requires: one "return".
        const bool hasCode = (m.flags & 0x0500) == 0 || m.codeAnyway;  // neither abstract nor native
        u2(body, (hasCode ? 1u : 0u) + (m.exceptions.empty() ? 0u : 1u) + static_cast<unsigned>(m.attributes.size()));
        if (hasCode) {
            u2(body, pool.utf8("Code"));
            // 13 counts the bytes that follow: max_stack 2, max_locals 2, code_length 4, one
            // opcode, exception table length 2 and attribute count 2.
            u4(body, 13);
            u2(body, 1);                                                  // max_stack
            // Adds one slot for this unless the static flag 0x0008 is set.
            u2(body, argumentSlots(m.descriptor) + ((m.flags & 0x0008) ? 0 : 1));  // max_locals
            u4(body, 1);                                                  // code_length
            body += '\xB1';                                               // return
            u2(body, 0);                                                  // exception table
            u2(body, 0);                                                  // attributes
        }
        if (!m.exceptions.empty()) {
            u2(body, pool.utf8("Exceptions"));
            u4(body, static_cast<std::uint32_t>(2 + 2 * m.exceptions.size()));
            u2(body, static_cast<unsigned>(m.exceptions.size()));
            for (const auto& e : m.exceptions)
                u2(body, pool.cls(e));
        }
        writeAttributes(body, pool, m.attributes);
    }
    u2(body, static_cast<unsigned>(draft.attributes.size()));
    writeAttributes(body, pool, draft.attributes);

    std::string out;
    u4(out, 0xCAFEBABE);
    u2(out, minorVersion);
    u2(out, majorVersion);
    u2(out, pool.count());
    return out + pool.bytes() + body;
}

}  // namespace qv::test

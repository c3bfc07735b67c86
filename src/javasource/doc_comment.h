#pragma once
// A member's doc comment as a javadoc page would show it: the comment's block and inline
// tags written out as the HTML of a page's member entry, which the page conversion then
// turns into text like any page's.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "javasource/source_declarations.h"

namespace qv {

// The lines of a doc comment: the text between "/**" and "*/", each line without its
// leading blanks and asterisks.
std::vector<std::string> commentLines(std::string_view doc);

// The parameter types of a member as its signature writes them: "T, int" of
// "T value, int n".
std::string parameterTypesOf(const SourceMember& member);

// A type as javadoc shows it: its package qualifiers left out ("java.util.List<E>" is
// "List<E>").
std::string withoutPackages(std::string_view written);

// The short form javadoc shows for a reference ("java.util.List#add(int, Object)" is
// "List.add(int, Object)", "#size()" is "size()").
std::string shortReference(std::string_view reference);

// The parameter types javadoc shows for a reference to a member of another class without
// them ("Collection#add" is "Collection.add(E)"): given the class as the comment writes it
// and the member's name; nullopt when unknown.
using OtherMemberParameters =
    std::function<std::optional<std::string>(std::string_view owner, std::string_view member)>;

// What inline tags are written out with: the type whose comment holds them, and how
// references to other classes' members are shown.
struct Rendering {
    const SourceType& type;
    OtherMemberParameters others;
};

// Inline tags written out as HTML: {@code x} and {@literal x} as their text (escaped),
// {@link ref label} and {@linkplain ref label} as the label or the reference's short
// form, {@value #F} as the constant's value where `type` gives one, {@index w} and
// {@summary s} as their text; {@docRoot} and {@inheritDoc} go.
std::string inlineTagsAsHtml(std::string_view text, const SourceType& type);
std::string inlineTagsAsHtml(std::string_view text, const Rendering& rendering);

// The parts of a doc comment, inline tags still in them: the description, then the block
// tags javadoc shows. Implicit members get the texts javadoc writes for them.
struct CommentParts {
    std::string description;
    bool deprecatedTag = false;
    std::string deprecated;
    std::vector<std::string> apiNote, implSpec, implNote, jls, jvms, since, see;
    std::vector<std::pair<std::string, std::string>> typeParameters, parameters, throws;  // name, text
    std::optional<std::string> returns;
};
CommentParts commentParts(const SourceMember& member, const SourceType& type);

// What javadoc adds to an entry from the class hierarchy, as text ("Object",
// "size in interface Collection<E>").
struct EntryNotes {
    std::string copiedFrom;                // "class: Object": the description is another method's
    std::vector<std::string> specifiedBy;  // the interface methods it implements
    std::string overrides;                 // the superclass method it overrides
};

// The member's entry as the lines of a page: the signature line first, then the
// deprecation, the description and the sections ("Specified by:", "Overrides:", "API
// Note:", "Implementation Requirements:", "Implementation Note:", "Type Parameters:",
// "Parameters:", "Returns:", "Throws:", "Since:", "See Also:").
std::vector<std::string> entryHtmlLines(const SourceMember& member, const CommentParts& parts, const SourceType& type,
                                        const EntryNotes& notes, const OtherMemberParameters& others = {});
std::vector<std::string> entryHtmlLines(const SourceMember& member, const SourceType& type);

}  // namespace qv

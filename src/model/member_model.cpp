/*
 * Builds grouped member lists. rebuildMemberModel filters the signature texts and sorts them with
 * a SortVector. It strips each text with StripQualifiers and files the entry under the group whose
 * label equals the reported qualifier, writing into fixed tables the caller owns. buildMemberModel
 * allocates such tables itself and copies their filled part into growable vectors. A capacity
 * limit stops a rebuild with a status that capacityMessage turns into one line of text.
 */
#include "model/member_model.h"

#include <memory>

#include "model/sort_vector.h"
#include "model/string_compare.h"
#include "model/strip_qualifiers.h"
#include "base/text_rules.h"
#include "base/utf8.h"

namespace qv {
namespace {

constexpr std::size_t kNameWidth = 18;
constexpr std::string_view kConstructorsLabel = "Constructors";

// The group label that the class-name text picks: the last label containing it, cut
// before its last "." (the package of the class, which labels its constructors).
std::string constructorQualifier(const GroupLabels& classes, int groups, std::string_view classNameText)
{
    // Each later match overwrites label, so the last group containing the text wins; with no match
    // the result stays empty.
    std::string label;
    for (int g = 0; g < groups; ++g)
        if (contains(classes[g], classNameText))
            label = classes[g];
    const std::size_t dot = label.rfind('.');
    // A dot at position 0 is kept, so a match is never cut down to an empty label.
    if (dot != std::string::npos && dot != 0)
        label.resize(dot);
    return label;
}

}  // namespace

std::string memberEntry(std::string_view stripped)
{
    // Drops the first word when a blank follows it: "public int size()" gives "int size()". A text
    // starting with a blank is kept whole.
    const std::size_t blank = stripped.find(' ');
    if (blank != std::string_view::npos && blank != 0)
        stripped.remove_prefix(blank + 1);
    // The name is the last word before the last '(': "int size()" gives "size".
    const std::size_t paren = stripped.rfind('(');
    const std::string_view beforeParen = stripped.substr(0, paren);
    const std::size_t nameBlank = beforeParen.rfind(' ');
    const std::string_view simpleName =
        nameBlank == std::string_view::npos ? beforeParen : beforeParen.substr(nameBlank + 1);

    std::string entry(simpleName);
    // Width counts UTF-16 code units, not bytes. A name of 18 or more gets no padding but still
    // the two blanks.
    const std::size_t width = utf16Length(simpleName);
    if (width < kNameWidth)
        entry.append(kNameWidth - width, ' ');
    entry += "  ";
    entry += stripped;
    return entry;
}

std::string_view entryWithoutName(std::string_view entry)
{
    entry = trim(entry);
    // The first double blank ends the padded name. A text with none comes back whole, so a typed
    // text without a name compares the same way.
    const std::size_t padding = entry.find("  ");
    return padding == std::string_view::npos ? entry : trim(entry.substr(padding));
}

RebuildOutcome rebuildMemberModel(const MemberTables& tables, const std::vector<std::string>& signatures,
                                  std::string_view searchText, std::string_view classNameText,
                                  std::vector<PlacedSignature>* placed)
{
    RebuildOutcome outcome;
    SortVector matches(std::make_unique<StringCompare>());
    for (const std::string& text : signatures)
        if (searchText.empty() || contains(text, searchText))
            matches.add(text);
    // More members than all the tables hold cannot fit whatever their order; the sort,
    // slow on some orders of a huge class, is not worth starting.
    if (matches.size() > static_cast<std::size_t>(kMaxGroups) * kMaxEntries) {
        outcome.status = RebuildStatus::TooManyMembers;
        return outcome;
    }
    matches.sort();
    int& groups = outcome.groups;
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const std::string& text = matches.elementAt(i);
        const std::string stripped = StripQualifiers::strip(text);
        // getQualifier is read right after strip of the same text, and the value is kept in the
        // caller's sbq.
        tables.sbq = StripQualifiers::getQualifier();

        // Linear search: groups appear in the order their first member comes in the sorted list.
        int g = 0;
        while (g < groups && tables.classes[g] != tables.sbq)
            ++g;
        if (g == groups) {
            if (groups == kMaxGroups) {
                outcome.status = RebuildStatus::TooManyGroups;
                return outcome;
            }
            tables.classes[g] = tables.sbq;
            ++groups;
        }
        // count refers into k, so the increment below updates the table.
        int& count = tables.k[g];
        if (count == kMaxEntries) {
            outcome.status = RebuildStatus::TooManyEntries;
            return outcome;
        }
        tables.methods[g][count] = memberEntry(stripped);
        ++count;
        if (placed)
            placed->push_back({g, text});
    }

    // The constructors' group is renamed only after every entry is placed. Grouping compares
    // labels with qualifiers, so an earlier rename would split that group in two.
    const std::string constructors = constructorQualifier(tables.classes, groups, classNameText);
    for (int g = 0; g < groups; ++g)
        if (tables.classes[g] == constructors)
            tables.classes[g] = kConstructorsLabel;

    // As with constructorQualifier, the last matching label wins; with none, group 0 is shown
    // first.
    for (int g = 0; g < groups; ++g)
        if (contains(tables.classes[g], classNameText))
            outcome.initialGroup = g;
    return outcome;
}

MemberModel buildMemberModel(const std::vector<std::string>& signatures, std::string_view searchText,
                             std::string_view classNameText)
{
    // The tables go on the heap; EntryRows alone holds 35,000 strings. make_unique zeroes k, which
    // the rebuild requires.
    auto k = std::make_unique<GroupCounters>();
    auto methods = std::make_unique<EntryRows>();
    auto classes = std::make_unique<GroupLabels>();
    std::string sbq;
    std::vector<PlacedSignature> placed;
    const RebuildOutcome outcome =
        rebuildMemberModel(MemberTables{*k, *methods, *classes, sbq}, signatures, searchText, classNameText, &placed);

    MemberModel model;
    model.status = outcome.status;
    model.initialGroup = outcome.initialGroup;
    for (int g = 0; g < outcome.groups; ++g) {
        model.labels.push_back((*classes)[g]);
        // Only the first k[g] rows of a group were written.
        model.entries.emplace_back((*methods)[g].begin(), (*methods)[g].begin() + (*k)[g]);
    }
    model.signatures.resize(model.labels.size());
    for (PlacedSignature& entry : placed)
        if (entry.group < outcome.groups)
            model.signatures[entry.group].push_back(std::move(entry.text));
    return model;
}

std::string capacityMessage(RebuildStatus status)
{
    const std::string tooMany = "This class has too many members to show: ";
    switch (status) {
    case RebuildStatus::TooManyGroups:
        return tooMany + "its members come from more than " + std::to_string(kMaxGroups) + " classes";
    case RebuildStatus::TooManyEntries:
        return tooMany + "more than " + std::to_string(kMaxEntries) + " of them come from one class";
    case RebuildStatus::TooManyMembers:
        // 100 × 350 gives "more than 35000 of them".
        return tooMany + "more than " + std::to_string(kMaxGroups * kMaxEntries) + " of them";
    case RebuildStatus::Complete:
        break;
    }
    // Complete yields an empty string.
    return {};
}

}  // namespace qv

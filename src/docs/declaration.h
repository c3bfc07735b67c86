#pragma once
// Constructor and method declarations, as a documentation page shows them and as the
// member list writes them: enough of each to tell overloads apart.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct Declaration {
    std::string name;                         // the simple name before "("
    std::vector<std::string> parameterTypes;  // simple type names without generics; "..." as "[]"
    std::vector<std::string> typeVariables;   // the method's own type parameters (<T extends U>)
    int thrown = 0;                           // the names after "throws", where the text holds them
    bool constructor = false;                 // no result type stands before the name
    bool isPublic = false;                    // "public" stands before the name
    std::string enclosing;                    // of a list entry of a nested class: its outer class
};

// The signature of a page, read from its visible text (tags dropped, references decoded):
// annotations, modifiers, type parameters and at most one result type, then the name,
// "(", the parameters with their names, ")" and a throws clause. Prose and code examples
// ("Random rnd = new Random(seed)", "use setSeed(long) to ...") are not declarations.
struct PageSignature {
    enum class Status {
        NotOne,    // the text does not begin with a declaration
        Unclosed,  // a declaration whose parameter list goes on in later text
        Whole,     // a declaration up to its ")"
    };
    Status status = Status::NotOne;
    Declaration declaration;  // the name alone when Unclosed
    bool throwsMayFollow = false;  // nothing stands after ")": a throws clause may come on the next line
};
PageSignature readPageSignature(std::string_view visible);

// The names in a throws clause that stands on a line of its own ("throws A, B"); nullopt
// when the text is no throws clause.
std::optional<int> thrownNames(std::string_view visible);

// A member list entry, with or without the padded name in front:
// "int indexOf(String,int)", "static Comparator Map$comparingByKey(Comparator)",
// "JTree$AccessibleJTree(JTree)", "void wait(long) throws InterruptedException".
// Nested types are written Outer$Inner; the name keeps only what follows the last "$".
std::optional<Declaration> parseListEntry(std::string_view entry);

// The text without its bracketed runs ("Map<K,V>" becomes "Map").
std::string withoutGenerics(std::string_view text);

// A member name as the member list gives it ("Map$getKey") as the page writes it ("getKey").
std::string_view simpleMemberName(std::string_view member);

// Whether the page's declaration documents the member of the list entry: same parameter
// types, where a type variable of the page ("E e", "T[] a") stands for the erased type of
// the entry, and where the constructor of an inner class, which the member list shows
// with the instance of its outer class as first parameter, goes without it on the page.
bool documentsEntry(const Declaration& page, const Declaration& entry);

// The number of "," after the first "(" that the member list shows for a declaration:
// those between the parameters and those between the thrown types, at most 6.
int listCommaCount(const Declaration& declaration);

}  // namespace qv

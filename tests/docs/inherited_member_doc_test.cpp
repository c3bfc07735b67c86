// A member that its class's page lists without an entry of its own (an override javadoc
// documents only where the overridden method is) takes the entry of the first supertype's
// page that has one, in the order javadoc inherits documentation.

#include <gtest/gtest.h>

#include <map>

#include "docs/member_doc.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

using test::TempDir;

// A page of the JDK 17 form with the given method entries: "name(params)" anchors and
// their signature and description.
struct MethodEntry {
    std::string anchor;     // "forEach(java.util.function.Consumer)"
    std::string name;       // "forEach"
    std::string parameters; // "Consumer&lt;? super T&gt;&nbsp;action"
    // The description placed in the entry's "block" div, as raw HTML.
    std::string text;
};

// Builds a page in the JDK 17 layout: the title in an h1, then the optional summary HTML ahead of
// the details, then one detail section per entry in the given order. With no entries the member
// list stays empty, as it does for the Other, Loop and Loop2 pages.
std::string page(const std::string& title, const std::vector<MethodEntry>& methods, const std::string& summary = {})
{
    std::string html = "<html><body><main role=\"main\">\n<h1 class=\"title\">" + title + "</h1>\n" + summary +
                       "<section class=\"details\">\n<ul class=\"details-list\">\n<li>\n"
                       "<section class=\"method-details\" id=\"method-detail\">\n<h2>Method Details</h2>\n"
                       "<ul class=\"member-list\">\n";
    // Each entry's section takes the anchor as its id and shows the signature as "public void
    // name(parameters)" before the text, so the expected outputs below begin with that signature.
    for (const MethodEntry& m : methods)
        html += "<li>\n<section class=\"detail\" id=\"" + m.anchor + "\">\n<h3>" + m.name +
                "</h3>\n<div class=\"member-signature\"><span class=\"modifiers\">public</span>&nbsp;"
                "<span class=\"return-type\">void</span>&nbsp;<span class=\"element-name\">" +
                m.name + "</span><wbr><span class=\"parameters\">(" + m.parameters + ")</span></div>\n" +
                "<div class=\"block\">" + m.text + "</div>\n</section>\n</li>\n";
    return html + "</ul>\n</section>\n</li>\n</ul>\n</section>\n</main>\n<footer></footer></body></html>\n";
}

// SetUp builds this hierarchy: Impl sits over Base and Other, Base over java.lang.Object and Api,
// and Other over Api. Loop and Loop2 name each other. java.lang.Object has no map entry, so asking
// for it yields nullopt.
class InheritedMemberDoc : public testing::Test {
protected:
    void SetUp() override
    {
        const MethodEntry size{"size()", "size", "", "Its own size."};
        const MethodEntry forEach{"forEach(java.util.function.Consumer)", "forEach",
                                  "Consumer&lt;? super T&gt;&nbsp;action", "Acts on each element."};
        // describe is documented on both Base and Api with different words, so the text returned
        // shows which page supplied it.
        const MethodEntry describe{"describe()", "describe", "", "Described by the base."};
        const MethodEntry describeToo{"describe()", "describe", "", "Described by the interface."};
        // Impl lists forEach and describe only in its summaries of inherited members.
        dir_.write("p/Impl.html", page("Class Impl", {size},
                                       "<h3>Methods declared in interface p.Api</h3>\n<code>forEach</code>\n"));
        dir_.write("p/Base.html", page("Class Base", {describe}));
        dir_.write("p/Api.html", page("Interface Api", {forEach, describeToo}));
        dir_.write("p/Other.html", page("Interface Other", {}));
        // Each value gives the one supertype name first and the list of further names second.
        // Api's empty name and empty list end the walk there.
        supertypes_["p.Impl"] = {"p.Base", {"p.Other"}};
        supertypes_["p.Base"] = {"java.lang.Object", {"p.Api"}};
        supertypes_["p.Api"] = {"", {}};
        supertypes_["p.Other"] = {"", {"p.Api"}};
        // A loop that broken class files could make ends all the same.
        supertypes_["p.Loop"] = {"p.Loop2", {}};
        supertypes_["p.Loop2"] = {"p.Loop", {}};
        dir_.write("p/Loop.html", page("Class Loop", {}));
        dir_.write("p/Loop2.html", page("Class Loop2", {}));
    }

    // Looks up the member with count 0. The callback records every name it is asked about in
    // asked_ and answers from supertypes_, giving nullopt for names it lacks, such as p.NoPage.
    std::optional<std::string> inherited(const std::string& className, const std::string& member,
                                         const std::string& entry)
    {
        return extractInheritedMemberDoc(dir_.path().string(), className, member, 0, entry,
                                         [&](std::string_view name) -> std::optional<DirectSupertypes> {
                                             asked_.push_back(std::string(name));
                                             const auto it = supertypes_.find(std::string(name));
                                             if (it == supertypes_.end())
                                                 return std::nullopt;
                                             return it->second;
                                         });
    }

    TempDir dir_;
    std::map<std::string, DirectSupertypes> supertypes_;
    // Kept across all calls within one test, so a name asked in two different calls counts as a
    // repeat too.
    std::vector<std::string> asked_;
};

TEST_F(InheritedMemberDoc, TheEntryComesFromTheInterfacePageWithALineSayingSo)
{
    // Impl's own page names forEach only in its inherited summary, so the plain lookup finds no
    // entry.
    EXPECT_EQ(extractMemberDoc(dir_.path().string(), "p.Impl", "forEach", 0), "");
    // The parameters' entities come out decoded, and the copied line names the interface by its
    // simple name.
    EXPECT_EQ(inherited("p.Impl", "forEach", "void forEach(Consumer)"),
              "   public void forEach(Consumer<? super T> action)\n\n"
              "   Description copied from interface: Api\n"
              "   Acts on each element.\n");
}

TEST_F(InheritedMemberDoc, TheSuperclassesComeBeforeTheInterfaces)
{
    // Base is reached as Impl's superclass, while Api is an interface further up, and the Base
    // words are expected.
    const auto text = inherited("p.Impl", "describe", "void describe()");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("Description copied from class: Base\n   Described by the base."), std::string::npos) << *text;
}

TEST_F(InheritedMemberDoc, NothingWhereNoPageOfTheHierarchyHasTheMemberOrTheClassHasNoPage)
{
    EXPECT_EQ(inherited("p.Impl", "missing", "void missing()"), std::nullopt);
    // p.NoPage is unknown to the map and has no page. p.Loop's walk goes to Loop2 and back, and
    // must still end with nothing.
    EXPECT_EQ(inherited("p.NoPage", "forEach", "void forEach(Consumer)"), std::nullopt);
    EXPECT_EQ(inherited("p.Loop", "forEach", "void forEach(Consumer)"), std::nullopt);
    // Each class's supertypes were asked for once.
    std::sort(asked_.begin(), asked_.end());
    EXPECT_EQ(std::adjacent_find(asked_.begin(), asked_.end()), asked_.end());
}

}  // namespace
}  // namespace qv

/*
 * Checks PathsData, the indexed table of documentation page paths. For 0 ≤ i < kPathCount,
 * getString(i) gives distinct paths, fixed indices hold known pages, and indices outside that
 * range throw std::out_of_range. The first-match test shows why order matters: a scan for a
 * substring stops at the earliest page, so java/awt/List.html wins over java/util/List.html.
 */
#include "completion/paths_data.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace qv {
namespace {

TEST(PathsData, HoldsAllPagesOnceInTheirPlaces)
{
    const PathsData table;
    std::set<std::string> seen;
    for (int i = 0; i < static_cast<int>(kPathCount); ++i)
        seen.insert(table.getString(i));
    // A set as large as kPathCount proves no path repeats.
    EXPECT_EQ(seen.size(), kPathCount);

    // Pages sharing a simple name sit at adjacent indices (94/95, 418/419, 843/844, 1038/1039),
    // and the lower index is the one a first-match search returns.
    const std::pair<int, const char*> fixed[] = {
        {0, "javax/swing/border/AbstractBorder.html"},
        {11, "javax/swing/AbstractListModel.html"},
        {94, "java/lang/reflect/Array.html"},
        {95, "java/sql/Array.html"},
        {418, "java/sql/Date.html"},
        {419, "java/util/Date.html"},
        {610, "java/awt/Graphics.html"},
        {843, "java/awt/List.html"},
        {844, "java/util/List.html"},
        {867, "java/util/Map.html"},
        {868, "java/util/Map.Entry.html"},
        {1038, "java/lang/Object.html"},
        {1039, "org/omg/CORBA/Object.html"},
        {1107, "java/awt/geom/Point2D.html"},
        {1316, "java/lang/String.html"},
        {1387, "java/awt/font/TextLine.TextLineMetrics.html"},
        {1518, "java/util/zip/ZipOutputStream.html"},
        {1522, "org/omg/CosNaming/_NamingContextStub.html"},
    };
    for (const auto& [index, path] : fixed)
        EXPECT_EQ(table.getString(index), path) << "index " << index;
}

TEST(PathsData, OutOfRangeThrows)
{
    const PathsData table;
    EXPECT_THROW(table.getString(static_cast<int>(kPathCount)), std::out_of_range);
    EXPECT_THROW(table.getString(-1), std::out_of_range);
}

TEST(PathsData, FirstMatchOrder)
{
    const PathsData table;
    auto firstContaining = [&](const std::string& key) {
        for (int i = 0; i < static_cast<int>(kPathCount); ++i)
            if (table.getString(i).find(key) != std::string::npos)
                return table.getString(i);
        // Empty when no page contains key.
        return std::string();
    };
    EXPECT_EQ(firstContaining("/List."), "java/awt/List.html");
    EXPECT_EQ(firstContaining("/Map."), "java/util/Map.html");
}

}  // namespace
}  // namespace qv

// The rows a view shows: sorted insertion of categories and of values by ordinal comparison,
// store order when a switch is off, children after their parent, folded items without them.
#include "grid/GridRowList.h"
#include "grid/CExtPropertyCategory.h"
#include "grid/CExtPropertyStore.h"
#include "grid/CExtPropertyValue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Categories Zeta, alpha, Beta, each holding values Zeta, alpha, Beta, in that store order.
class GridRowListTest : public testing::Test {
protected:
    GridRowListTest()
    {
        for (const WCHAR* category : {u"Zeta", u"alpha", u"Beta"}) {
            auto* pCategory = new CExtPropertyCategory(category);
            m_store.InsertChild(pCategory);
            for (const WCHAR* value : {u"Zeta", u"alpha", u"Beta"}) {
                pCategory->InsertChild(new CExtPropertyValue(value));
            }
        }
    }

    // Rows as text: a category's name, its values in parentheses.
    std::string Rows(const GridRowOptions& options, const std::set<const CExtPropertyItem*>& folded = {}) const
    {
        std::string text;
        bool open = false;
        for (const GridRow& row : BuildGridRows(&m_store, options, folded)) {
            const std::string name = row.pItem->GetName().ToUtf8();
            if (row.nDepth == 0) {
                text += (open ? ") " : (text.empty() ? "" : " ")) + name + "(";
                open = true;
            } else {
                text += (text.back() == '(' ? "" : ",") + name;
            }
        }
        return text + (open ? ")" : "");
    }

    CExtPropertyStore m_store{u"Page"};
};

TEST_F(GridRowListTest, BothSwitchesInEveryCombination)
{
    struct Case {
        bool sortCategories;
        bool sortValues;
        const char* rows;
    };
    const Case cases[] = {
        {true, true, "Beta(Beta,Zeta,alpha) Zeta(Beta,Zeta,alpha) alpha(Beta,Zeta,alpha)"},
        {false, true, "Zeta(Beta,Zeta,alpha) alpha(Beta,Zeta,alpha) Beta(Beta,Zeta,alpha)"},
        {true, false, "Beta(Zeta,alpha,Beta) Zeta(Zeta,alpha,Beta) alpha(Zeta,alpha,Beta)"},
        {false, false, "Zeta(Zeta,alpha,Beta) alpha(Zeta,alpha,Beta) Beta(Zeta,alpha,Beta)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "categories " << c.sortCategories << ", values " << c.sortValues);
        EXPECT_EQ(Rows({c.sortCategories, c.sortValues}), c.rows);
    }
}

TEST_F(GridRowListTest, EqualNamesKeepStoreOrderAndFoldedItemsHideTheirChildren)
{
    auto* pAlpha = m_store.GetChildAt(1);
    CExtPropertyItem* pOldBeta = pAlpha->GetChildAt(2);
    auto* pFirstBeta = new CExtPropertyValue(u"Beta");
    pAlpha->InsertChild(pFirstBeta, 0);
    const std::vector<GridRow> rows = BuildGridRows(&m_store, {false, true}, {});
    EXPECT_EQ(rows[5].pItem, pFirstBeta);  // the first of equal names in store order comes first
    EXPECT_EQ(rows[6].pItem, pOldBeta);
    EXPECT_EQ(Rows({false, true}, {pAlpha}), "Zeta(Beta,Zeta,alpha) alpha() Beta(Beta,Zeta,alpha)");
    EXPECT_TRUE(BuildGridRows(nullptr, {}, {}).empty());
}

TEST_F(GridRowListTest, ValuesWithChildrenShowThemIndented)
{
    auto* pZetaValue = static_cast<CExtPropertyValue*>(m_store.GetChildAt(0)->GetChildAt(0));
    pZetaValue->InsertChild(new CExtPropertyValue(u"inner"));
    const std::vector<GridRow> rows = BuildGridRows(&m_store, {false, false}, {});
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[1].pItem, pZetaValue);
    EXPECT_EQ(rows[2].pItem->GetName(), CString(u"inner"));
    EXPECT_EQ(rows[2].nDepth, 2);
}

}  // namespace

/*
 * Checks DeleteOrphanRows against a real parent and child table. The fixture creates both and
 * fills them, the search statement finds children whose parent is gone, and the child class
 * records each ID before it passes the delete on to CTabelle.
 */
#include "CoreDb.h"
#include "core/OrphanRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
class CEltern : public CTabelle
{
  public:
    CEltern()
    {
        m_strTable = "eltern";
        m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    }
};

// Records its own deletes, so the test sees that each orphan goes through the table's delete.
class CKind : public CTabelle
{
  public:
    int IDEltern = 0;
    std::vector<unsigned> geloescht;

    CKind()
    {
        m_strTable = "kinder";
        m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
        m_Felder.Add("IDEltern", &IDEltern, 'i', 10, 0, 1);
    }
    int QuickDelete(const char* condition = "") override
    {
        geloescht.push_back(ID);
        return CTabelle::QuickDelete(condition);
    }
};

const char* const kWaisen = "SELECT K.ID FROM %s K LEFT JOIN %s E ON K.IDEltern=E.ID WHERE E.ID IS NULL";
} // namespace

class OrphanRowsDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A return inside the base SetUp leaves only that function, so a skip or failure there
        // must be asked for before the tables are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        CEltern e;
        ASSERT_EQ(e.Exists(1), 1);
        ASSERT_NE(e.QuickInsert(false), 0u);
        CKind k;
        ASSERT_EQ(k.Exists(1), 1);
        // The only parent has ID 1, so of the children 1 to 4 the second and fourth, with IDEltern
        // 2, are orphans.
        for (int eltern : {1, 2, 1, 2})
        {
            k.IDEltern = eltern;
            ASSERT_NE(k.QuickInsert(false), 0u);
        }
    }
};

TEST_F(OrphanRowsDbTest, DeletesEachRowWithoutParentThroughTheTablesOwnDelete)
{
    CKind k;
    // The 1 means success, not a count: two rows go.
    EXPECT_EQ(DeleteOrphanRows(k, kWaisen, "eltern"), 1);
    std::sort(k.geloescht.begin(), k.geloescht.end());
    EXPECT_EQ(k.geloescht, (std::vector<unsigned>{2, 4}));
    EXPECT_EQ(value("SELECT GROUP_CONCAT(ID ORDER BY ID) FROM kinder"), "1,3");
}

TEST_F(OrphanRowsDbTest, AFailedSearchDeletesNothingAndSaysSo)
{
    CKind k;
    EXPECT_EQ(DeleteOrphanRows(k, kWaisen, "fehlt"), 0);
    EXPECT_EQ(DeleteOrphanRows(k, kWaisen, "kein name"), 0);
    EXPECT_TRUE(k.geloescht.empty());
    EXPECT_EQ(value("SELECT COUNT(*) FROM kinder"), "4");
}

// The postings of a line go to the server as one statement: their IDs follow one another, the
// undo knows each of them, and a refused statement leaves neither the line nor a posting.
#include "core/Datenstamm.h"
#include "core/tests/CoreDb.h"
#include "family/kvdata/records/Buchung.h"
#include "family/kvdata/records/Buchungszeile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class BuchungBuchenDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetFibuDatabasePointer(&m_db);
        ASSERT_EQ(CBuchung().Exists(1), 1);
        ASSERT_EQ(CBuchungszeile().Exists(1), 1);
        // A write reads whether the data set is closed; inside a transaction a failed read
        // would fail the whole.
        ASSERT_EQ(CDatenstamm().Exists(1), 1);
    }
    void TearDown() override
    {
        SetFibuDatabasePointer(nullptr);
        CoreDbTest::TearDown();
    }

    static CBuchungszeile line(const char* konto, const char* gegen, double betrag)
    {
        CBuchungszeile z;
        z.Konto = konto;
        z.Gegenkonto = gegen;
        z.SollHaben = 1;
        z.Betrag = betrag;
        z.Periode = 1;
        z.Text = "Miete 'Mai'";
        return z;
    }
    std::string rows()
    {
        return value(
            "SELECT CONCAT((SELECT COUNT(*) FROM buchung),'/',(SELECT COUNT(*) FROM buchungszeile))");
    }
};
} // namespace

TEST_F(BuchungBuchenDbTest, PostingsGetConsecutiveIdsUnderTheLineAndAreUndone)
{
    CBuchung b;
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        CBuchungszeile z = line("4400", "1200", 50 + i);
        const unsigned lineID = b.AddBuchung(z, 0, false);
        ASSERT_NE(lineID, 0u);
        EXPECT_EQ(z.ID, lineID);
        const std::string id = std::to_string(b.ID);
        // The booking object stands on the last posting; the other one comes just before it.
        EXPECT_EQ(value("SELECT CONCAT(MIN(ID),'-',MAX(ID),' ',GROUP_CONCAT(Konto ORDER BY ID),' ',"
                        "GROUP_CONCAT(Text ORDER BY ID SEPARATOR '|')) FROM buchung WHERE IDParent=" +
                        std::to_string(lineID)),
                  std::to_string(b.ID - 1) + "-" + id + " 4400,1200 Miete 'Mai'|Miete 'Mai'");
        EXPECT_EQ(value("SELECT IDParent FROM buchung WHERE ID=" + id), std::to_string(lineID));
    }
    EXPECT_EQ(rows(), "4/2");
    CTabelle::UndoChanges(std::vector<CTabelle*>{&b});
    EXPECT_EQ(rows(), "0/2") << "every posting was recorded for the undo";
}

TEST_F(BuchungBuchenDbTest, ARefusedPostingStatementWritesNothing)
{
    exec("CREATE TRIGGER refuse_posting BEFORE INSERT ON buchung FOR EACH ROW "
         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='keine Buchungen'");
    CBuchung b;
    CBuchungszeile z = line("4400", "1200", 50);
    boxes.clear();
    EXPECT_EQ(b.AddBuchung(z, 0, false), 0u);
    EXPECT_EQ(z.ID, 0u);
    EXPECT_EQ(rows(), "0/0");
    EXPECT_FALSE(b.HasUndoData());
    EXPECT_FALSE(z.HasUndoData());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("keine Buchungen"), std::string::npos) << boxes[0];
    exec("DROP TRIGGER refuse_posting");
}

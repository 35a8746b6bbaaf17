// An account's postings as its list reads them, and deleting a posting's whole line from there.
#include "fibu/records/KontoBuchungen.h"
#include "fibu/records/tests/FibuRecordsDb.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Books lines through AddBuchung and reads them back from the side of one account, as totals and
// as rows. A line produces two postings, each naming the other side as its counter account, so the
// same booking appears under both accounts with debit and credit swapped. Deleting works the other
// way round: it starts from one posting, finds the line by IDParent and removes the line with both
// postings.
class KontoBuchungenDbTest : public FibuRecordsDbTest
{
  protected:
    void SetUp() override
    {
        FibuRecordsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The only account in the chart, so a row has a Bezeichnung just when its counter account
        // is 1200.
        exec("INSERT INTO konto (Konto,Bezeichnung) VALUES ('1200','Bank')");
    }
    // Returns the ID of the entered line, which its postings carry as IDParent; the tests take 0
    // as failure. sollHaben 1 puts the amount on konto's debit side.
    unsigned buchen(const char* konto, const char* gegen, int sollHaben, double betrag, const char* text)
    {
        CBuchung b;
        CBuchungszeile z;
        z.Konto = konto;
        z.Gegenkonto = gegen;
        z.SollHaben = sollHaben;
        z.Betrag = betrag;
        z.Periode = 1;
        z.Text = text;
        return b.AddBuchung(z, 0, true);
    }
    // The listed rows in the statement's order, "Text Gegenkonto Soll Haben Bezeichnung".
    std::string rows(const std::string& konto, const std::string& order)
    {
        CBuchung via;
        std::string text;
        MYSQL_RES* res = via.Query(KontoBuchungenAbfrage(konto, order).c_str());
        EXPECT_NE(res, nullptr);
        while (MYSQL_ROW row = via.FetchRow(res))
        {
            // Comes from the chart and is empty for a counter account without an entry there; "-"
            // makes that visible in the text.
            const std::string name = via.GetField(row, "Bezeichnung");
            text += (text.empty() ? "" : "|") + via.GetField(row, "Text") + " " +
                    via.GetField(row, "Gegenkonto") + " " + via.GetField(row, "Soll") + " " +
                    via.GetField(row, "Haben") + " " + (name.empty() ? "-" : name);
        }
        via.FreeResult(res);
        return text;
    }
};
} // namespace

TEST_F(KontoBuchungenDbTest, TotalsAndRowsOfTheAccount)
{
    ASSERT_NE(buchen("4400", "1200", 1, 50, "b"), 0u);
    ASSERT_NE(buchen("4400", "1300", 0, 20, "a"), 0u);
    ASSERT_NE(buchen("8400", "1200", 0, 99, "c"), 0u);
    struct Case
    {
        const char* konto;
        double soll;
        double haben;
        const char* order;
        const char* rows;
    } cases[] = {
        {"4400", 50, 20, "Text", "a 1300 0.00 20.00 -|b 1200 50.00 0.00 Bank"},
        {"4400", 50, 20, "Text DESC", "b 1200 50.00 0.00 Bank|a 1300 0.00 20.00 -"},
        {"1200", 99, 50, "ID", "b 4400 0.00 50.00 -|c 8400 99.00 0.00 -"},
        {"9999", 0, 0, "ID", ""},
        {"4400' OR '1'='1", 0, 0, "ID", ""},
    };
    CBuchung via;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.konto);
        const KontoSummen summen = KontoSollHaben(via, c.konto);
        EXPECT_DOUBLE_EQ(summen.soll.value, c.soll);
        EXPECT_DOUBLE_EQ(summen.haben.value, c.haben);
        EXPECT_EQ(rows(c.konto, c.order), c.rows);
    }
}

TEST_F(KontoBuchungenDbTest, DeletingAPostingTakesItsWholeLineAndCanBeUndone)
{
    const unsigned bleibt = buchen("4400", "1200", 1, 50, "bleibt");
    const unsigned weg = buchen("4400", "1300", 0, 20, "weg");
    // With weg at 0 the lookups by IDParent below would hit the posting without a line that is
    // inserted next.
    ASSERT_TRUE(bleibt && weg);
    exec("INSERT INTO buchung (IDParent,Konto,Gegenkonto,Betrag) VALUES (0,'4400','9000',1)");
    // The row just inserted has the highest ID, so the ID after it belongs to no posting.
    const unsigned ohneZeile = unsigned(std::stoul(value("SELECT MAX(ID) FROM buchung")));
    // One of the two postings of the line is enough to name it; the other has to go along.
    const unsigned posting =
        unsigned(std::stoul(value("SELECT MIN(ID) FROM buchung WHERE IDParent=" + std::to_string(weg))));
    // Taken before the refused calls, and used again after the undo to show that both tables are
    // back as they were.
    const std::string before = rowsOf("buchung") + rowsOf("buchungszeile");

    CBuchung buchung;
    CBuchungszeile zeile;
    EXPECT_FALSE(BuchungMitZeileLoeschen(buchung, zeile, ohneZeile)) << "a posting without a line stays";
    EXPECT_FALSE(BuchungMitZeileLoeschen(buchung, zeile, ohneZeile + 1)) << "a posting that is gone";
    EXPECT_EQ(rowsOf("buchung") + rowsOf("buchungszeile"), before);

    ASSERT_TRUE(BuchungMitZeileLoeschen(buchung, zeile, posting));
    EXPECT_EQ(value("SELECT COUNT(*) FROM buchung WHERE IDParent=" + std::to_string(weg)), "0");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Text) FROM buchungszeile"), "bleibt");
    // Five postings before, two of them gone: the pair of the kept line and the one without a line
    // remain.
    EXPECT_EQ(value("SELECT COUNT(*) FROM buchung"), "3");
    // Rows were deleted from both tables, so the undo is given both objects.
    CTabelle::UndoChanges({&buchung, &zeile});
    EXPECT_EQ(rowsOf("buchung") + rowsOf("buchungszeile"), before);
}

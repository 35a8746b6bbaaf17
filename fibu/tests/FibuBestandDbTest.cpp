// Bulk work on the whole data set: rebuilding the postings all or nothing.
#include "fibu/FibuBestand.h"
#include "fibu/tests/FibuGui.h"
#include "testsupport/ConnectionKiller.h"

#include <gtest/gtest.h>

namespace
{
class FibuBestand : public FibuTablesTest
{
  protected:
    void SetUp() override
    {
        FibuTablesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO konto (Konto,Bezeichnung,Schluessel,Prozent,ASchluessel) VALUES "
             "('1776','Umsatzsteuer 19 %',4,19,''),('8400','Erlöse',0,0,''),('1000','Kasse',0,0,'')");
        // 408400 is account 8400 with a tax key in front: its gross 119 splits into 100 on 8400
        // and 19 on 1776.
        for (const char* konto : {"1000", "408400", "1000"})
        {
            CBuchungszeile z;
            z.Konto = konto;
            z.Gegenkonto = "1200";
            z.Betrag = 119;
            z.Datum = CString("03.04.2026");
            z.Periode = 1;
            CBuchung b;
            ASSERT_NE(b.AddBuchung(z, 0, true), 0u);
        }
        exec("UPDATE buchungszeile SET Betrag=0 WHERE ID=3");
    }
    std::string everything()
    {
        return rowsOf("buchung") + "\n" + rowsOf("buchungszeile");
    }
};
} // namespace

TEST_F(FibuBestand, RebuildingKeepsLoosePostingsAndFollowsTheLines)
{
    exec("INSERT INTO buchung (IDParent,Konto,Auszug,Betrag,SollHaben,Gegenkonto,Belegnr,Datum,Periode,Text) "
         "VALUES (0,'1200','',5,0,'9000','','2026-01-01',1,'EB')");
    ASSERT_TRUE(AlleBuchungenNeuVornehmen());
    EXPECT_EQ(value("SELECT GROUP_CONCAT(ID ORDER BY ID) FROM buchungszeile"), "1,2");
    // Entered as period 1, the lines take the month of 03.04.2026, which is 4.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(DISTINCT Periode) FROM buchungszeile"), "4");
    EXPECT_EQ(value("SELECT COUNT(*) FROM buchung WHERE IDParent=0"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM buchung WHERE IDParent=3"), "0");
    // The keyed line gets its tax posting again.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(Konto,' ',Betrag) ORDER BY ID SEPARATOR '|') FROM buchung WHERE "
                    "IDParent=2"),
              "8400 100.00|1200 119.00|1776 19.00");
    EXPECT_FALSE(CBuchung().HasUndoData());
}

TEST_F(FibuBestand, ALostConnectionWhileRebuildingLeavesEverythingAsItWas)
{
    const std::string before = everything();
    // The sleep keeps the INSERT running long enough for the killer to find it by its text; both
    // branches of the IF give NEW.Text, so no data changes.
    exec("CREATE TRIGGER slow_posting BEFORE INSERT ON buchung FOR EACH ROW "
         "SET NEW.Text=IF(SLEEP(5)=0,NEW.Text,NEW.Text)");
    {
        kvtest::ConnectionKiller killer(mysql_thread_id(m_db.GetMySQL()), "INFO LIKE 'INSERT%'");
        boxes.clear();
        EXPECT_FALSE(AlleBuchungenNeuVornehmen());
    }
    exec("DROP TRIGGER slow_posting");
    EXPECT_EQ(everything(), before);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Die Verbindung zum Datenbankserver ist unterbrochen.");
}

TEST_F(FibuBestand, AStepTheServerRefusesIsToldOnceWithItsReasonAndLeavesEverythingAsItWas)
{
    const std::string before = everything();
    // The table of the first step, clearing the lines without amount (line 3), and of the second.
    struct Fall
    {
        const char* table;
    } faelle[] = {{"buchungszeile"}, {"buchung"}};
    for (const Fall& f : faelle)
    {
        exec(std::string("CREATE TRIGGER verweigert BEFORE DELETE ON ") + f.table +
             " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'");
        boxes.clear();
        EXPECT_FALSE(AlleBuchungenNeuVornehmen()) << f.table;
        exec("DROP TRIGGER verweigert");
        EXPECT_EQ(everything(), before) << f.table;
        EXPECT_EQ(boxes, std::vector<std::string>{"Die Änderung konnte nicht gespeichert werden.\n\nDer "
                                                  "Datenbankserver meldet: gesperrt"})
            << f.table;
    }
}

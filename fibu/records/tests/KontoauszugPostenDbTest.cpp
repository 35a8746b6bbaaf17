// The printed statement's postings, read in the order the statement gives.
#include "fibu/records/KontoauszugPosten.h"
#include "fibu/records/tests/FibuRecordsDb.h"

#include <gtest/gtest.h>

#include <string>

// Turns the rows of a given SELECT into KontoauszugPosten and checks them as one line of text. The
// function takes finished SQL, so sorting, the split into debit and credit and the account name
// are up to the statement. A statement that fails yields an empty list.
TEST_F(FibuRecordsDbTest, KontoauszugPostenAreReadInOrderOrNotAtAll)
{
    exec("INSERT INTO buchung (Konto,Gegenkonto,Text,Belegnr,Datum,Betrag,SollHaben) VALUES "
         "('4400','1200','Papier','R1','2026-02-03',50,0),('4400','1000','Tinte','R2','2026-02-01',7.5,1)");
    const std::string sql =
        "SELECT B.*, IF(SollHaben,0.00,Betrag) AS Soll, IF(SollHaben,Betrag,0.00) AS Haben, "
        "IF(Gegenkonto='1200','Bank',NULL) AS Bezeichnung FROM buchung B ORDER BY Datum";
    std::string text;
    for (KontoauszugPosten& p : KontoauszugPostenLesen(sql))
        text += p.datum.StandardText() + " " + p.gegenkonto.str() + " " + p.bezeichnung + " " + p.text.str() +
                " " + p.belegnr.str() + " " + p.soll.Str(2, true) + " " + p.haben.Str(2, true) + "|";
    // Tinte was inserted second but has the earlier date. Its Bezeichnung is NULL and reads as
    // empty, hence the two blanks after 1000.
    EXPECT_EQ(text, "01.02.2026 1000  Tinte R2 0,00 7,50|03.02.2026 1200 Bank Papier R1 50,00 0,00|");
    EXPECT_TRUE(KontoauszugPostenLesen("SELECT * FROM keine_tabelle").empty());
}

// The table check at start-up creates the trade tables and the video catalogue's.
#include "core/KVTabellen.h"
#include "core/tests/CoreDb.h"
#include "app/KorvdeskApp.h"

#include <gtest/gtest.h>

#include <string>

// Registers the program's tables, runs the table check on the test database, then looks up one
// telltale column per table, so a table created from the wrong record fails as well.
TEST_F(CoreDbTest, StartupTableCheckCreatesTheTradeAndVideoTables)
{
    // A static call, so no application object is needed; it comes before the check, which is
    // handed no table list of its own.
    CKorvdeskApp::RegisterTables();
    CKVTabellen tabellen;
    EXPECT_EQ(tabellen.CheckKvTables(), 0);
    // A column of each that only its own record declares.
    const std::pair<const char*, const char*> tables[] = {
        {"artikel", "Referenz1"},
        {"hersteller", "HKurz"},
        {"artikeleigenschaftauswahl", "Text"},
        {"artikeleigenschaft", "IDArtikel"},
        {"mehrwertsteuersatz", "Prozent"},
        {"waren", "Seriennummer"},
        {"warengeschichte", "ALRType"},
        {"auftrag", "Nummer"},
        {"auftragsposition", "Menge"},
        {"lieferschein", "Type"},
        {"rechnung", "KeineMwSt"},
        {"gutschrift", "KeineMwSt"},
        {"bestellung", "Nummer"},
        {"kreditor", "Waehrungsfaktor"},
        {"rechnungen", "Rechnungsnummer"},
        {"rechnungspositionen", "IDArtikel"},
        {"kundenkategorie", "KeineMwSt"},
        {"lieferadressen", "IDLieferAdr"},
        {"nartikel", "Erloeskonto"},
        {"video", "IDKassette"},
        {"kassenartikel", "Bezeichnung1"},
        {"kassenbeleg", "DatumZeit"},
        {"kassenposition", "Menge"},
    };
    // Any non-empty type passes, so a changed column type goes unnoticed; a failure names its
    // pair, such as waren.Seriennummer, and the loop goes on.
    for (auto [table, column] : tables)
        EXPECT_NE(columnType(table, column), "") << table << "." << column;
}

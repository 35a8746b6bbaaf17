/*
 * Checks the trade records against the database and as plain C++ objects. The tables are created
 * through the records themselves and their columns compared by name and order, then start values,
 * storing and loading are tried. Particular care goes to copies, because a document hands out a
 * pointer to the item stored inside it, and a copy must point to its own item and not to that of
 * its source. The tests share nothing but the fixture, and each creates the tables it needs.
 */
#include "core/tests/CoreDb.h"
#include "family/kvhandel/records/ALR.h"
#include "family/kvhandel/records/Auftrag.h"
#include "family/kvhandel/records/Backorder.h"
#include "family/kvhandel/records/Bestellung.h"
#include "family/kvhandel/records/Gutschrift.h"
#include "family/kvhandel/records/Kreditor.h"
#include "family/kvhandel/records/Lieferschein.h"
#include "family/kvhandel/records/Mehrwertsteuersatz.h"
#include "family/kvhandel/records/Rechnung.h"
#include "family/kvhandel/records/RechnungY.h"
#include "family/kvhandel/records/Warenbestand.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class HandelRecordsDbTest : public CoreDbTest
{
  protected:
    std::string columns(const std::string& table)
    {
        // Joining the names by ordinal position lets one string comparison catch a missing, an
        // extra and a misplaced column. The schema name is part of the condition because other
        // databases on the server may have tables of the same name.
        return value("SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY ORDINAL_POSITION SEPARATOR ',') FROM "
                     "information_schema.COLUMNS WHERE TABLE_SCHEMA='" +
                     databaseName() + "' AND TABLE_NAME='" + table + "'");
    }
};

// These columns open every table derived from the article; order positions, invoice positions and
// goods append their own behind them.
const char* const kArtikel =
    "ID,Bezeichnung,Text,Merkmal1,Merkmal2,Merkmal3,Merkmal4,Merkmal5,Merkmal6,Referenz1,EkFremd,"
    "Einzelpreis,Merkmal1Zusatz,Merkmal2Zusatz,Merkmal3Zusatz,Merkmal4Zusatz,Merkmal5Zusatz,"
    "Merkmal6Zusatz,EvPreis,MengenEinheit,Erloeskonto,Service";
// Common start of the document tables. The table "rechnungen" does not use it, as its number
// column is named differently and Untertext comes before Obertext.
const char* const kALR = "ID,IDAdr,IDUser,Nummer,Datum,Obertext,Untertext";
} // namespace

TEST_F(HandelRecordsDbTest, TablesAreCreatedWithTheirColumnsInRegistrationOrder)
{
    struct Case
    {
        std::shared_ptr<CTabelle> table;
        const char* name;
        std::string columns;
    } cases[] = {
        {std::make_shared<CHersteller>(), "hersteller", "ID,IDAdr,Hersteller,HKurz,Waehrung,Waehrungsfaktor"},
        {std::make_shared<CArtikelEigenschaftAuswahl>(), "artikeleigenschaftauswahl", "ID,Text"},
        {std::make_shared<CArtikelEigenschaft>(), "artikeleigenschaft", "ID,Text,IDArtikel"},
        {std::make_shared<CMehrwertsteuersatz>(), "mehrwertsteuersatz", "ID,Prozent"},
        {std::make_shared<COldArtikel>(), "artikel", kArtikel},
        {std::make_shared<CAuftragsPos>(), "auftragsposition", std::string(kArtikel) + ",Menge,IDAuftrag"},
        {std::make_shared<CRechnungsposition>(), "rechnungspositionen",
         std::string(kArtikel) + ",Menge,IDRechnung,IDArtikel,IDBuchungszeile"},
        {std::make_shared<CWare>(), "waren",
         std::string(kArtikel) + ",Lager,Einkaufspreis,WarenEingang,Seriennummer"},
        {std::make_shared<CWarengeschichte>(), "warengeschichte", "ID,ALRType,IDParent,IDWare,Datum,Zeit"},
        {std::make_shared<CAuftrag>(), "auftrag", kALR},
        {std::make_shared<CLieferschein>(), "lieferschein", std::string(kALR) + ",Type"},
        {std::make_shared<CRechnung>(), "rechnung", std::string(kALR) + ",KeineMwSt"},
        {std::make_shared<CBestellung>(), "bestellung", kALR},
        {std::make_shared<CKreditor>(), "kreditor", std::string(kALR) + ",Rechnungsnummer,Waehrungsfaktor"},
        {std::make_shared<CGutschrift>(), "gutschrift", std::string(kALR) + ",KeineMwSt"},
        {std::make_shared<CRechnungY>(), "rechnungen",
         "ID,IDAdr,IDUser,Rechnungsnummer,Datum,Untertext,Obertext,Gutschrift,MwStSatz"},
    };
    for (auto& c : cases)
    {
        EXPECT_EQ(c.table->GetTableName(), c.name);
        // The table is created by this call, so the columns can be read only afterwards.
        EXPECT_EQ(c.table->Exists(1), 1) << c.name;
        EXPECT_EQ(columns(c.name), c.columns) << c.name;
    }
    // A rate of 19 % must fit.
    CMehrwertsteuersatz m;
    // Reading back "19.00" shows that the column keeps two digits before the point and two behind
    // it.
    m.Prozent = 19.0;
    ASSERT_NE(m.QuickInsert(false), 0u);
    EXPECT_EQ(value("SELECT Prozent FROM mehrwertsteuersatz"), "19.00");
}

TEST_F(HandelRecordsDbTest, FreshRecordsHaveTheirStartValues)
{
    EXPECT_TRUE(CAuftragsPos().Menge == 1);
    EXPECT_TRUE(CRechnungsposition().Menge == 1);
    // A fresh link has type -1 because 0 is already taken: it is the type of CAuftrag.
    EXPECT_EQ(CWarengeschichte().ALRType, -1);
    EXPECT_EQ(CWare().m_Geschichte.ALRType, -1);
    struct Case
    {
        std::shared_ptr<CALR> doc;
        int type;
    } cases[] = {{std::make_shared<CAuftrag>(), 0},      {std::make_shared<CLieferschein>(), 1},
                 {std::make_shared<CRechnung>(), 2},     {std::make_shared<CBestellung>(), 3},
                 {std::make_shared<CKreditor>(), 4},     {std::make_shared<CGutschrift>(), 7},
                 {std::make_shared<CWarenbestand>(), 17}};
    for (auto& c : cases)
    {
        EXPECT_EQ(c.doc->GetType(), c.type);
        ASSERT_NE(c.doc->GetPosition(), nullptr) << c.type;
        // The item lies inside the document itself.
        auto* item = reinterpret_cast<const char*>(c.doc->GetPosition());
        auto* doc = reinterpret_cast<const char*>(c.doc.get());
        // The item must begin behind the start of the document and less than 4096 bytes further
        // on, which a pointer to a separately allocated item would normally miss.
        EXPECT_TRUE(item > doc && item < doc + 4096) << c.type;
    }
    // The plain base document has no item, so code working through CALR must be ready for a null
    // pointer here.
    EXPECT_EQ(CALR().GetPosition(), nullptr);
}

// The sources live on the heap and are deleted before the copies are used, so a copy still leaning
// on its source would be reading freed memory.
TEST_F(HandelRecordsDbTest, RecordsRoundTripAndCopiesOutliveTheirSource)
{
    auto* ware = new CWare;
    ASSERT_EQ(ware->Exists(1), 1);
    ware->Bezeichnung = "Kopierer";
    ware->Merkmal1 = "A";
    ware->Merkmal1Zusatz = "eins";
    ware->Merkmal2 = "B";
    ware->Merkmal2Zusatz = "zwei";
    ware->Seriennummer = "SN-1";
    ware->Lager = 1;
    // This value is set in the nested history only, to show later that copying an item takes its
    // history member along.
    ware->m_Geschichte.IDWare = 5;
    ASSERT_NE(ware->QuickInsert(false), 0u);
    unsigned idWare = ware->ID;

    auto* rechnung = new CGutschrift;
    ASSERT_EQ(rechnung->Exists(1), 1);
    rechnung->IDParent = 3;
    rechnung->KeineMwSt = 1;
    rechnung->Obertext = "Gutschrift";
    // The document receives its own copy of the item; the serial number "SN-1" is later read from
    // there, after the source item is gone.
    rechnung->m_Position = *ware;
    ASSERT_NE(rechnung->QuickInsert(false), 0u);

    CWare wareCopy(*ware);
    CGutschrift docCopy(*rechnung);
    CRechnung docAssigned;
    // Assignment is tried besides copy construction, because here the target already exists with
    // an item pointer of its own that must not be overwritten.
    docAssigned = *rechnung;
    delete ware;
    delete rechnung;

    EXPECT_EQ(wareCopy.m_Geschichte.IDWare, 5);
    // A pointer copied along with the other members would still show the address inside the
    // deleted source; it has to be the copy's own item.
    EXPECT_EQ(docCopy.GetPosition(), &docCopy.m_Position);
    EXPECT_EQ(docAssigned.GetPosition(), &docAssigned.m_Position);
    EXPECT_EQ(static_cast<CWare*>(docCopy.GetPosition())->Seriennummer, "SN-1");

    // Loading through the copies fills only their own members.
    wareCopy.Blank();
    // Loading writes into the members registered for the columns, so these checks fail if the copy
    // had kept the registration of its source.
    ASSERT_EQ(wareCopy.Seek(int(idWare)), 1);
    EXPECT_EQ(wareCopy.Merkmal1Zusatz, "eins");
    EXPECT_EQ(wareCopy.Merkmal2Zusatz, "zwei");
    EXPECT_EQ(wareCopy.Lager, 1);
    EXPECT_EQ(value("SELECT Merkmal2Zusatz FROM waren WHERE Merkmal2='B'"), "zwei");
    ASSERT_EQ(docCopy.Seek(int(docCopy.ID)), 1);
    EXPECT_EQ(docCopy.KeineMwSt, 1);
    EXPECT_EQ(docCopy.IDParent, 3u);
    EXPECT_EQ(docCopy.Obertext, "Gutschrift");
    EXPECT_EQ(value("SELECT COUNT(*) FROM gutschrift WHERE KeineMwSt=1"), "1");
    // A change made through the pointer must be visible in the member, which proves that both are
    // the same object.
    static_cast<CWare*>(docAssigned.GetPosition())->Seriennummer = "SN-2";
    EXPECT_EQ(docAssigned.m_Position.Seriennummer, "SN-2");

    CWarenbestand bestand;
    bestand.AddIDWare(idWare);
    // The list of IDs passes through two copies, construction and then assignment, and the one in
    // the middle is deleted before the result is checked.
    auto* bestandCopy = new CWarenbestand(bestand);
    CWarenbestand assigned;
    assigned = *bestandCopy;
    delete bestandCopy;
    EXPECT_EQ(assigned.m_IDWaren, std::vector<unsigned>{idWare});
    EXPECT_EQ(assigned.GetPosition(), &assigned.m_Position);

    CBackorder backorder;
    backorder.m_Position.Bezeichnung = "x";
    CBackorder backorderCopy(backorder);
    EXPECT_EQ(backorderCopy.m_Position.Bezeichnung, "x");
}

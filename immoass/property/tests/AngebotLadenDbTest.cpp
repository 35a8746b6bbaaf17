// Saving a calculation as an offer and loading it back into the live tables.
#include "core/Escape.h"
#include "core/tests/CoreDb.h"
#include "core/tests/FixedClock.h"
#include "immoass/property/DarlehenAngebot.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/property/TilgungssatzAngebot.h"
#include "immoass/calc/VKosten.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/property/DepotEinzahlungAngebot.h"
#include "immoass/property/EinkommenAngebot.h"
#include "immoass/property/ImmoErwerberTextAngebot.h"
#include "immoass/property/ImmobilienAngebot.h"
#include "immoass/property/MietenAngebot.h"
#include "immoass/property/SteuerdatenAngebot.h"
#include "immoass/property/WerbungskostenAngebot.h"
#include "family/kvimmoass/records/Adresse.h"
#include "testsupport/ConnectionKiller.h"
#include "testsupport/RowText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// As stored, the text is O'Neil %s \" and an emoji. The quotes and the backslash upset a statement
// built without escaping, %s upsets text used as a format string, and the emoji needs four bytes
// in UTF-8.
const char* const kFeindlich = "O'Neil %s \\\" 😀";

// Text for a statement the test runs itself, without the record layer's marks.
std::string literal(const std::string& text)
{
    // The result has no surrounding quotes; callers place it between single quotes in their
    // statement.
    return UnmarkEscaped(Escape(text));
}

// The copy tables of an offer, the stage copies included.
const char* const kKopien[] = {"darlehenangebote",        "zinssatzangebote",       "tilgungssatzangebote",
                               "mietenangebote",          "werbungskostenangebote", "vkostenangebote",
                               "depoteinzahlungangebote", "steuerdatenangebote",    "einkommenangebote",
                               "immoerwerbertextangebote"};
// The live tables a load writes.
const char* const kLive[] = {"immobilien",  "darlehen",       "zinssatz",        "tilgungssatz",
                             "mieten",      "werbungskosten", "vkosten",         "depoteinzahlungen",
                             "steuerdaten", "einkommen",      "immoerwerbertext"};

// Calculations are compared as text. rechnung() leaves out keys, for loads that write rows again
// under new ones; alles() covers the live tables as a whole, for loads that must change nothing;
// kopien() counts an offer's copies in each table.
class AngebotLadenDb : public CoreDbTest
{
  protected:
    // A saved offer is dated today.
    kvtest::FixedClock m_clock{2026, 3, 14};
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // The base SetUp may have skipped or failed without ending this function, and the
        // statements below need its connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        std::vector<std::unique_ptr<CTabelle>> tabellen;
        tabellen.emplace_back(new CImmobilie);
        tabellen.emplace_back(new CImmobilienAngebot);
        tabellen.emplace_back(new CDarlehen);
        tabellen.emplace_back(new CDarlehenAngebot);
        tabellen.emplace_back(new CZinssatz);
        tabellen.emplace_back(new CZinssatzAngebot);
        tabellen.emplace_back(new CTilgungssatz);
        tabellen.emplace_back(new CTilgungssatzAngebot);
        tabellen.emplace_back(new CMietJahr);
        tabellen.emplace_back(new CMietenAngebot);
        tabellen.emplace_back(new CWerbungskosten);
        tabellen.emplace_back(new CWerbungskostenAngebot);
        tabellen.emplace_back(new CVKosten);
        tabellen.emplace_back(new CVKostenAngebot);
        tabellen.emplace_back(new CDepotEinzahlung);
        tabellen.emplace_back(new CDepotEinzahlungAngebot);
        tabellen.emplace_back(new CSteuerdaten);
        tabellen.emplace_back(new CSteuerdatenAngebot);
        tabellen.emplace_back(new CEinkommen);
        tabellen.emplace_back(new CEinkommenAngebot);
        tabellen.emplace_back(new CImmoErwerberText);
        tabellen.emplace_back(new CImmoErwerberTextAngebot);
        for (auto& t : tabellen)
            ASSERT_EQ(t->Exists(1), 1) << t->GetTableName();
        ASSERT_EQ(CAdresse().Exists(1), 1);
        // The two addresses get the keys 1 and 2, which the tests pass as buyers A and B.
        exec("INSERT INTO adressen (FirmenName) VALUES ('Käufer A'), ('Käufer B')");
    }

    // A property with two loans (three interest and one repayment stage each), two rent
    // years, a cost item, two yearly amounts, a deposit and the buyer's text; the buyer gets
    // tax data and two incomes.
    unsigned objekt(const std::string& bezeichnung, const std::string& einheit, unsigned idAdr)
    {
        // Adds tax data on each call, so a second call for the same buyer would double them; the
        // tests give each property its own buyer.
        CImmobilie i;
        i.Bezeichnung = bezeichnung;
        i.Einheit = einheit;
        i.KpGrund = 50000;
        i.KpNeubau = 210000.5;
        i.Wohnflaeche = 72.5;
        const unsigned id = i.QuickInsert(false);
        EXPECT_NE(id, 0u);
        for (int n : {1, 2})
        {
            CDarlehen d;
            d.IDImmobilie = int(id);
            // The first loan sends the difficult text through the record layer, while the cost
            // item and the buyer's text below get it by a plain statement.
            d.Kreditinstitut = n == 1 ? kFeindlich : "Bank B";
            d.NominalProzent = 3.25 + n;
            d.Festschreibung = 10 * n;
            const unsigned darlehen = d.QuickInsert(false);
            // The rate names its loan and stage: loan 1 gets 11.5, 12.5 and 13.5, loan 2 gets
            // 21.5, 22.5 and 23.5. Stages attached to the wrong loan therefore change the text of
            // rechnung().
            for (int s = 1; s <= 3; ++s)
                exec(Format("INSERT INTO zinssatz (IDDarlehen, Dauer, Zinssatz) VALUES (%u, %d, %d.5)",
                            darlehen, s, n * 10 + s));
            exec(Format("INSERT INTO tilgungssatz (IDDarlehen, Dauer, Prozent) VALUES (%u, 5, %d)", darlehen,
                        n));
        }
        exec(Format("INSERT INTO mieten (IDImmobilie, Jahr, Objekt, ProGarage) VALUES (%u, 2025, 650.5, 40), "
                    "(%u, 2027, 700, 45)",
                    id, id));
        // The difficult text goes in as an argument, so Format does not interpret the %s inside
        // it.
        exec(Format(
            "INSERT INTO werbungskosten (IDImmobilie, Jahr, Bezeichnung, Betrag) VALUES (%u, 2025, '%s', "
            "1200)",
            id, literal(kFeindlich).c_str()));
        // This table names its property column IDParent, which is why inhalt() and rechnung()
        // treat it separately.
        exec(
            Format("INSERT INTO vkosten (IDParent, Jahr, Betrag) VALUES (%u, 2025, 1200), (%u, 2027, 1350.5)",
                   id, id));
        exec(Format(
            "INSERT INTO depoteinzahlungen (IDImmobilie, MonatlichEinmalig, Jahr, Betrag) VALUES (%u, 1, "
            "2026, 5000)",
            id));
        exec(Format("INSERT INTO immoerwerbertext (IDImmobilie, IDAdr, EkZusatztext) VALUES (%u, %u, '%s')",
                    id, idAdr, literal(kFeindlich).c_str()));
        steuer(idAdr, 1, 85000);
        return id;
    }
    void steuer(unsigned idAdr, int familienstand, int einkommen)
    {
        exec(Format(
            "INSERT INTO steuerdaten (IDAdr, Familienstand, Kinder, Steuerprogression) VALUES (%u, %d, 2, "
            "0)",
            idAdr, familienstand));
        // An income of 85000 gives 85000 for 2025 and 86000 for 2026, so swapped years would show.
        exec(Format("INSERT INTO einkommen (IDAdr, Jahr, Einkommen) VALUES (%u, 2025, %d), (%u, 2026, %d)",
                    idAdr, einkommen, idAdr, einkommen + 1000));
    }
    CImmobilie live(unsigned id)
    {
        // Reads the row afresh, so changes made by plain statements are in the record. The check
        // is an EXPECT because ASSERT cannot be used in a function that returns a value.
        CImmobilie i;
        EXPECT_EQ(i.Seek(int(id)), 1);
        return i;
    }
    unsigned speichern(CImmobilienAngebot& angebot, unsigned id, unsigned idAdr, const std::string& name)
    {
        // The key stays in the caller's record: passing the same record again updates that offer,
        // while a new record creates another one.
        EXPECT_TRUE(angebot.SaveWithCopies(live(id), idAdr, name));
        return angebot.ID;
    }

    // The content of the matching rows without their keys and owners, so rows that were
    // written again under new keys compare equal.
    std::string inhalt(const std::string& table, const std::string& condition)
    {
        // Builds the column list from the schema, so a new column is compared without a change
        // here. Each column is wrapped in IFNULL with '-', because CONCAT_WS skips NULL and a lost
        // value would otherwise leave no trace.
        const std::string spalten = value(
            "SELECT GROUP_CONCAT(CONCAT('IFNULL(`', COLUMN_NAME, '`, ''-'')') ORDER BY "
            "ORDINAL_POSITION) FROM "
            "information_schema.COLUMNS WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME='" +
            table + "' AND COLUMN_NAME NOT IN ('ID', 'IDImmobilie', 'IDParent', 'IDDarlehen', 'IDAdr')");
        // Without matching rows the result is an empty text instead of NULL. Rows are listed by
        // key, so rewritten rows compare equal only if they were inserted in their former order.
        return value("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|', " + spalten +
                     ") ORDER BY ID SEPARATOR '\\n'), '') FROM " + table + " WHERE " + condition);
    }
    // What a calculation of the property and buyer consists of, keys left out; stages listed
    // under their loan.
    std::string rechnung(unsigned id, unsigned idAdr)
    {
        const std::string obj = Format("IDImmobilie=%u", id);
        // A stage knows its property only through its loan, hence the join. The bank stands in for
        // the loan key, which changes with a load, and sorting by loan and then stage keeps the
        // order comparable.
        const auto stufen = [&](const char* table, const char* satz) {
            return value(
                Format("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|', d.Kreditinstitut, s.Dauer, s.%s) ORDER "
                       "BY d.ID, s.ID SEPARATOR ';'), '') FROM %s s JOIN darlehen d ON "
                       "s.IDDarlehen=d.ID WHERE d.IDImmobilie=%u",
                       satz, table, id));
        };
        // Each part starts after "\n#", with the buyer's text as the last one; a test below relies
        // on that to cut it off.
        return inhalt("immobilien", Format("ID=%u", id)) + "\n#" + inhalt("darlehen", obj) + "\n#" +
               stufen("zinssatz", "Zinssatz") + "\n#" + stufen("tilgungssatz", "Prozent") + "\n#" +
               inhalt("mieten", obj) + "\n#" + inhalt("werbungskosten", obj) + "\n#" +
               inhalt("vkosten", Format("IDParent=%u", id)) + "\n#" + inhalt("depoteinzahlungen", obj) +
               "\n#" + inhalt("steuerdaten", Format("IDAdr=%u", idAdr)) + "\n#" +
               inhalt("einkommen", Format("IDAdr=%u", idAdr)) + "\n#" +
               inhalt("immoerwerbertext", obj + Format(" AND IDAdr=%u", idAdr));
    }
    // Every byte of the live tables.
    std::string alles()
    {
        // Covers every property and buyer, not just one pair, so a change to rows that do not
        // belong to the load is noticed too.
        std::string text;
        for (const char* t : kLive)
            text += kvtest::zeilenText([this](const std::string& sql) { return value(sql); }, t, "1") + "\n#";
        return text;
    }
    int anzahl(const std::string& table, const std::string& condition)
    {
        return std::stoi(value("SELECT COUNT(*) FROM " + table + " WHERE " + condition));
    }
    // The offer's rows in every copy table, by table.
    std::string kopien(unsigned idAngebot)
    {
        // The result reads "darlehenangebote:2 zinssatzangebote:6 " and so on, with a space at the
        // end. An offer key without copies gives zeros throughout, so kopien(0) or kopien(999)
        // serves as the empty pattern.
        std::string text;
        for (const char* t : kKopien)
            text += std::string(t) + ":" + std::to_string(anzahl(t, Format("IDAngebot=%u", idAngebot))) + " ";
        return text;
    }
};
} // namespace

TEST_F(AngebotLadenDb, SavingAgainKeepsOneCopyOfEachKindAndUpdatesTheSameOffer)
{
    const unsigned id = objekt("Parkstraße", "WE 1", 1);
    CImmobilienAngebot angebot;
    const unsigned idAngebot = speichern(angebot, id, 1, "Erster Name");
    ASSERT_NE(idAngebot, 0u);
    // Two loans with three interest stages and one repayment stage each make 6 and 2; the other
    // counts are the rows objekt() inserted.
    const std::string eineKopie =
        "darlehenangebote:2 zinssatzangebote:6 tilgungssatzangebote:2 mietenangebote:2 "
        "werbungskostenangebote:1 vkostenangebote:2 depoteinzahlungangebote:1 "
        "steuerdatenangebote:1 einkommenangebote:2 immoerwerbertextangebote:1 ";
    EXPECT_EQ(kopien(idAngebot), eineKopie);
    // The record still holds its key from the first save, so the second must write to the same
    // row, now under a name that needs escaping.
    EXPECT_EQ(speichern(angebot, id, 1, kFeindlich), idAngebot) << "the same offer is updated";
    EXPECT_EQ(kopien(idAngebot), eineKopie) << "a second save replaces the copies";
    EXPECT_EQ(anzahl("immobilienangebote", "1"), 1);
    CDatum heute;
    heute.Today();
    // Adding 0 turns a MySQL date into a number such as 20260314, the form compared with Long().
    EXPECT_EQ(
        value("SELECT CONCAT_WS('|', Angebotsbezeichnung, IDAdr, IDImmobilie, Datum + 0, Bezeichnung) FROM "
              "immobilienangebote"),
        Format("%s|1|%u|%ld|Parkstraße", kFeindlich, id, heute.Long()));
    EXPECT_EQ(value("SELECT EkZusatztext FROM immoerwerbertextangebote"), kFeindlich);
}

TEST_F(AngebotLadenDb, LoadingOntoTheMatchingPropertyReplacesItsRowsUnderNewLoanKeys)
{
    // Bezeichnung and Einheit are what the load finds the property by, so the quote and the
    // percent signs must come through that search unharmed.
    const unsigned id = objekt(kFeindlich, "WE 1 %d", 1);
    // A second property with its own buyer and loans, to show that the load stays within its
    // target.
    objekt("Andere", "WE 2", 2);
    const std::string gespeichert = rechnung(id, 1);
    CImmobilienAngebot angebot;
    speichern(angebot, id, 1, "Angebot");
    const std::string andere = kvtest::zeilenText([this](const std::string& s) { return value(s); },
                                                  "darlehen", Format("IDImmobilie<>%u", id));

    // The calculation changes after the save: another price, one rent year less, a third
    // loan, other stages, other costs, another text.
    exec(Format("UPDATE immobilien SET KpGrund=1 WHERE ID=%u", id));
    exec(Format("DELETE FROM mieten WHERE IDImmobilie=%u AND Jahr=2027", id));
    exec(Format("INSERT INTO darlehen (IDImmobilie, Kreditinstitut) VALUES (%u, 'Neu')", id));
    // Has no condition, so the stages of the other property change as well; this is why only its
    // loans are compared at the end.
    exec("UPDATE zinssatz SET Zinssatz=9");
    exec(Format("UPDATE vkosten SET Betrag=1 WHERE IDParent=%u", id));
    exec(Format("UPDATE depoteinzahlungen SET Betrag=2 WHERE IDImmobilie=%u", id));
    exec(Format("UPDATE immoerwerbertext SET EkZusatztext='anders' WHERE IDImmobilie=%u", id));
    exec("UPDATE einkommen SET Einkommen=3 WHERE IDAdr=1");
    // Holds three keys, the two saved loans and the one added since; none of them may be left
    // after the load.
    const std::string alteDarlehen =
        value(Format("SELECT GROUP_CONCAT(ID) FROM darlehen WHERE IDImmobilie=%u", id));
    // Makes sure the changes took effect, as otherwise the equality after the load would prove
    // nothing.
    ASSERT_NE(rechnung(id, 1), gespeichert);

    CImmobilie ziel = live(id);
    // This price exists only in memory. After the load the record must show the offer's 50000,
    // neither this 7 nor the 1 in the table.
    ziel.KpGrund = 7;
    ASSERT_TRUE(angebot.LoadWithCopies(ziel, 1));
    EXPECT_EQ(ziel.ID, id) << "found again by Bezeichnung and Einheit";
    EXPECT_DOUBLE_EQ(ziel.KpGrund.value, 50000) << "the record holds the offer's columns";
    EXPECT_EQ(rechnung(id, 1), gespeichert);
    EXPECT_EQ(anzahl("immobilien", "1"), 2) << "no property added";
    EXPECT_EQ(anzahl("darlehen", Format("IDImmobilie=%u AND ID IN (%s)", id, alteDarlehen.c_str())), 0)
        << "the loans have new keys";
    // Stages refer to their loan by key alone, so deleting the old loans without their stages
    // would leave orphans here.
    for (const char* stufen : {"zinssatz", "tilgungssatz"})
        EXPECT_EQ(anzahl(stufen, "IDDarlehen NOT IN (SELECT ID FROM darlehen)"), 0) << stufen;
    EXPECT_EQ(kvtest::zeilenText([this](const std::string& s) { return value(s); }, "darlehen",
                                 Format("IDImmobilie<>%u", id)),
              andere)
        << "the other property's loans stay";
    // Two properties with two loans and three stages each make 12; stages added to the old ones
    // instead of replacing them would raise the number.
    EXPECT_EQ(anzahl("zinssatz", "1"), 12);
}

TEST_F(AngebotLadenDb, LoadingWithoutAMatchingPropertyInsertsOneWithAllRows)
{
    const unsigned id = objekt("Parkstraße", "WE 1", 1);
    const std::string gespeichert = rechnung(id, 1);
    CImmobilienAngebot angebot;
    speichern(angebot, id, 1, "Angebot");
    // Bezeichnung still matches and the new Einheit begins with the saved one, so the search must
    // compare both columns whole to find nothing.
    exec(Format("UPDATE immobilien SET Einheit='WE 1a' WHERE ID=%u", id));
    // Taken after the renaming, because the old property has to keep this state and not the saved
    // one.
    const std::string bleibt = rechnung(id, 1);

    // The record starts with the key of the old property and must leave the load with that of the
    // inserted one.
    CImmobilie ziel = live(id);
    ASSERT_TRUE(angebot.LoadWithCopies(ziel, 1));
    ASSERT_NE(ziel.ID, id);
    EXPECT_EQ(value(Format("SELECT Einheit FROM immobilien WHERE ID=%u", ziel.ID)), "WE 1");
    // The buyer's data are replaced by the same values; the text row belongs to the old property.
    const std::string neu = rechnung(ziel.ID, 1);
    // Compares everything up to the last "\n#", which leaves out the buyer's text.
    EXPECT_EQ(neu.substr(0, neu.rfind("\n#")), gespeichert.substr(0, gespeichert.rfind("\n#")));
    EXPECT_EQ(anzahl("immoerwerbertext", Format("IDImmobilie=%u", ziel.ID)), 0) << "no text row is created";
    EXPECT_EQ(rechnung(id, 1), bleibt) << "the renamed property keeps its rows";
}

TEST_F(AngebotLadenDb, AnOfferWithoutRentsLeavesThePropertyWithoutRents)
{
    const unsigned id = objekt("Parkstraße", "WE 1", 1);
    // Removed before the save, so the offer has no rent copies at all.
    exec("DELETE FROM mieten");
    CImmobilienAngebot angebot;
    speichern(angebot, id, 1, "Ohne Mieten");
    // This later rent must disappear: an offer without copies of a kind means no rows, not that
    // the live rows are left as they are.
    exec(Format("INSERT INTO mieten (IDImmobilie, Jahr, Objekt) VALUES (%u, 2030, 900)", id));
    CImmobilie ziel = live(id);
    ASSERT_TRUE(angebot.LoadWithCopies(ziel, 1));
    EXPECT_EQ(anzahl("mieten", "1"), 0);
}

TEST_F(AngebotLadenDb, TaxDataSavedForOneBuyerLandOnTheBuyerTheyAreLoadedFor)
{
    const unsigned id = objekt("Parkstraße", "WE 1", 1);
    // Gives buyer B other values than A, so rows of B that survive the load are noticed.
    steuer(2, 3, 40000);
    // inhalt() leaves out IDAdr, so the rows of A can be compared with those written for B.
    const std::string vonA = inhalt("steuerdaten", "IDAdr=1") + inhalt("einkommen", "IDAdr=1");
    CImmobilienAngebot angebot;
    speichern(angebot, id, 1, "Für A");
    // Makes the live row of A differ from the offer; a load that also wrote to A would bring back
    // the 2 children.
    exec("UPDATE steuerdaten SET Kinder=0 WHERE IDAdr=1");
    const std::string aJetzt =
        kvtest::zeilenText([this](const std::string& s) { return value(s); }, "einkommen", "IDAdr=1") +
        kvtest::zeilenText([this](const std::string& s) { return value(s); }, "steuerdaten", "IDAdr=1");

    CImmobilie ziel = live(id);
    ASSERT_TRUE(angebot.LoadWithCopies(ziel, 2));
    EXPECT_EQ(inhalt("steuerdaten", "IDAdr=2") + inhalt("einkommen", "IDAdr=2"), vonA);
    // B had one tax row and two incomes before, so the same counts afterwards mean that nothing
    // was added beside them.
    EXPECT_EQ(anzahl("steuerdaten", "IDAdr=2"), 1) << "B's own rows were replaced";
    EXPECT_EQ(anzahl("einkommen", "IDAdr=2"), 2);
    EXPECT_EQ(
        kvtest::zeilenText([this](const std::string& s) { return value(s); }, "einkommen", "IDAdr=1") +
            kvtest::zeilenText([this](const std::string& s) { return value(s); }, "steuerdaten", "IDAdr=1"),
        aJetzt)
        << "A keeps what he has";
}

TEST_F(AngebotLadenDb, AFailedStepLeavesEveryLiveTableAndTheRecordAsBefore)
{
    struct Fall
    {
        const char* name;
        std::function<void()> stoeren; // makes the rent step fail
        // The number of message boxes one failed load may show; a failure reported at several
        // levels would exceed it.
        size_t meldungen;              // of the record layer
        bool trennen;                  // the connection is killed at the rent step
    };
    const unsigned id = objekt(kFeindlich, "WE 1", 1);
    CImmobilienAngebot angebot;
    speichern(angebot, id, 1, "Angebot");
    // These three changes make the live rows differ from the offer, so any step of the load that
    // is not undone shows up in alles().
    exec(Format("UPDATE immobilien SET KpGrund=1 WHERE ID=%u", id));
    exec("UPDATE steuerdaten SET Kinder=0");
    exec(Format("DELETE FROM mieten WHERE IDImmobilie=%u AND Jahr=2027", id));
    const Fall faelle[] = {
        {"a refused rent row",
         [this] {
             // SIGNAL refuses the INSERT with an error while the connection stays usable.
             exec("CREATE TRIGGER stoerung BEFORE INSERT ON mieten FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
                  "MESSAGE_TEXT='nein'");
         },
         1, false},
        // The rent row waits on the server, so the connection dies in the middle of the load.
        {"a connection lost at the rent step",
         [this] {
             // SLEEP returns 0 when it is not interrupted, so the year would stay the same. The
             // trigger only keeps the INSERT running for five seconds, long enough for the killer
             // to find it.
             exec("CREATE TRIGGER stoerung BEFORE INSERT ON mieten FOR EACH ROW SET NEW.Jahr=IF(SLEEP(5)=0, "
                  "NEW.Jahr, NEW.Jahr)");
         },
         1, true},
    };
    for (const Fall& f : faelle)
    {
        f.stoeren();
        // Taken after the trigger is in place and right before the load, as the state that must
        // come back.
        const std::string vorher = alles();
        CImmobilie ziel = live(id);
        ziel.KpGrund = 7;
        // Boxes from earlier steps would otherwise count towards this load.
        boxes.clear();
        // Starts as true, so the expected false can only come from the load itself.
        bool geladen = true;
        {
            // Ends with the block, so the killer is gone before the checks send their own
            // statements.
            std::unique_ptr<kvtest::ConnectionKiller> killer;
            // Only where the case asks for it: a killer watching a refused row could catch its
            // INSERT in flight and add a second message.
            if (f.trennen)
                killer = std::make_unique<kvtest::ConnectionKiller>(mysql_thread_id(connection()),
                                                                    "INFO LIKE 'INSERT%mieten%'");
            geladen = angebot.LoadWithCopies(ziel, 1);
        }
        EXPECT_FALSE(geladen) << f.name;
        EXPECT_EQ(boxes.size(), f.meldungen) << f.name;
        // MySQL commits an open transaction on DROP TRIGGER. Work that the load left pending would
        // become permanent here and make the next comparison fail. After the killed case the
        // statement also needs a working connection again.
        exec("DROP TRIGGER stoerung");
        EXPECT_EQ(alles(), vorher) << f.name;
        EXPECT_EQ(ziel.ID, id) << f.name;
        // The unsaved 7 must survive, so a failed load may leave neither the offer's 50000 nor the
        // table's 1 in the record.
        EXPECT_DOUBLE_EQ(ziel.KpGrund.value, 7) << f.name << ": the record is as before";
    }
    // Nothing is left blocked: the next load goes through.
    CImmobilie ziel = live(id);
    EXPECT_TRUE(angebot.LoadWithCopies(ziel, 1));
    // The rent year 2027 deleted above is back, which shows that the load wrote the offer's rows.
    EXPECT_EQ(anzahl("mieten", Format("IDImmobilie=%u", id)), 2);
}

TEST_F(AngebotLadenDb, AFailedSaveKeepsNothingAndTheOfferAsBefore)
{
    const unsigned id = objekt("Parkstraße", "WE 1", 1);
    CImmobilienAngebot angebot;
    // Makes the save fail when it writes the income copies; whatever it wrote before that has to
    // be undone.
    exec("CREATE TRIGGER stoerung BEFORE INSERT ON einkommenangebote FOR EACH ROW SIGNAL SQLSTATE '45000'");
    EXPECT_FALSE(angebot.SaveWithCopies(live(id), 1, "Neu"));
    // If the record kept the key of the undone row, the next save would try to update an offer
    // that does not exist.
    EXPECT_EQ(angebot.ID, 0u) << "a new offer stays new";
    EXPECT_EQ(anzahl("immobilienangebote", "1"), 0);
    // In the empty table the undone offer would have had key 1, and 999 supplies the pattern of
    // zeros.
    EXPECT_EQ(kopien(1), kopien(999));

    exec("DROP TRIGGER stoerung");
    // The same record is used again, so this also shows that the failed save left it usable.
    const unsigned idAngebot = speichern(angebot, id, 1, "Gespeichert");
    const std::string gespeichert =
        kvtest::zeilenText([this](const std::string& s) { return value(s); }, "immobilienangebote", "1");
    exec("CREATE TRIGGER stoerung BEFORE INSERT ON einkommenangebote FOR EACH ROW SIGNAL SQLSTATE '45000'");
    // Gives the second save a price that differs from the stored offer, so a partly updated row
    // would be seen.
    exec(Format("UPDATE immobilien SET KpGrund=1 WHERE ID=%u", id));
    EXPECT_FALSE(angebot.SaveWithCopies(live(id), 1, "Überschrieben"));
    EXPECT_EQ(angebot.ID, idAngebot);
    // The new name must not stay in memory either, or the record would no longer match its row.
    EXPECT_EQ(angebot.Angebotsbezeichnung, "Gespeichert");
    EXPECT_EQ(
        kvtest::zeilenText([this](const std::string& s) { return value(s); }, "immobilienangebote", "1"),
        gespeichert);
    exec("DROP TRIGGER stoerung");
}

TEST_F(AngebotLadenDb, BothRemovalsTakeTheOfferWithEveryCopy)
{
    struct Fall
    {
        const char* name;
        // Gets the key of the offer to remove; the clean-up case ignores it and has to find the
        // offer by its missing buyer.
        std::function<void(unsigned idAngebot)> entfernen;
    };
    const Fall faelle[] = {
        {"the clean-up after the buyer's address was deleted",
         [this](unsigned) {
             // Only the offer saved for buyer 2 loses its address, and its copies must go with it
             // although only offers are cleaned up by this call.
             exec("DELETE FROM adressen WHERE ID=2");
             EXPECT_EQ(CImmobilienAngebot().DeleteUnuseables(), 1);
         }},
        {"deleting the offer with its copies",
         [](unsigned idAngebot) { EXPECT_TRUE(CImmobilienAngebot::DeleteWithCopies(nullptr, idAngebot)); }},
    };
    const unsigned id = objekt("Parkstraße", "WE 1", 1);
    // With tax data and a text of its own, an offer for buyer 2 gets copies in the same tables and
    // numbers as one for buyer 1, which the ASSERT in the loop checks.
    steuer(2, 0, 1000);
    exec(Format("INSERT INTO immoerwerbertext (IDImmobilie, IDAdr, EkZusatztext) VALUES (%u, 2, 'B')", id));
    for (const Fall& f : faelle)
    {
        // Brings back the address that the clean-up case deleted in the round before; in the first
        // round the row exists and IGNORE skips it.
        exec("INSERT IGNORE INTO adressen (ID, FirmenName) VALUES (2, 'Käufer B')");
        // New records in each round create new offers, so what the first round kept does not mix
        // with the counts of the second.
        CImmobilienAngebot bleibt;
        const unsigned idBleibt = speichern(bleibt, id, 1, "A");
        const std::string kopienBleibt = kopien(idBleibt);
        CImmobilienAngebot weg;
        const unsigned idWeg = speichern(weg, id, 2, "B");
        ASSERT_EQ(kopien(idWeg), kopienBleibt) << f.name;
        f.entfernen(idWeg);
        EXPECT_EQ(anzahl("immobilienangebote", Format("ID=%u", idWeg)), 0) << f.name;
        // No offer has key 0, so this compares with zero copies in every table.
        EXPECT_EQ(kopien(idWeg), kopien(0)) << f.name;
        EXPECT_EQ(anzahl("immobilienangebote", Format("ID=%u", idBleibt)), 1) << f.name;
        EXPECT_EQ(kopien(idBleibt), kopienBleibt) << f.name;
    }
}

TEST_F(AngebotLadenDb, OffersOfAForeignAddressKeyGoToTheLocalAddress)
{
    struct Fall
    {
        const char* name; // as imported
        unsigned idAdr;   // afterwards
        const char* nachher;
    };
    // The key is ten characters, some of them two or four bytes long.
    const std::string key = "ÄÖÜ😀123456";
    // The first name holds the key twice, and both must be removed. The second has just nine of
    // its characters and stays; since the first four characters already take ten bytes, a key cut
    // by bytes would wrongly match it. The third is unrelated text that needs escaping.
    const Fall faelle[] = {
        {"ÄÖÜ😀123456Angebot ÄÖÜ😀123456", 2, "Angebot "},
        {"ÄÖÜ😀12345 fremd", 1, "ÄÖÜ😀12345 fremd"},
        {"O'Neil %s \\\"", 1, "O'Neil %s \\\""},
    };
    // All offers start with address 1, so a 2 afterwards comes from the call below.
    for (const Fall& f : faelle)
        exec(Format("INSERT INTO immobilienangebote (IDAdr, Angebotsbezeichnung) VALUES (1, '%s')",
                    literal(f.name).c_str()));
    // The key is passed with extra text behind it, of which only the first ten characters may
    // count; with the whole text no name would match.
    CImmobilienAngebot().SetIDAdrByIDForeignAdr(key + "überlang", 2);
    // Rows are looked up by the name expected afterwards, so a wrong name fails the check just as
    // a wrong address does.
    for (const Fall& f : faelle)
        EXPECT_EQ(value("SELECT IDAdr FROM immobilienangebote WHERE Angebotsbezeichnung='" +
                        literal(f.nachher) + "'"),
                  std::to_string(f.idAdr))
            << f.name;
}

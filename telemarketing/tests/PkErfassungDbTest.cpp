/*
 * Saves a captured prospect through PkSpeichern into the test database and compares the stored
 * rows, the history and the message boxes with what the form held. The fixture owns the records,
 * and the PkErfassung it builds refers to them, so a test fills or changes a record, saves, and
 * then reads the new IDs from the same record. Whether the company has a name decides how far a
 * save goes. The last case saves the same prospect twice, with a second connection changing its
 * rows in between.
 */
#include "core/Global.h"
#include "family/kvdata/windows/Vorgang.h"
#include "telemarketing/PkErfassung.h"
#include "telemarketing/tests/TelemarketingDb.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The records of the form, filled as a user types them.
class PkErfassungDb : public TelemarketingDbTest
{
  protected:
    void SetUp() override
    {
        TelemarketingDbTest::SetUp();
        // An ASSERT that fails in the base set-up leaves only that function, so the state has to
        // be asked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(vorgang.Exists(1), 1);
        ASSERT_EQ(CGlobal().Exists(1), 1);
        person.Anrede = "Herr";
        person.Vorname = "Max";
        person.Name = "Muster";
        privat.Ort = "Dresden";
    }
    // Bundles the fixture's records for one save. Changes made to person, privat or firma after
    // this call still reach PkSpeichern, which the test with two saves relies on. The logged-in
    // user is always Tina; a setter or agent of 0 means none was chosen.
    PkErfassung erfassung(int idTerminleger = 0, int idVermittler = 0)
    {
        return PkErfassung{.person = person,
                           .privat = privat,
                           .firma = firma,
                           .pk = pk,
                           .paz = paz,
                           .vorgang = vorgang,
                           .adressquelle = "Messe",
                           .idTerminleger = idTerminleger,
                           .idVermittler = idVermittler,
                           .idUser = tinaUser,
                           .userName = "Tina Terminleger"};
    }
    // The count comes back as text, so it is compared with "1" and not with 1.
    std::string count(const std::string& table) { return value("SELECT COUNT(*) FROM " + table); }

    CPerson person;
    CAdresse privat, firma;
    CPotentiellerKunde pk;
    CPAZ paz;
    CVorgang vorgang;
};
} // namespace

TEST_F(PkErfassungDb, ANewProspectWithCompanyIsLinkedToBothAddressesAndGoesToTheCapturingSetter)
{
    // The company name is what leads to MitFirma; the tests that leave it empty expect OhneFirma.
    firma.FirmenName = "Muster GmbH";
    PkErfassung e = erfassung(int(tina));
    ASSERT_EQ(PkSpeichern(e), PkSpeichernErgebnis::MitFirma) << g_strDatenbankFehler << (boxes.empty() ? "" : boxes[0]);
    // CONCAT gives NULL as soon as one part is NULL, so this one comparison also shows that all
    // five columns are filled. The setter is kept because Tina captures for herself.
    EXPECT_EQ(value("SELECT CONCAT(Adressquelle, '|', IDPerson, '|', IDAdrPrivat, '|', IDAdrFirma, '|', "
                    "IDTerminleger) FROM potentiellerkunde"),
              "Messe|" + std::to_string(person.ID) + "|" + std::to_string(privat.ID) + "|" +
                  std::to_string(firma.ID) + "|" + std::to_string(tina));
    // Sorting by ID pins the order of writing as well: the link to the private address first, then
    // the one to the company.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(IDAdr, ':', Adressart) ORDER BY ID) FROM personadresszuordnung"),
              std::to_string(privat.ID) + ":privat," + std::to_string(firma.ID) + ":geschäftlich");
    EXPECT_EQ(value("SELECT Suchbegriff FROM adressen WHERE ID=" + std::to_string(privat.ID)), "Muster Max");
    EXPECT_EQ(value("SELECT Suchbegriff FROM adressen WHERE ID=" + std::to_string(firma.ID)), "Muster GmbH");
    // Both capture entries come before both link entries, so the links are made after the two
    // addresses exist.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Titel ORDER BY ID) FROM vorgang"),
              "Erfasst,Erfasst,Person hinzugefügt,Person hinzugefügt");
    const std::vector<std::string> lines = history();
    // back() on an empty vector is undefined, so the test has to stop here when no history was
    // written.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "PK erfasst von Terminleger Tina Terminleger");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PkErfassungDb, WithoutCompanyTheSaveEndsAfterThePrivateAddress)
{
    // Captured for a setter who is not the logged-in user: the prospect stays in the pool.
    PkErfassung e = erfassung(int(otto));
    ASSERT_EQ(PkSpeichern(e), PkSpeichernErgebnis::OhneFirma);
    EXPECT_EQ(count("personen"), "1");
    EXPECT_EQ(count("adressen"), "1");
    EXPECT_EQ(count("personadresszuordnung"), "1");
    // Otto was passed as the setter, yet the row holds 0, as he is not the user who captures.
    EXPECT_EQ(value("SELECT CONCAT(IDAdrFirma, '|', IDTerminleger) FROM potentiellerkunde"), "0|0");
    EXPECT_EQ(count("vorgang"), "0");
    EXPECT_TRUE(history().empty());
}

TEST_F(PkErfassungDb, AFailedWriteKeepsNothing)
{
    // Longer than the column: the strict server refuses the business address, the last write
    // but the links; everything written before it goes back.
    firma.FirmenName = std::string(101, 'x');
    PkErfassung e = erfassung();
    EXPECT_EQ(PkSpeichern(e), PkSpeichernErgebnis::Fehler);
    // The return value alone does not show that the earlier writes were undone. The person, for
    // instance, was already written when the company address failed, and its table must be empty
    // again.
    for (const char* table : {"personen", "adressen", "potentiellerkunde", "personadresszuordnung", "vorgang",
                              "pkhistory"})
        EXPECT_EQ(count(table), "0") << table;
}

// Runs of blanks shrink to one and those at either end vanish: " Muster   Dr.  Max " becomes
// "Muster Dr. Max". An empty text stays empty.
TEST_F(PkErfassungDb, BlanksAreMadeSingle)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {{"Muster  Max", "Muster Max"}, {" Muster   Dr.  Max ", "Muster Dr. Max"}, {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(EinfacheLeerzeichen(c.text), c.expected) << "'" << c.text << "'";
}

// A prospect stored once and edited again while another desk works on its rows: only what this
// desk changed is written over what it read; a field the other desk changed meanwhile or a
// person it deleted gets nothing from here (told), and nothing is made anew.
TEST_F(PkErfassungDb, AnotherDesksWorkOnTheProspectSurvivesThisDesksStore)
{
    struct Case
    {
        const char* name;
        // Each statement must name both placeholders in this order, since both IDs are always
        // passed to Format. That is why the cases touching just the person still join the address.
        const char* andererPlatz; // the other desk's statement; %u the person, %u the private address
        const char* danach;       // Vorname|Email|Ort|Telefon afterwards ("" when the person is gone)
        const char* meldung;      // the start of the one message, or empty
    } cases[] = {
        {"other columns", "UPDATE personen P, adressen A SET P.Email='m@muster.de', A.Telefon='555' WHERE P.ID=%u AND A.ID=%u",
         "Moritz|m@muster.de|Leipzig|555", ""},
        {"same column", "UPDATE personen P, adressen A SET P.Vorname='Maximilian' WHERE P.ID=%u AND A.ID=%u",
         "Maximilian||Dresden|", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"deleted", "DELETE P FROM personen P, adressen A WHERE P.ID=%u AND A.ID=%u", "",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    // A session of its own plays the other desk, so its writes go past the records this desk holds
    // in memory.
    MYSQL* zweite = kvtest::connectTestServer(databaseName());
    ASSERT_NE(zweite, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The row counts checked below are absolute, so what the previous case stored has to go
        // first.
        for (const char* table : {"personen", "adressen", "potentiellerkunde", "personadresszuordnung"})
            exec(std::string("DELETE FROM ") + table);
        person.Blank();
        privat.Blank();
        firma.Blank();
        pk.Blank();
        person.Anrede = "Herr";
        person.Vorname = "Max";
        person.Name = "Muster";
        privat.Ort = "Dresden";
        // The same bundle serves both saves: the first inserts the rows, the second finds the
        // records already stored and updates them.
        PkErfassung e = erfassung();
        ASSERT_EQ(PkSpeichern(e), PkSpeichernErgebnis::OhneFirma);
        // What the first save may have reported must not count towards the single message expected
        // of the second.
        boxes.clear();
        // Runs between the two saves, so this desk's records now hold values older than the rows.
        ASSERT_EQ(mysql_query(zweite, Format(c.andererPlatz, person.ID, privat.ID).c_str()), 0)
            << mysql_error(zweite);

        // Two records change, so a refusal can be seen in both. In the case "same column" the
        // first name stays "Maximilian" and the town stays "Dresden": the conflict on the person
        // holds back the address too.
        person.Vorname = "Moritz";
        privat.Ort = "Leipzig";
        EXPECT_EQ(PkSpeichern(e), c.meldung[0] ? PkSpeichernErgebnis::Fehler : PkSpeichernErgebnis::OhneFirma);
        // CONCAT_WS skips NULL, which would shift the later fields, so the nullable ones become
        // empty texts. The outer IFNULL turns the missing row of a deleted person into "".
        EXPECT_EQ(value(Format("SELECT IFNULL((SELECT CONCAT_WS('|', P.Vorname, IFNULL(P.Email, ''), A.Ort, IFNULL(A.Telefon, '')) FROM "
                               "personen P, adressen A WHERE P.ID=%u AND A.ID=%u), '')",
                               person.ID, privat.ID)),
                  c.danach);
        // A deleted person must not come back through the second save, while its address and
        // prospect stay at one row each.
        EXPECT_EQ(count("personen"), c.danach[0] ? "1" : "0");
        EXPECT_EQ(count("adressen"), "1");
        EXPECT_EQ(count("potentiellerkunde"), "1");
        if (c.meldung[0])
        {
            ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
            // rfind from position 0 tests the beginning alone, as the rest of the message is left
            // open.
            EXPECT_EQ(boxes[0].rfind(c.meldung, 0), 0u) << boxes[0];
        }
        else
            EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    }
    mysql_close(zweite);
}

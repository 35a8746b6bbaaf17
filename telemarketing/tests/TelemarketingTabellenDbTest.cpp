/*
 * Tests what the telemarketing record classes read and write, each against real tables and mostly
 * by looking at the stored rows with plain SQL afterwards. The helpers insert prospects, persons,
 * companies and calls, and return the new IDs where a test needs them. Many person IDs are bare
 * numbers without a person row, which is enough where the tested method goes by the ID alone. Two
 * tests bring in a further connection: one plays another desk that changes a row between reading
 * and writing, the other lets writes through but fails look-ups.
 */
#include "telemarketing/tests/TelemarketingDb.h"

#include "core/tests/ZweiterArbeitsplatz.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
class TelemarketingTabellen : public TelemarketingDbTest
{
  protected:
    unsigned addKunde(unsigned idPerson, unsigned idTerminleger, CDatum lastContact, unsigned idAdrFirma = 0,
                      const std::string& quelle = "")
    {
        CPotentiellerKunde pk;
        pk.IDPerson = idPerson;
        pk.IDTerminleger = idTerminleger;
        pk.LastContact = lastContact;
        pk.IDAdrFirma = idAdrFirma;
        pk.Adressquelle = quelle;
        EXPECT_NE(pk.QuickInsert(false), 0u);
        return pk.ID;
    }
    unsigned addPerson(const std::string& name, const std::string& vorname)
    {
        CPerson p;
        p.Name = name;
        p.Vorname = vorname;
        EXPECT_NE(p.QuickInsert(false), 0u);
        return p.ID;
    }
    unsigned addFirma(const std::string& firma)
    {
        CAdresse a;
        a.FirmenName = firma;
        EXPECT_NE(a.QuickInsert(false), 0u);
        return a.ID;
    }
    // Serves setter calls and agent calls alike, since a CVMTermin can be passed as a CTLAnruf;
    // caller is then the agent's ID, though it goes into IDTerminleger. The date is a number like
    // 20260401 and the time one like 100000 for 10:00:00.
    void addCall(CTLAnruf& call, unsigned idPerson, unsigned caller, long wdvDatum, long wdvZeit,
                 const std::string& bemerkung)
    {
        // Clears the ID left by the previous insert, so that one object can be used for several
        // rows.
        call.ID = 0;
        call.IDPerson = idPerson;
        call.IDTerminleger = caller;
        call.WdvDatum = CDatum(wdvDatum);
        call.WdvZeit = CZeit(wdvZeit);
        call.Bemerkung = bemerkung;
        EXPECT_NE(call.QuickInsert(false), 0u);
    }
};

// With a lock of 90 days, a contact 91 days ago is free and one exactly 90 days ago is not.
// Persons 1, 2 and 5 count, person 4 is held by Tina, so the result is 3.
TEST_F(TelemarketingTabellen, CountFreeCountsUnheldUnlockedAndNeverContacted)
{
    addKunde(1, 0, CDatum());       // never contacted
    addKunde(2, 0, today(-91));     // lock over
    addKunde(3, 0, today(-90));     // still locked
    addKunde(4, tina, CDatum());    // held
    addKunde(5, 0, today(-200));    // long ago
    CPotentiellerKunde pk;
    EXPECT_EQ(pk.CountFree(90).Long(), 3);
}

// Each find method returns the ID of the first matching row in the query's order, or 0. The rows
// are laid out so that a wrongly escaped text hits an earlier row: as a pattern "50%" would stop
// at "500er Werk", and "a_b" at "axb Werke".
TEST_F(TelemarketingTabellen, FindTakesTheTypedTextAsALiteralPrefix)
{
    // Rows that a wildcard or a broken literal would match come first.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"500er Werk", "Axb"},  {"50% Rabatt GmbH", "Nuster"}, {"axb Werke", "Huber"},
        {"a_b Werke", "O'Neil"}, {"O'Brien Ltd", "%n Name"},   {"%n Systeme", "Zeta\\Back"},
        {"Zeta\\Back AG", "50%"}, {"Müller & Co 😀", "Müller"},
    };
    std::vector<unsigned> ids;
    for (const auto& [firma, name] : rows)
        ids.push_back(addKunde(addPerson(name, "Eva"), 0, CDatum(), addFirma(firma), firma + " Quelle"));
    const std::string query = "SELECT PK.* FROM potentiellerkunde PK LEFT JOIN adressen A ON A.ID=PK.IDAdrFirma "
                              "LEFT JOIN personen P ON P.ID=PK.IDPerson WHERE 1 ORDER BY PK.ID";
    struct Case
    {
        std::string typed;
        int firma, quelle, name; // index into ids, -1 for no match
    };
    // The three numbers differ where company and name sit in different rows: "O'" begins the
    // company of row 4 but the name of row 3. "X" finds nothing although "Axb" contains it,
    // because only the beginning counts.
    const std::vector<Case> cases = {
        {"Mü", 7, 7, 7},   {"X", -1, -1, -1}, {"O'", 4, 4, 3}, {"50%", 1, 1, 6},
        {"a_b", 3, 3, -1}, {"%n", 5, 5, 4},   {"Zeta\\", 6, 6, 5}, {"Müller & Co 😀", 7, 7, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        CPotentiellerKunde pk;
        // The index is looked up only when it is not negative; -1 stands for the returned ID 0.
        EXPECT_EQ(pk.FindFirmenName(c.typed, query), c.firma < 0 ? 0u : ids[size_t(c.firma)]);
        EXPECT_EQ(pk.FindAdressquelle(c.typed, query), c.quelle < 0 ? 0u : ids[size_t(c.quelle)]);
        EXPECT_EQ(pk.FindName(c.typed, query), c.name < 0 ? 0u : ids[size_t(c.name)]);
    }
    // The list's own "%%" are read once, as its query runs.
    CPotentiellerKunde pk;
    EXPECT_EQ(pk.FindName("Nu", "SELECT PK.*, DATE_FORMAT(PK.LastContact, '%%d') AS d FROM potentiellerkunde PK "
                                "LEFT JOIN personen P ON P.ID=PK.IDPerson WHERE 1 ORDER BY PK.ID"),
              ids[1]);
    // None of the searches, quotes and backslashes included, may have raised a message box.
    EXPECT_TRUE(boxes.empty());
}

// Person and setter together pick the row, and the object's own ID is not needed: each step uses a
// new object that knows just those two. Store returns the ID of the row it wrote, or 0 when no row
// remains.
TEST_F(TelemarketingTabellen, StoreKeepsOneAppointmentPerSetterAndPerson)
{
    CTLTermin termin;
    termin.IDPerson = 9;
    termin.IDTerminleger = tina;
    // No row and no date: nothing.
    EXPECT_EQ(termin.Store(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM tltermin"), "0");
    // No row, a date: inserted.
    termin.TerminDatum = CDatum(20260310L);
    // Times are numbers in the form hhmmss without leading zeros: 90000 is 09:00:00, and 153000
    // below reads back as 15:30:00.
    termin.TerminZeit = CZeit(90000L);
    const int first = termin.Store();
    EXPECT_NE(first, 0);
    // Another setter's appointment for the person is a row of its own, and stays.
    CTLTermin other;
    other.IDPerson = 9;
    other.IDTerminleger = otto;
    other.TerminDatum = CDatum(20260311L);
    const int ottos = other.Store();
    EXPECT_NE(ottos, first);
    // A row and a date: that row takes the new values.
    CTLTermin again;
    again.IDPerson = 9;
    again.IDTerminleger = tina;
    again.IDVermittler = vera;
    again.TerminDatum = CDatum(20260320L);
    again.TerminZeit = CZeit(153000L);
    again.TerminErgebnis = 1;
    EXPECT_EQ(again.Store(), first);
    EXPECT_EQ(value("SELECT COUNT(*) FROM tltermin WHERE IDTerminleger=" + std::to_string(tina)), "1");
    EXPECT_EQ(value("SELECT CONCAT(IDVermittler, ' ', TerminDatum, ' ', TerminZeit, ' ', TerminErgebnis) FROM "
                    "tltermin WHERE ID=" + std::to_string(first)),
              std::to_string(vera) + " 2026-03-20 15:30:00 1");
    // A row and no date: that row goes.
    CTLTermin clear;
    clear.IDPerson = 9;
    clear.IDTerminleger = tina;
    EXPECT_EQ(clear.Store(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM tltermin WHERE IDTerminleger=" + std::to_string(tina)), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM tltermin WHERE ID=" + std::to_string(ottos)), "1");
}

// The administration gives an appointment to an agent while another desk works on it: only the
// agent is written, over the appointment as read. Another desk's result stays; an agent it gave
// meanwhile, or an appointment it deleted, is told and nothing is written.
TEST_F(TelemarketingTabellen, GivingAnAppointmentToAnAgentKeepsAnotherDesksWork)
{
    struct Case
    {
        const char* name;
        std::function<void(CTLTermin&)> andererPlatz;
        const char* danach; // agent/result afterwards (V: Vera), "" when the row is gone
        const char* gemeldet;
    } const cases[] = {
        {"result stored",
         [](CTLTermin& t) {
             // An ASSERT in here ends the lambda, not the test; the comparison of the row
             // afterwards still runs.
             t.TerminErgebnis = 5;
             ASSERT_EQ(t.UpdateChanged(), 1);
         },
         "V/5", ""},
        {"agent given",
         [](CTLTermin& t) {
             t.IDVermittler = 77;
             ASSERT_EQ(t.UpdateChanged(), 1);
         },
         "77/1", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"deleted", [](CTLTermin& t) { ASSERT_EQ(t.QuickDelete(), 1); }, "",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // Inserted directly and not through Store, so each case gets a fresh row although person
        // and setter stay the same. Rows of earlier cases remain, which is why the check below
        // goes by ID.
        CTLTermin neu;
        neu.IDPerson = 9;
        neu.IDTerminleger = tina;
        neu.TerminDatum = CDatum(20260310L);
        neu.TerminErgebnis = 1;
        ASSERT_NE(neu.QuickInsert(false), 0u);

        // The order matters: this desk reads first, the other desk then reads and changes the row,
        // and only then is the agent set here on the outdated copy.
        CTLTermin hier;
        ASSERT_TRUE(hier.Seek(int(neu.ID)));
        CTLTermin dort;
        ASSERT_TRUE(zweiter.Lesen(dort, neu.ID));
        c.andererPlatz(dort);

        hier.SetVermittler(vera);
        std::string want = c.danach;
        // Vera's ID is known only at run time, so the V is replaced by it: with ID 1, "V/5"
        // becomes "1/5". "77/1" and the empty text are taken as they stand.
        if (want.rfind("V/", 0) == 0)
            want = std::to_string(vera) + want.substr(1);
        // MAX over no rows is NULL, which IFNULL turns into the empty text, so a deleted row still
        // yields a comparable value.
        EXPECT_EQ(
            value(
                "SELECT IFNULL(MAX(CONCAT(IDVermittler, '/', TerminErgebnis)), '') FROM tltermin WHERE ID=" +
                std::to_string(neu.ID)),
            want);
        kvtest::expectToldOnly(boxes, c.gemeldet);
    }
}

// A look-up that fails says nothing about the setter's row: storing must not add a second one.
TEST_F(TelemarketingTabellen, StoreAddsNoSecondAppointmentWhenItsLookUpFails)
{
    CTLTermin termin;
    termin.IDPerson = 9;
    termin.IDTerminleger = tina;
    termin.TerminDatum = CDatum(20260310L);
    ASSERT_NE(termin.Store(), 0);
    const std::string before = rowsOf("tltermin");
    // On this connection the look-up fails while an INSERT would get through, so a Store that took
    // the failure for "no row" would show up as a second row.
    CDatenbank writeOnly;
    OpenWriteOnly(writeOnly, {"tltermin"});
    // Fatal failures inside OpenWriteOnly return from that helper only and have to be caught here.
    ASSERT_FALSE(HasFatalFailure());
    SetDatabasePointer(&writeOnly, nullptr);
    CTLTermin again;
    again.IDPerson = 9;
    again.IDTerminleger = tina;
    again.TerminDatum = CDatum(20260320L);
    // EXPECT lets the test go on to the next line, which must run: writeOnly ends with this
    // function, and the global pointer would otherwise outlive it.
    EXPECT_EQ(again.Store(), 0);
    SetDatabasePointer(&m_db, nullptr);
    EXPECT_EQ(rowsOf("tltermin"), before);
}

// The setters' follow-ups are dated 1 April, 2 April and 1 March, in that order of insertion, so
// neither the first nor the last row inserted is the latest. Tina's of 2 April wins, but the done
// reminder already covers it. Only the agent's follow-up of 5 April adds a row, and a second run
// adds none.
TEST_F(TelemarketingTabellen, BuildRemindersAddsOnlyMissingRemindersFromTheLatestFollowUp)
{
    const unsigned person = 31;
    const unsigned kunde = addKunde(person, tina, CDatum());
    CTLAnruf tl;
    addCall(tl, person, otto, 20260401L, 100000L, "früher");
    addCall(tl, person, tina, 20260402L, 110000L, "zuletzt");
    addCall(tl, person, otto, 20260301L, 120000L, "alt");
    // An agent named like a user gets the reminder; the agent's name is unique among users.
    addUser("Vera Vermittler");
    CVMTermin vm;
    addCall(vm, person, vera, 20260405L, 80000L, "Vermittler ruft an");

    // A reminder of another user and a done reminder of the same follow-up.
    CReminder fremd;
    fremd.Add(ottoUser, 99, CDatum(20260101L), CZeit(90000L), "fremd");
    CReminder erledigt;
    // Set before Add, so that the row is stored as done; a done reminder must keep the same
    // follow-up from being added again.
    erledigt.Erledigt = 1;
    erledigt.Add(tinaUser, person, CDatum(20260402L), CZeit(110000L), "erledigt");

    CPotentiellerKunde pk;
    pk.BuildReminders();
    ASSERT_NE(pk.GetByPerson(person), 0u);
    EXPECT_EQ(pk.ID, kunde);
    EXPECT_EQ(pk.TLWdvDatum.Long(), 20260402L);
    EXPECT_EQ(pk.TLWdvZeit.Long(), 110000L);
    EXPECT_EQ(pk.VMWdvDatum.Long(), 20260405L);
    EXPECT_EQ(pk.VMWdvZeit.Long(), 80000L);
    // Joins all reminders into one text in ID order, so that a single comparison covers their
    // number, order and contents.
    const std::string rows = "SELECT GROUP_CONCAT(CONCAT(IDUser, '/', IDPerson, '/', Erledigt, '/', Datum, '/', "
                             "Zeit, '/', Text) ORDER BY ID SEPARATOR '|') FROM reminder";
    const std::string veraUser = value("SELECT ID FROM user WHERE Name='Vera Vermittler'");
    const std::string want = std::to_string(ottoUser) + "/99/0/2026-01-01/09:00:00/fremd|" +
                             std::to_string(tinaUser) + "/31/1/2026-04-02/11:00:00/erledigt|" + veraUser +
                             "/31/0/2026-04-05/08:00:00/Vermittler ruft an";
    EXPECT_EQ(value(rows), want);
    pk.BuildReminders();
    EXPECT_EQ(value(rows), want);

    // Two users of the agent's name: nobody is reminded.
    exec("DELETE FROM reminder");
    addUser("Vera Vermittler");
    // The DELETE removed the done reminder too, so this time Tina's follow-up of 2 April is
    // missing and gets its row.
    pk.BuildReminders();
    EXPECT_EQ(value("SELECT COUNT(*) FROM reminder WHERE IDUser=" + veraUser), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM reminder WHERE IDUser=" + std::to_string(tinaUser)), "1");
}

// The prospect starts without either address, while the person has a business address 501 and a
// private one 502. The other columns are filled with varied types, text with a comma and a
// fractional amount among them, to show that writing the addresses back leaves them alone.
TEST_F(TelemarketingTabellen, RepairAdressIDsFillsBothAddressesAndKeepsTheRest)
{
    CPerson person;
    person.Name = "Reparatur";
    ASSERT_NE(person.QuickInsert(false), 0u);
    CPAZ paz;
    paz.Add(person, 501, "geschäftlich", true);
    paz.Add(person, 502, "privat", true);
    CPotentiellerKunde pk;
    pk.IDPerson = person.ID;
    pk.Branche = "Handel";
    pk.Situation = "Mieter, zwei Kinder";
    pk.KI = 3;
    pk.IDTerminleger = tina;
    pk.BruttoEK = CMoney(85000.5);
    ASSERT_NE(pk.QuickInsert(false), 0u);
    // A complete row is left as it is.
    addKunde(4242, 0, CDatum(), 7);
    // The helper sets only the company address, so the private one is added by SQL. Person 4242
    // has no addresses linked through CPAZ; the values 7 and 8 must survive all the same.
    exec("UPDATE potentiellerkunde SET IDAdrPrivat=8 WHERE IDPerson=4242");

    CPotentiellerKunde repair;
    repair.RepairAdressIDs();
    // Read back into a new object, so the checks see the stored row and not what repair holds in
    // memory.
    CPotentiellerKunde after;
    ASSERT_NE(after.GetByPerson(person.ID), 0u);
    EXPECT_EQ(after.IDAdrFirma, 501u);
    EXPECT_EQ(after.IDAdrPrivat, 502u);
    EXPECT_EQ(after.Branche, "Handel");
    EXPECT_EQ(after.Situation, "Mieter, zwei Kinder");
    EXPECT_EQ(after.KI, 3);
    EXPECT_EQ(after.IDTerminleger, tina);
    EXPECT_DOUBLE_EQ(after.BruttoEK.value, 85000.5);
    EXPECT_EQ(value("SELECT CONCAT(IDAdrFirma, '/', IDAdrPrivat) FROM potentiellerkunde WHERE IDPerson=4242"),
              "7/8");
}

TEST_F(TelemarketingTabellen, SetterNamesAndInitials)
{
    CTerminleger tl;
    ASSERT_EQ(tl.GetByUser(tinaUser), tina);
    EXPECT_EQ(tl.GetName(), "Tina Terminleger");
    EXPECT_EQ(tl.GetInitialien(), "TT");
    // In UTF-8 "ö" takes two bytes, so cutting the name after one byte would leave half a
    // character. The initial is also expected in upper case.
    const unsigned oneWord = addSetter(addUser("ömer"));
    ASSERT_TRUE(tl.Seek(int(oneWord)));
    EXPECT_EQ(tl.GetName(), "ömer");
    EXPECT_EQ(tl.GetInitialien(), "Ö") << "the first character stays whole";
    // No user has the ID 4711: the setter can still be loaded, but its name is empty.
    const unsigned gone = addSetter(4711);
    ASSERT_TRUE(tl.Seek(int(gone)));
    EXPECT_EQ(tl.GetName(), "");
    EXPECT_EQ(tl.GetByUser(4712), 0u);
    // A search without a hit also clears the object; IDUser no longer holds the 4711 loaded just
    // before.
    EXPECT_EQ(tl.IDUser, 0u);
}

// Add takes a format and its arguments. Percent signs inside an argument must arrive as typed and
// not be formatted again, and a sentence of 250 characters is stored with its first 200.
TEST_F(TelemarketingTabellen, HistoryKeepsQuotesPercentsAndLongSentences)
{
    CPkHistory history;
    history.Add(5, "PK zugewiesen an Terminleger %s", "O'Neil \\ %n %s 😀");
    history.Add(5, "%s", std::string(250, 'x').c_str());
    EXPECT_EQ(value("SELECT Text FROM pkhistory ORDER BY ID LIMIT 1"),
              "PK zugewiesen an Terminleger O'Neil \\ %n %s 😀");
    // CHAR_LENGTH counts characters, not bytes.
    EXPECT_EQ(value("SELECT CHAR_LENGTH(Text) FROM pkhistory ORDER BY ID DESC LIMIT 1"), "200");
}
} // namespace

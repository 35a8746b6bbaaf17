/*
 * Checks how a prospect's row changes state, against a real database. The test puts a row there,
 * reads it into an object as a desk would, runs one operation and then compares the stored row and
 * the history lines, not the object alone. The first test walks a table of start and end states.
 * The others make the write fail or collide: a trigger refuses the update, or a second object
 * changes the row between reading and writing. The case loops clear the prospects before each
 * round, so a case does not depend on the one before it.
 */
#include "telemarketing/tests/TelemarketingDb.h"

#include "core/tests/ZweiterArbeitsplatz.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace
{
// 0 stands for today and negative numbers for the past, so the marker has to lie outside the
// usable day offsets.
constexpr int kNone = INT_MIN; // no date

// Stands in the case table for a row id; idOf turns it into the id the fixture holds, and Nobody
// into 0, the value for "no setter" or "no agent".
enum class Who
{
    Nobody,
    Tina,
    Otto,
    Vera
};

// One line of the state table: the start columns, the operation, the columns wanted afterwards and
// the history lines in the order written. The cases are brace-initialised by position, so the
// order of the fields is part of the table. A new field belongs at the end with a default, as
// `assigns` has, or the existing cases shift.
struct StateCase
{
    const char* name;
    // KI as the cases use it: 0 new, 1 no interest, 2 given back, 3 assigned, 4 done.
    int ki, vmStatus;
    Who setter, agent;
    int zugewiesen, lastContact; // days from today
    // Gets the record as it was read and Tina as the setter. The result is compared only where
    // `assigns` is set; the other cases may return anything.
    std::function<bool(CPotentiellerKunde&, CTerminleger& tina)> op;
    int wantKi, wantVmStatus;
    Who wantSetter, wantAgent;
    int wantZugewiesen, wantLastContact;
    // "$LC" stands for the start's LastContact as dd.mm.yyyy.
    std::vector<std::string> lines;
    bool assigns = false; // the operation's result tells whether it took the customer
};

class PotentiellerKundeStates : public TelemarketingDbTest
{
  protected:
    unsigned idOf(Who who) const
    {
        switch (who)
        {
        case Who::Tina:
            return tina;
        case Who::Otto:
            return otto;
        case Who::Vera:
            return vera;
        default:
            return 0;
        }
    }
    // Start and wanted dates both pass through here, so "no date" is the same empty CDatum on both
    // sides of a comparison.
    static CDatum dayOrNone(int offset) { return offset == kNone ? CDatum() : today(offset); }
    // The only prospect: person 77's, in the trade "Bau", read into `into` as a card reads it.
    void freshProspect(CPotentiellerKunde& into)
    {
        // GetByPerson below has to find the new row, not one left by an earlier case for the same
        // person.
        exec("DELETE FROM potentiellerkunde");
        CPotentiellerKunde start;
        start.IDPerson = 77;
        start.Branche = "Bau";
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_NE(start.QuickInsert(false), 0u);
        ASSERT_NE(into.GetByPerson(77), 0u);
    }
};

const std::string kTina = "Tina Terminleger";
const std::string kVera = "Vera Vermittler";

TEST_F(PotentiellerKundeStates, EachOperationChangesTheRowAndWritesItsSentences)
{
    // 90 is the lock in days after the last contact. The first two cases sit on its edge: a
    // contact 90 days ago still refuses the customer, one 91 days ago lets the assignment through.
    auto assign = [](CPotentiellerKunde& pk, CTerminleger& tl) { return pk.AssignToTerminleger(tl, 90); };
    auto back = [](CPotentiellerKunde& pk, CTerminleger&) {
        pk.ReturnFromTerminleger();
        return true;
    };
    const std::string zurueck = "PK zurück von Terminleger " + kTina;
    // A case without lines also wants its columns as they were at the start: an operation that
    // does not apply leaves both the row and the history alone.
    const std::vector<StateCase> cases = {
        {"locked on the boundary", 0, 0, Who::Nobody, Who::Nobody, kNone, -90, assign, 0, 0, Who::Nobody,
         Who::Nobody, kNone, -90, {}, true},
        {"one day past the lock", 2, 1, Who::Nobody, Who::Nobody, kNone, -91, assign, 3, 0, Who::Tina, Who::Nobody,
         kNone, -91, {"PK zugewiesen an Terminleger " + kTina}, true},
        {"never contacted", 0, 0, Who::Nobody, Who::Nobody, kNone, kNone, assign, 3, 0, Who::Tina, Who::Nobody,
         kNone, kNone, {"PK zugewiesen an Terminleger " + kTina}, true},
        {"held by another setter", 3, 0, Who::Otto, Who::Nobody, 0, kNone, assign, 3, 0, Who::Otto, Who::Nobody, 0,
         kNone, {}, true},
        {"done", 4, 0, Who::Nobody, Who::Nobody, kNone, kNone, assign, 4, 0, Who::Nobody, Who::Nobody, kNone, kNone,
         {}, true},
        {"return keeps no interest", 1, 0, Who::Tina, Who::Nobody, 0, -1, back, 1, 0, Who::Nobody, Who::Nobody,
         kNone, -1, {zurueck}},
        {"return keeps done", 4, 0, Who::Tina, Who::Nobody, 0, -1, back, 4, 0, Who::Nobody, Who::Nobody, kNone, -1,
         {zurueck}},
        {"return of new", 0, 0, Who::Tina, Who::Nobody, kNone, kNone, back, 2, 0, Who::Nobody, Who::Nobody, kNone,
         kNone, {zurueck}},
        {"return of given back", 2, 0, Who::Tina, Who::Nobody, kNone, kNone, back, 2, 0, Who::Nobody, Who::Nobody,
         kNone, kNone, {zurueck}},
        {"return of assigned", 3, 0, Who::Tina, Who::Nobody, 0, kNone, back, 2, 0, Who::Nobody, Who::Nobody, kNone,
         kNone, {zurueck}},
        {"done by the setter", 3, 0, Who::Tina, Who::Nobody, 0, kNone,
         [](CPotentiellerKunde& pk, CTerminleger&) {
             // false names the setter in the first sentence, true in the next case the agent. Both
             // set KI to 4 and LastContact to today, and both release the setter, which writes the
             // return line as the second sentence.
             pk.SetErledigt(false);
             return true;
         },
         4, 0, Who::Nobody, Who::Nobody, kNone, 0,
         {"PK von Terminleger " + kTina + " auf Status erledigt gesetzt", zurueck}},
        {"done by the agent", 3, 0, Who::Tina, Who::Vera, 0, kNone,
         [](CPotentiellerKunde& pk, CTerminleger&) {
             // Vera stays in the row as its agent; finishing the prospect takes away the setter
             // and the hand-out date, not the agent.
             pk.SetErledigt(true);
             return true;
         },
         4, 0, Who::Nobody, Who::Vera, kNone, 0,
         {"PK von Vermittler " + kVera + " auf Status erledigt gesetzt", zurueck}},
        {"no interest", 3, 0, Who::Tina, Who::Nobody, 0, kNone,
         [](CPotentiellerKunde& pk, CTerminleger&) {
             // The sentence names the setter, so his name is needed before he is released. KI ends
             // as 1 and not as 2, because a return keeps the states 1 and 4.
             pk.SetKeinInteresse();
             return true;
         },
         1, 0, Who::Nobody, Who::Nobody, kNone, 0, {"PK hat laut Terminleger " + kTina + " kein Interesse", zurueck}},
        {"hand-out", 3, 0, Who::Tina, Who::Nobody, kNone, kNone,
         [](CPotentiellerKunde& pk, CTerminleger& tl) {
             // An assignment enters the setter but leaves Zugewiesen empty; the hand-out is what
             // fills it with today.
             pk.IssueToTerminleger(tl);
             return true;
         },
         3, 0, Who::Tina, Who::Nobody, 0, kNone, {"PK ausgegeben an Terminleger " + kTina}},
        {"assigned by another desk after this one read it", 0, 0, Who::Nobody, Who::Nobody, kNone, kNone,
         [this](CPotentiellerKunde& pk, CTerminleger& tl) {
             // pk was read while nobody held the prospect, and `other` then gives the row to Otto.
             // The late assignment has to go by the row as it now stands. Going by its own copy,
             // it would replace Otto with Tina and write a second line.
             CPotentiellerKunde other;
             CTerminleger anders;
             EXPECT_TRUE(other.Seek(int(pk.ID)) && anders.Seek(int(otto)) && other.AssignToTerminleger(anders, 90));
             pk.AssignToTerminleger(tl, 90);
             return true;
         },
         3, 0, Who::Otto, Who::Nobody, kNone, kNone, {"PK zugewiesen an Terminleger Otto Anders"}},
        {"hand-out for a setter who does not hold it", 3, 0, Who::Otto, Who::Nobody, kNone, kNone,
         [](CPotentiellerKunde& pk, CTerminleger& tl) { return pk.IssueToTerminleger(tl); }, 3, 0, Who::Otto,
         Who::Nobody, kNone, kNone, {}},
        {"return with no setter", 2, 0, Who::Nobody, Who::Nobody, kNone, -1,
         [](CPotentiellerKunde& pk, CTerminleger&) { return pk.ReturnFromTerminleger(); }, 2, 0, Who::Nobody,
         Who::Nobody, kNone, -1, {}},
        {"back from no agent", 3, 0, Who::Tina, Who::Nobody, 0, kNone,
         [](CPotentiellerKunde& pk, CTerminleger&) { return pk.ReturnFromVermittler(1); }, 3, 0, Who::Tina,
         Who::Nobody, 0, kNone, {}},
        {"hand-out lifted", 3, 0, Who::Tina, Who::Nobody, -2, kNone,
         [](CPotentiellerKunde& pk, CTerminleger&) {
             // Takes back the hand-out date alone: Tina keeps the prospect and KI stays 3. The
             // next case has no date to take back and so writes no line.
             pk.UnassignTerminleger();
             return true;
         },
         3, 0, Who::Tina, Who::Nobody, kNone, kNone, {"Zuweisung an Terminleger " + kTina + " aufgehoben"}},
        {"hand-out lifted without one", 3, 0, Who::Tina, Who::Nobody, kNone, kNone,
         [](CPotentiellerKunde& pk, CTerminleger&) {
             pk.UnassignTerminleger();
             return true;
         },
         3, 0, Who::Tina, Who::Nobody, kNone, kNone, {}},
        {"lock lifted", 2, 0, Who::Nobody, Who::Nobody, kNone, -3,
         [](CPotentiellerKunde& pk, CTerminleger&) {
             // The lock counts from LastContact, so lifting it empties that date. The sentence is
             // then the place where the old day, here three days ago, can still be read.
             pk.ClearSperre();
             return true;
         },
         2, 0, Who::Nobody, Who::Nobody, kNone, kNone, {"Sperre aufgehoben, Letzter Kontakt war am $LC"}},
        {"done lifted", 4, 0, Who::Nobody, Who::Nobody, kNone, -5,
         [](CPotentiellerKunde& pk, CTerminleger&) {
             // KI goes from 4 to 2, but LastContact stays, unlike in the case before.
             pk.ClearErledigt();
             return true;
         },
         2, 0, Who::Nobody, Who::Nobody, kNone, -5, {"Status Erledigt aufgehoben, Letzter Kontakt war am $LC"}},
        {"done lifted outside done", 2, 0, Who::Nobody, Who::Nobody, kNone, -5,
         [](CPotentiellerKunde& pk, CTerminleger&) {
             pk.ClearErledigt();
             return true;
         },
         2, 0, Who::Nobody, Who::Nobody, kNone, -5, {}},
        {"appointment to the agent", 3, 1, Who::Tina, Who::Nobody, 0, kNone,
         [this](CPotentiellerKunde& pk, CTerminleger&) {
             // Dates are numbers of the form yyyymmdd and times hhmmss, so 20260305 and 143000
             // have to appear in the sentence as 05.03.2026 and 14:30.
             pk.TerminDatum = CDatum(20260305L);
             pk.TerminZeit = CZeit(143000L);
             // The line names the appointment the row holds.
             pk.QuickUpdate();
             // Handing the appointment over also sets VMStatus from 1 back to 0, while the setter
             // and his hand-out date stay.
             pk.IssueToVermittler(vera);
             return true;
         },
         3, 0, Who::Tina, Who::Vera, 0, kNone, {"Termin am 05.03.2026 um 14:30 ausgegeben an Vermittler " + kVera}},
        {"back from the agent", 3, 0, Who::Tina, Who::Vera, 0, kNone,
         [](CPotentiellerKunde& pk, CTerminleger&) {
             // VMStatus ends as 1, the value passed in, and the agent is cleared. The setter still
             // holds the prospect afterwards.
             pk.ReturnFromVermittler(1);
             return true;
         },
         3, 1, Who::Tina, Who::Nobody, 0, kNone, {"PK zurück von Vermittler " + kVera}},
        {"result without text", 3, 0, Who::Tina, Who::Vera, 0, kNone,
         [](CPotentiellerKunde& pk, CTerminleger&) {
             // The blanks count here. Three stand between "als" and "bewertet" for code 0 and two
             // for code 9 in the next case: the text put between the two fixed blanks is a single
             // blank for 0 and empty for 9.
             pk.SetTerminErgebnis(0);
             return true;
         },
         3, 0, Who::Tina, Who::Vera, 0, kNone, {"Termin als   bewertet von Vermittler " + kVera}},
        {"result outside the codes", 3, 0, Who::Tina, Who::Vera, 0, kNone,
         [](CPotentiellerKunde& pk, CTerminleger&) {
             pk.SetTerminErgebnis(9);
             return true;
         },
         3, 0, Who::Tina, Who::Vera, 0, kNone, {"Termin als  bewertet von Vermittler " + kVera}},
    };
    for (const StateCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM potentiellerkunde");
        exec("DELETE FROM pkhistory");
        CPotentiellerKunde start;
        start.IDPerson = 77;
        start.KI = c.ki;
        start.VMStatus = c.vmStatus;
        start.IDTerminleger = idOf(c.setter);
        start.IDVermittler = idOf(c.agent);
        start.Zugewiesen = dayOrNone(c.zugewiesen);
        start.LastContact = dayOrNone(c.lastContact);
        start.Branche = "Bau";
        ASSERT_NE(start.QuickInsert(false), 0u);

        CPotentiellerKunde pk;
        ASSERT_NE(pk.GetByPerson(77), 0u);
        CTerminleger tl;
        // Tina is the setter passed to all operations, so a case that starts with Otto shows what
        // happens when somebody else holds the prospect.
        ASSERT_EQ(tl.GetByUser(tinaUser), tina);
        const bool taken = c.op(pk, tl);
        if (c.assigns)
        {
            // An assignment that took the customer writes its sentence and a refused one does not,
            // so the wanted result follows from whether the case lists any lines.
            EXPECT_EQ(taken, !c.lines.empty());
        }

        // Read again into a new object, because pk could hold values that never reached the table.
        CPotentiellerKunde after;
        ASSERT_NE(after.GetByPerson(77), 0u);
        EXPECT_EQ(after.KI, c.wantKi);
        EXPECT_EQ(after.VMStatus, c.wantVmStatus);
        EXPECT_EQ(after.IDTerminleger, idOf(c.wantSetter));
        EXPECT_EQ(after.IDVermittler, idOf(c.wantAgent));
        EXPECT_EQ(after.Zugewiesen.Long(), dayOrNone(c.wantZugewiesen).Long());
        EXPECT_EQ(after.LastContact.Long(), dayOrNone(c.wantLastContact).Long());
        EXPECT_EQ(after.Branche, "Bau");
        // A copy, since the case is const. The placeholder is filled from `start` and not from
        // `after`, whose LastContact is already empty once the lock has been lifted.
        std::vector<std::string> want = c.lines;
        for (std::string& line : want)
            if (size_t at = line.find("$LC"); at != std::string::npos)
                line.replace(at, 3, dmy(start.LastContact));
        EXPECT_EQ(history(), want);
    }
    // Every line is signed by the logged-in user.
    EXPECT_EQ(value("SELECT COUNT(*) FROM pkhistory WHERE Username<>'Tina Terminleger'"), "0");
}
} // namespace

namespace
{
// A state change whose row the server refuses writes no history line claiming it, says so once
// and reports the failure to its caller.
TEST_F(PotentiellerKundeStates, ARefusedRowWriteLeavesNoHistoryLine)
{
    struct Case
    {
        const char* name;
        // Chosen so that the operation has something to write, for instance 4 for lifting "done".
        // An operation that finds nothing to change would not reach the refusing trigger.
        int ki;
        std::function<bool(CPotentiellerKunde&, CTerminleger&)> op;
    } const cases[] = {
        {"assign", 0,
         [](CPotentiellerKunde& pk, CTerminleger& tl) { return pk.AssignToTerminleger(tl, 90); }},
        {"hand-out", 3, [](CPotentiellerKunde& pk, CTerminleger& tl) { return pk.IssueToTerminleger(tl); }},
        // To another agent than the one the row holds: a hand-out that changes nothing writes nothing.
        {"to the agent", 3,
         [this](CPotentiellerKunde& pk, CTerminleger&) { return pk.IssueToVermittler(vera + 1); }},
        {"return", 3, [](CPotentiellerKunde& pk, CTerminleger&) { return pk.ReturnFromTerminleger(); }},
        {"no interest", 3, [](CPotentiellerKunde& pk, CTerminleger&) { return pk.SetKeinInteresse(); }},
        {"done", 3, [](CPotentiellerKunde& pk, CTerminleger&) { return pk.SetErledigt(false); }},
        {"hand-out lifted", 3,
         [](CPotentiellerKunde& pk, CTerminleger&) { return pk.UnassignTerminleger(); }},
        {"lock lifted", 2, [](CPotentiellerKunde& pk, CTerminleger&) { return pk.ClearSperre(); }},
        {"done lifted", 4, [](CPotentiellerKunde& pk, CTerminleger&) { return pk.ClearErledigt(); }},
        {"back from the agent", 3,
         [](CPotentiellerKunde& pk, CTerminleger&) { return pk.ReturnFromVermittler(1); }},
        {"result", 3, [](CPotentiellerKunde& pk, CTerminleger&) { return pk.SetTerminErgebnis(1); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // CREATE TRIGGER fails while one of the same name exists. The first round has none yet,
        // hence IF EXISTS.
        exec("DROP TRIGGER IF EXISTS kein_update");
        exec("DELETE FROM potentiellerkunde");
        exec("DELETE FROM pkhistory");
        CPotentiellerKunde start;
        start.IDPerson = 77;
        start.KI = c.ki;
        // A new prospect gets no setter and no last contact, so that neither another holder nor
        // the lock stops the assignment before its write. The other cases need a holder, an agent
        // and filled dates to have something to take away.
        start.IDTerminleger = c.ki == 0 ? 0 : tina;
        start.IDVermittler = vera;
        start.Zugewiesen = today(-2);
        start.LastContact = c.ki == 0 ? CDatum() : today(-200);
        ASSERT_NE(start.QuickInsert(false), 0u);
        const std::string before = rowsOf("potentiellerkunde");
        // Refuses updates of this one table; inserts into pkhistory still work. A missing history
        // line is therefore the operation's own doing and not a side effect of the trigger. It is
        // created after the insert and the dump in `before`, and its text has to turn up in the
        // message box.
        exec("CREATE TRIGGER kein_update BEFORE UPDATE ON potentiellerkunde FOR EACH ROW SIGNAL SQLSTATE '45000' "
             "SET MESSAGE_TEXT='gesperrt'");

        CPotentiellerKunde pk;
        ASSERT_NE(pk.GetByPerson(77), 0u);
        CTerminleger tl;
        ASSERT_EQ(tl.GetByUser(tinaUser), tina);
        // Emptied right before the operation, so the one box counted below comes from it.
        boxes.clear();
        EXPECT_FALSE(c.op(pk, tl));
        EXPECT_EQ(history(), std::vector<std::string>{});
        EXPECT_EQ(rowsOf("potentiellerkunde"), before);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("gesperrt"), std::string::npos) << boxes[0];
    }
}

// A card, the work list or the result dialog writes a record it read before another desk
// assigned and handed out the prospect: its own columns are written, the move stays.
TEST_F(PotentiellerKundeStates, AWriteOfARecordReadBeforeAnotherDesksMoveKeepsTheMove)
{
    struct Case
    {
        const char* name;
        std::function<void(CPotentiellerKunde&)> write;
        // An SQL expression, not just a column name, so one case can check two columns at once. A
        // comparison such as LastContact=CURDATE() yields 1 when it holds.
        const char* column; // what the write changed, as SQL
        const char* want;
    } const cases[] = {
        {"card saved",
         [](CPotentiellerKunde& pk) {
             pk.Branche = "Handel";
             EXPECT_TRUE(pk.UpdateKeepingPool());
         },
         "Branche", "Handel"},
        {"appointment from the work list",
         [](CPotentiellerKunde& pk) {
             pk.TerminDatum = CDatum(20270105L);
             // No separate update follows: this call has to store the appointment date set above
             // together with today's contact, and the query checks both.
             pk.SetLastContact();
         },
         "CONCAT(TerminDatum, '/', LastContact=CURDATE())", "2027-01-05/1"},
        {"result from the card", [](CPotentiellerKunde& pk) { EXPECT_TRUE(pk.SetTerminErgebnis(3)); },
         "TerminErgebnis", "3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // From here on `read` holds the prospect without a setter, a state that the move by
        // `other` makes out of date.
        CPotentiellerKunde read;
        freshProspect(read);

        CPotentiellerKunde other;
        CTerminleger anders;
        ASSERT_NE(other.GetByPerson(77), 0u);
        ASSERT_TRUE(anders.Seek(int(otto)));
        ASSERT_TRUE(other.AssignToTerminleger(anders, 90));
        // The assignment gives the row its setter and KI 3, the hand-out gives it Zugewiesen.
        // Writing back all columns of `read` would undo these three.
        ASSERT_TRUE(other.IssueToTerminleger(anders));

        c.write(read);
        EXPECT_EQ(value(std::string("SELECT ") + c.column + " FROM potentiellerkunde"), c.want);
        EXPECT_EQ(value("SELECT CONCAT(IDTerminleger, '/', KI, '/', Zugewiesen=CURDATE()) FROM potentiellerkunde"),
                  std::to_string(otto) + "/3/1");
        EXPECT_EQ(read.IDTerminleger, otto) << "the record holds the row as written";
    }
}

// Another desk stores a field of the prospect while a card holds it: the card's save writes only
// the fields the card changed, over what it read. Another desk's field stays; the same field
// changed meanwhile is told, not written, and the card holds the row as it now is.
TEST_F(PotentiellerKundeStates, ACardsSaveKeepsAnotherDesksFields)
{
    // The card read "Bau" and an empty Motiv. In the first case the other desk changes Motiv, so
    // both changes fit into the row. In the second it changes Branche to "Industrie", the column
    // the card wants to set to "Handel", and the save is refused.
    struct Case
    {
        const char* name;
        std::function<void(CPotentiellerKunde&)> andererPlatz;
        const char* danach; // Branche/Motiv afterwards
        bool gespeichert;
    } const cases[] = {
        {"other column", [](CPotentiellerKunde& pk) { pk.Motiv = "Rente"; }, "Handel/Rente", true},
        {"same column", [](CPotentiellerKunde& pk) { pk.Branche = "Industrie"; }, "Industrie/", false},
    };
    // Opened by name on this test's own database, so that both desks meet in the same row.
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        boxes.clear();
        CPotentiellerKunde karte;
        freshProspect(karte);
        CPotentiellerKunde dort;
        ASSERT_TRUE(zweiter.Lesen(dort, karte.ID));
        c.andererPlatz(dort);
        ASSERT_EQ(dort.UpdateChanged(), 1);

        karte.Branche = "Handel";
        EXPECT_EQ(karte.UpdateKeepingPool(), c.gespeichert);
        // CONCAT gives NULL as soon as one part is NULL, so an unset Motiv is turned into an empty
        // text first.
        EXPECT_EQ(value("SELECT CONCAT(Branche, '/', IFNULL(Motiv, '')) FROM potentiellerkunde"), c.danach);
        EXPECT_EQ(karte.Branche + "/" + karte.Motiv, c.danach) << "the card holds the row as it now is";
        kvtest::expectToldOnly(
            boxes, c.gespeichert ? "" : "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert");
    }
}
} // namespace

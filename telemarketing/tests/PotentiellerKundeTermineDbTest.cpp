/*
 * Checks what is read, copied and deleted around a prospect's appointments: which of them are
 * open, what goes along when a prospect is deleted, how appointment dates are carried over into
 * tltermin, and how calls, history and appointments are listed. The tests insert their own rows
 * and compare ids, texts or query results with them. Rows of another person or agent lie beside
 * the wanted ones in the listing tests, so a statement that lost its filter would be noticed, and
 * the order of insertion is chosen to tell sorting from chance.
 */
#include "family/kvdata/windows/Vorgang.h"
#include "telemarketing/tests/TelemarketingDb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
class PotentiellerKundeTermine : public TelemarketingDbTest
{
  protected:
    // Inserts a person and the prospect that belongs to it, and returns the prospect's id, not the
    // person's. A terminTage of 0 means no appointment at all, so one for today cannot be made
    // here. EXPECT is used because ASSERT does not compile in a function that returns a value.
    unsigned addKunde(const char* name, unsigned agent, int terminTage, int ergebnis)
    {
        CPerson p;
        p.Titel = "Dr.";
        p.Vorname = "Eva";
        p.Name = name;
        EXPECT_NE(p.QuickInsert(false), 0u);
        CPotentiellerKunde pk;
        pk.IDPerson = p.ID;
        pk.IDVermittler = agent;
        if (terminTage != 0)
            pk.TerminDatum = today(terminTage);
        pk.TerminErgebnis = ergebnis;
        EXPECT_NE(pk.QuickInsert(false), 0u);
        return pk.ID;
    }
    static long heute() { return today().Long(); }
    // Per row of the statement the named columns joined by "|", a NULL as empty.
    std::vector<std::string> zeilen(const std::string& sql, const std::vector<std::string>& spalten)
    {
        std::vector<std::string> result;
        EXPECT_EQ(mysql_query(connection(), sql.c_str()), 0) << sql;
        // Null after a failed statement. The EXPECT above has then reported the SQL, and the
        // caller gets an empty list.
        MYSQL_RES* res = mysql_store_result(connection());
        if (!res)
            return result;
        const unsigned anzahl = mysql_num_fields(res);
        MYSQL_FIELD* felder = mysql_fetch_fields(res);
        while (MYSQL_ROW row = mysql_fetch_row(res))
        {
            std::string zeile;
            for (size_t s = 0; s < spalten.size(); ++s)
            {
                const std::string& spalte = spalten[s];
                // The last column of the name: the computed ones follow the row's own.
                std::string wert = "?";
                // Runs on after a match, so a later column of the same name replaces the earlier
                // value. A name that is not in the result stays "?", which keeps it apart from a
                // NULL.
                for (unsigned i = 0; i < anzahl; ++i)
                    if (spalte == felder[i].name)
                        wert = row[i] ? row[i] : "";
                zeile += (s ? "|" : "") + wert;
            }
            result.push_back(zeile);
        }
        mysql_free_result(res);
        return result;
    }
};
} // namespace

TEST_F(PotentiellerKundeTermine, OpenAppointmentsArePastOnesWithoutResult)
{
    // With no prospect in the table, the question and the list both have to come back empty.
    EXPECT_FALSE(CPotentiellerKunde::HatOffeneTermine(int(vera), heute()));
    EXPECT_TRUE(CPotentiellerKunde::OffeneTermine(int(vera), heute()).empty());

    // The later appointment goes in first and gets the lower id. The list must still begin with
    // "Früh", three days ago, which shows that it is sorted by date.
    const unsigned spaet = addKunde("Spät", vera, -1, 0);
    const unsigned frueh = addKunde("Früh", vera, -3, 0);
    addKunde("Erledigt", vera, -2, 1);
    addKunde("Ohne", vera, 0, 0);        // no appointment
    addKunde("Morgen", vera, 1, 0);      // not yet due
    addKunde("Andere", vera + 1, -2, 0); // another agent's
    EXPECT_TRUE(CPotentiellerKunde::HatOffeneTermine(int(vera), heute()));
    const std::vector<CPotentiellerKunde::OffenerTermin> termine =
        CPotentiellerKunde::OffeneTermine(int(vera), heute());
    // ASSERT, because the lines below index both entries.
    ASSERT_EQ(termine.size(), 2u);
    EXPECT_EQ(termine[0].id, frueh);
    EXPECT_EQ(termine[0].termin, dmy(today(-3)));
    EXPECT_EQ(termine[0].person, "Dr. Eva Früh");
    EXPECT_EQ(termine[1].id, spaet);
    EXPECT_EQ(termine[1].ergebnis, 0);
}

TEST_F(PotentiellerKundeTermine, DeletingTakesThePrivateAddressAndThePersonsTraces)
{
    CVorgang vorgang;
    ASSERT_EQ(vorgang.Exists(1), 1);
    // Two prospects, each with private address, a person there, an activity, history,
    // appointment and reminder; the first one's traces go.
    unsigned ids[2] = {};
    unsigned adressen[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        CAdresse privat;
        privat.Ort = "Ort";
        ASSERT_NE(privat.QuickInsert(false), 0u);
        adressen[i] = privat.ID;
        CPerson p;
        p.Name = "Person" + std::to_string(i);
        // The person is tied to the private address, so the IDAdr left in personen tells further
        // down whose person survived.
        p.IDAdr = int(privat.ID);
        ASSERT_NE(p.QuickInsert(false), 0u);
        CPotentiellerKunde pk;
        pk.IDPerson = p.ID;
        pk.IDAdrPrivat = privat.ID;
        ASSERT_NE(pk.QuickInsert(false), 0u);
        ids[i] = pk.ID;
        // The traces hang on different keys: the activity on the address, the history, appointment
        // and reminder on the person. The deletion has to get from the prospect to both.
        ASSERT_NE(vorgang.InsertUserVorgang(privat.ID, "Erfasst"), 0u);
        pk.m_History.Add(int(p.ID), "PK erfasst");
        CTLTermin t;
        t.IDPerson = p.ID;
        t.IDTerminleger = tina;
        ASSERT_NE(t.QuickInsert(false), 0u);
        CReminder r;
        r.Add(tinaUser, p.ID, today(1), CZeit(), "anrufen");
    }
    // Takes the id of the prospect, from which the person and the address have to be found.
    CPotentiellerKunde::AbhaengigeDatenLoeschen(int(ids[0]));
    const std::string zweite = std::to_string(adressen[1]);
    // GROUP_CONCAT joins all ids of the table. Equal to the second address alone, it shows in one
    // comparison that the first is gone and the second is still there.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(ID) FROM adressen"), zweite);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(IDAdr) FROM personen"), zweite);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(IDAdr) FROM vorgang"), zweite);
    for (const char* table : {"pkhistory", "tltermin", "reminder"})
        EXPECT_EQ(value(std::string("SELECT COUNT(*) FROM ") + table), "1") << table;
    // The prospect's own row is the pool's to delete.
    EXPECT_EQ(value("SELECT COUNT(*) FROM potentiellerkunde"), "2");

    // A row that cannot be read deletes nothing.
    const std::string before = rowsOf("personen") + rowsOf("tltermin");
    CPotentiellerKunde::AbhaengigeDatenLoeschen(99999);
    EXPECT_EQ(rowsOf("personen") + rowsOf("tltermin"), before);
}

TEST_F(PotentiellerKundeTermine, CallsOfThePersonComeLatestFirst)
{
    struct Row
    {
        unsigned person;
        long datum;
        const char* bemerkung;
    };
    // Person 7's calls go in as the 1st, the 10th and the 5th of March, so neither the order of
    // insertion nor its reverse gives the wanted result.
    const Row rows[] = {{7, 20260301L, "alt"}, {7, 20260310L, "neu"}, {8, 20260320L, "fremd"}, {7, 20260305L, "mitte"}};
    for (const Row& r : rows)
    {
        CTLAnruf a;
        a.IDPerson = r.person;
        a.Datum = CDatum(r.datum);
        a.Bemerkung = r.bemerkung;
        ASSERT_NE(a.QuickInsert(false), 0u);
    }
    CTLAnruf anruf;
    std::vector<std::string> seen;
    // The object itself is the cursor: it holds the current call whenever the callback runs, so
    // the lambda reads from `anruf` and gets no argument.
    anruf.JeAnrufDerPerson(7, [&] { seen.push_back(anruf.Bemerkung); });
    EXPECT_EQ(seen, (std::vector<std::string>{"neu", "mitte", "alt"}));
    seen.clear();
    anruf.JeAnrufDerPerson(9, [&] { seen.push_back(anruf.Bemerkung); });
    EXPECT_TRUE(seen.empty());
}

TEST_F(PotentiellerKundeTermine, AppointmentsAreCopiedOncePerProspectWithAnAppointmentDate)
{
    const unsigned erledigt = addKunde("Erledigt", vera, -2, 1);
    const unsigned offen = addKunde("Offen", vera, 3, 0);
    addKunde("Ohne", vera, 0, 0);
    CPotentiellerKunde pk;
    std::vector<unsigned> ids;
    ASSERT_TRUE(pk.MitTerminDatum(ids));
    // Sorted here because the order of the ids is not part of what is checked. "Erledigt" was
    // inserted first and so has the lower id.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<unsigned>{erledigt, offen}));

    // A second run, as after an interrupted one, updates the copies instead of adding rows.
    for (int lauf = 0; lauf < 2; ++lauf)
        for (unsigned id : ids)
            EXPECT_TRUE(pk.TLTerminUebernehmen(id)) << lauf;
    // Added rows would show as four entries after two runs; two are wanted. The copy also carries
    // the result over, 1 for the finished appointment and 0 for the open one.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(K.ID, '/', T.TerminErgebnis) ORDER BY K.ID) FROM tltermin T "
                    "JOIN potentiellerkunde K ON K.IDPerson=T.IDPerson"),
              std::to_string(erledigt) + "/1," + std::to_string(offen) + "/0");
    // No prospect has this id, which has to be reported as a failure.
    EXPECT_FALSE(pk.TLTerminUebernehmen(offen + 100));
}

TEST_F(PotentiellerKundeTermine, ThePersonsCallsHistoryAndAppointmentsComeNewestFirstWithTheirTexts)
{
    struct Anruf
    {
        unsigned person;
        long datum, zeit;
        const char* typ;
        long wdvDatum, wdvZeit;
        const char* wdvTyp;
        const char* bemerkung;
    } anrufe[] = {
        {7, 0, 0, "", 0, 0, "", "ohne Datum"},
        {7, 20260301L, 101500L, "Telefon", 20260305L, 0, "", "erster"},
        {7, 20260310L, 0, "", 20260311L, 93000L, "Besuch", "zweiter"},
        {8, 20260320L, 120000L, "Telefon", 0, 0, "", "fremd"},
    };
    for (const Anruf& a : anrufe)
    {
        CTLAnruf anruf;
        anruf.IDPerson = a.person;
        // 0 in the table means no date, and the field is then left as constructed.
        if (a.datum)
            anruf.Datum = CDatum(a.datum);
        anruf.Zeit = CZeit(a.zeit);
        anruf.KontaktTyp = a.typ;
        if (a.wdvDatum)
            anruf.WdvDatum = CDatum(a.wdvDatum);
        anruf.WdvZeit = CZeit(a.wdvZeit);
        anruf.WdvTyp = a.wdvTyp;
        anruf.Bemerkung = a.bemerkung;
        ASSERT_NE(anruf.QuickInsert(false), 0u);
    }
    // Date, time and type are joined, and empty parts leave no blank behind: the call of 10 March
    // has time 0 and no type and gives just "10.03.2026", while its follow-up at 93000 gives
    // "11.03.2026 09:30 Besuch". The call without a date comes last.
    EXPECT_EQ(zeilen(CTLAnruf().RasterDerPersonSql(7), {"Anruf", "Wiedervorlage", "Bemerkung"}),
              (std::vector<std::string>{"10.03.2026|11.03.2026 09:30 Besuch|zweiter",
                                        "01.03.2026 10:15 Telefon|05.03.2026|erster", "||ohne Datum"}));

    CPkHistory history;
    history.Add(7, "eins");
    history.Add(8, "fremd");
    history.Add(7, "zwei");
    EXPECT_EQ(zeilen(history.ListeDerPersonSql(7), {"Text"}), (std::vector<std::string>{"zwei", "eins"}));

    const struct
    {
        unsigned person, setter, agent;
    } termine[] = {{7, tina, vera}, {8, tina, vera}, {7, otto, 0}};
    for (const auto& t : termine)
    {
        CTLTermin termin;
        termin.IDPerson = t.person;
        termin.IDTerminleger = t.setter;
        termin.IDVermittler = t.agent;
        // All three appointments have the same date, so "newest first" has to come from the order
        // of insertion. Otto's has agent 0, for whom there is no name; it must still be listed,
        // with VMName empty.
        termin.TerminDatum = today(1);
        ASSERT_NE(termin.QuickInsert(false), 0u);
    }
    EXPECT_EQ(zeilen(CTLTermin().ListeDerPersonSql(7), {"IDPerson", "VMName", "TLName"}),
              (std::vector<std::string>{"7||Otto Anders", "7|Vera Vermittler|Tina Terminleger"}));
}

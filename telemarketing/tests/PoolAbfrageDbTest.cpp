// The pool list's statement shows, for every combination of its check boxes and every order of
// its columns, the rows of the grouped statement: the same prospects or appointments, the same
// colours, names and counts of internal cancellations, in the same order; and the list can page it.
#include "family/kvdata/records/ListeQuery.h"
#include "telemarketing/tests/PoolGrouped.h"
#include "telemarketing/tests/TelemarketingDb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Used both for placing the contact dates and as the lock period of the query, so that fill() can
// put prospects exactly on either side of the border.
constexpr int kSperrtage = 90;

// Stores its data through the record classes, sets the states by plain SQL, and reads any
// statement back as lines of text, so that two statements can be compared row by row and in order.
class PoolAbfrage : public TelemarketingDbTest
{
  protected:
    // A prospect, its company and its person; the state columns are set afterwards.
    unsigned prospect(const char* name, const char* vorname, const char* firma, const char* quelle)
    {
        // Person and address are stored first because the prospect needs their IDs.
        CPerson person;
        person.Name = name;
        person.Vorname = vorname;
        // One first name carries a title, so the composed name is tested with it ("Dr. Eva Berg")
        // and without it, where the leading blank must be trimmed ("Anna Müller").
        person.Titel = std::string(vorname) == "Eva" ? "Dr." : "";
        EXPECT_NE(person.QuickInsert(false), 0u);
        CAdresse adresse;
        adresse.FirmenName = firma;
        EXPECT_NE(adresse.QuickInsert(false), 0u);
        CPotentiellerKunde pk;
        pk.IDPerson = person.ID;
        pk.IDAdrFirma = adresse.ID;
        pk.Adressquelle = quelle;
        EXPECT_NE(pk.QuickInsert(false), 0u);
        return pk.ID;
    }
    // Takes a list of SQL assignments such as "KI=5, gekauft=1" and writes it straight into the
    // row, so a state needs no moves leading up to it.
    void set(unsigned idPK, const std::string& columns)
    {
        exec("UPDATE potentiellerkunde SET " + columns + " WHERE ID=" + std::to_string(idPK));
    }
    void termin(unsigned idPK, unsigned setter, unsigned agent, int tageHer, int ergebnis)
    {
        CTLTermin t;
        // Appointments hang on the person and not on the prospect, so the person is looked up
        // first.
        t.IDPerson = unsigned(std::stoul(value("SELECT IDPerson FROM potentiellerkunde WHERE ID=" +
                                               std::to_string(idPK))));
        t.IDTerminleger = setter;
        t.IDVermittler = agent;
        t.TerminDatum = today(-tageHer);
        t.TerminErgebnis = ergebnis;
        EXPECT_NE(t.QuickInsert(false), 0u);
    }
    // Gives a quoted SQL date, counted backwards: date(10) lies ten days ago, date(-5) five days
    // ahead.
    static std::string date(int tageHer)
    {
        const CDatum d = today(-tageHer);
        return Format("'%04d-%02d-%02d'", d.year, d.month, d.day);
    }
    // The columns the list shows and colours by, row by row.
    std::vector<std::string> rows(const std::string& sql, const std::vector<std::string>& columns)
    {
        // Columns are picked by name in the order asked for, so the two statements may list theirs
        // differently or have more of them. A name the result lacks adds nothing to the line.
        std::vector<std::string> lines;
        EXPECT_EQ(mysql_query(connection(), sql.c_str()), 0) << mysql_error(connection()) << "\n" << sql;
        MYSQL_RES* res = mysql_store_result(connection());
        // A statement that failed has no result; the failure is already recorded above, and the
        // empty list keeps the caller going.
        if (!res)
            return lines;
        MYSQL_FIELD* fields = mysql_fetch_fields(res);
        const unsigned n = mysql_num_fields(res);
        while (MYSQL_ROW row = mysql_fetch_row(res))
        {
            std::string line;
            for (const std::string& column : columns)
                for (unsigned i = 0; i < n; ++i)
                    if (column == fields[i].name)
                    {
                        // NULL is written out so that it differs from an empty text.
                        line += (row[i] ? row[i] : "NULL") + std::string(" | ");
                        // Where a name occurs twice in the result, the first column counts.
                        break;
                    }
            lines.push_back(line);
        }
        mysql_free_result(res);
        return lines;
    }
    // Every state of the pool, ties of names, several appointments per person and persons
    // with appointments but no prospect.
    void fill()
    {
        // The first two share their name and differ in company and record, so an order by name
        // leaves the tie to the ID. neu gets no state below and stays without a contact date.
        // grenze, contacted 90 days ago, is still locked; vortag, at 91 days, is free again.
        const unsigned frei = prospect("Müller", "Anna", "Zeta AG", "Messe");
        const unsigned neu = prospect("Müller", "Anna", "Alpha AG", "Zeitung");
        const unsigned gesperrt = prospect("Berg", "Eva", "Beta AG", "Messe");
        const unsigned grenze = prospect("Abel", "Bernd", "", "Internet");
        const unsigned vortag = prospect("Abel", "Carl", "Gamma AG", "Messe");
        const unsigned zugewiesen = prospect("Zander", "Otto", "Delta AG", "");
        const unsigned erledigt = prospect("Kunz", "Paula", "Delta AG", "Zeitung");
        const unsigned fuenf = prospect("Ohm", "Ida", "Epsilon AG", "Messe");
        const unsigned kunde = prospect("Lang", "Eva", "Zeta AG", "Internet");
        const unsigned zurueck = prospect("Roth", "Rita", "Eta AG", "Messe");
        set(frei, "LastContact=" + date(200));
        set(gesperrt, "LastContact=" + date(10) + ", IDTerminleger=" + std::to_string(tina));
        set(grenze, "LastContact=" + date(kSperrtage));
        set(vortag, "LastContact=" + date(kSperrtage + 1));
        set(zugewiesen, "KI=3, IDTerminleger=" + std::to_string(otto) + ", LastContact=" + date(5));
        set(erledigt, "KI=4, IDTerminleger=" + std::to_string(tina) + ", IDVermittler=" + std::to_string(vera) +
                          ", VMWdvDatum=" + date(-5));
        set(fuenf, "KI=5, gekauft=1");
        set(kunde, "gekauft=1, LastContact=" + date(3) + ", IDVermittler=" + std::to_string(vera));
        set(zurueck, "VMStatus=1");
        // Results from 7 up count as internal cancellations, so these three appointments, 37, 38
        // and 31 days back, give frei a count of 2.
        for (int ergebnis : {7, 8, 1})
            termin(frei, tina, 0, 30 + ergebnis, ergebnis);
        termin(neu, otto, vera, 10, 7);
        termin(gesperrt, tina, vera, 10, 0);
        // At 100 days the appointment is past the lock period, so the prospect's follow-up date
        // decides: erledigt has one five days ahead and gets colour 2, kunde on the next line has
        // none and gets colour 4.
        termin(erledigt, tina, vera, 100, 2);
        termin(kunde, tina, vera, 100, 8);
        termin(zurueck, otto, 0, 3, 0);
        termin(vortag, otto, vera, 3, 0);
        // The same day twice: the later record first.
        termin(fuenf, tina, vera, 3, 1);
        // Without a prospect the joined columns are NULL, and NULL=0 does not hold, so the
        // appointment is coloured as if it had an agent. Being one day old, it gets colour 3.
        CPerson ohne;
        ohne.Name = "Ohne";
        ASSERT_NE(ohne.QuickInsert(false), 0u);
        CTLTermin t;
        t.IDPerson = ohne.ID;
        t.IDTerminleger = tina;
        t.TerminDatum = today(-1);
        ASSERT_NE(t.QuickInsert(false), 0u);
    }
};
} // namespace

TEST_F(PoolAbfrage, EveryFilterAndOrderShowsTheRowsOfTheGroupedStatement)
{
    fill();
    // None of these orders names the ID, so equal rows show whether both statements break ties
    // alike.
    const std::vector<std::string> orders = {"PK.Adressquelle, A.FirmenName, P.Name, P.Vorname",
                                             "P.Name, P.Vorname",
                                             "A.FirmenName, P.Name, P.Vorname",
                                             "TLName, P.Name, P.Vorname",
                                             "VMName, P.Name, P.Vorname",
                                             "Innenstorno DESC"};
    const std::vector<std::string> prospectColumns = {"ID",     "RowCol", "TitelVornameName", "Firma",
                                                      "TLName", "VMName", "Innenstorno",      "Adressquelle"};
    // The appointment statement computes no cancellation count. ID is the prospect's here and NULL
    // for a person who has none; IDTLTermin identifies the row.
    const std::vector<std::string> appointmentColumns = {"IDTLTermin", "ID",   "TTTerminergebnis", "RowCol",
                                                         "Termin",     "TitelVornameName",        "Firma",
                                                         "TLName",     "VMName"};
    // Counts the expected rows over all combinations, as two empty lists would compare equal too.
    int shown = 0;
    for (int modus : {0, 1})
        for (unsigned boxes = 0; boxes < 64; ++boxes)
            for (const std::string& order : modus == 0 ? orders : std::vector<std::string>{""})
            {
                // Each of the six bits of boxes stands for one check box: 5 is binary 101 and
                // shows the free and the assigned ones. Appointments have a fixed order, so that
                // mode runs once per combination with an empty one: 64 times 6 plus 64, 448
                // comparisons in all.
                PoolAuswahl a;
                a.modus = modus;
                a.freie = boxes & 1;
                a.gesperrte = boxes & 2;
                a.zugewiesene = boxes & 4;
                a.erledigte = boxes & 8;
                a.zurueck = boxes & 16;
                a.nurKunden = boxes & 32;
                a.sperrtage = kSperrtage;
                a.heute = today();
                a.order = order;
                const std::vector<std::string>& columns = modus == 0 ? prospectColumns : appointmentColumns;
                // The list shows the first screen of a pageable statement without the rest.
                EXPECT_TRUE(CListeQuery(PoolQuery(a)).IsPageable()) << "mode " << modus << ", order " << order;
                const std::vector<std::string> expected = rows(GroupedPoolQuery(a), columns);
                EXPECT_EQ(rows(PoolQuery(a), columns), expected)
                    << "mode " << modus << ", boxes " << boxes << ", order " << order;
                shown += int(expected.size());
            }
    EXPECT_GT(shown, 0);
}

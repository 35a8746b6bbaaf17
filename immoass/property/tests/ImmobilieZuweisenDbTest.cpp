// One group of a unit's values handed to the selected units of its project, or to one unit.
#include "ProjektFixture.h"
#include "PropertyFixture.h"
#include "core/tests/ZweiterArbeitsplatz.h"
#include "testsupport/ConnectionKiller.h"

#include <functional>
#include <set>
#include <vector>

namespace
{
// Hands a group of values from a source unit to the selected units of its company, or to one given
// unit, and checks which columns and child rows change. A table of groups pairs each call with the
// columns it may write, and several tests run through that table. Others let a second connection
// change, delete or move a target while the assignment waits for its row. Further tests make a
// statement or the connection fail. Returning true means that no failure occurred, even if nothing
// was written, and a failure must leave every target as it was.
class ZuweisenDb : public ProjektDb
{
  protected:
    // A source (selected itself), three selected targets, one unselected unit and a selected
    // unit of another company.
    void projekt()
    {
        // The second number is the company and the third the selection flag. The source is
        // selected as well, so an assignment to the selection has to leave it out or leave it
        // unchanged.
        quelle = einheit(1, 1, 1);
        for (int n = 0; n < 3; ++n)
            ziele.push_back(einheit(2, 1, 1));
        frei = einheit(2, 1, 0);
        fremd = einheit(2, 2, 1);
    }
    // The project made anew on empty tables; the source gets an expense row, a hint text, a loan,
    // its main picture's link and a rent of 2024, the target `ziel` (set here) a rent of 2024.
    void projektMitZeilen(bool eineEinheit, unsigned& ziel)
    {
        // Loans have interest and repayment rows of their own, so those tables are emptied along
        // with the loans.
        for (const char* t : {"immobilien", "mieten", "werbungskosten", "darlehen", "zinssatz", "tilgungssatz",
                              "immohinweistexte", "immobild"})
            exec(std::string("DELETE FROM ") + t);
        // projekt appends to the list, so targets of an earlier round would otherwise stay in it
        // with IDs that no longer exist.
        ziele.clear();
        projekt();
        // Has to be the same target the calling test passes to the group: the second one for a
        // copy to one unit, the first one for the selection.
        ziel = eineEinheit ? ziele[1] : ziele[0];
        werbungskosten(quelle, 2024, "Disagio", 1200);
        CImmoHinweisTexte h;
        h.IDImmobilie = quelle;
        h.IDTexte = 3;
        ASSERT_NE(h.QuickInsert(false), 0u);
        CDarlehen d;
        d.IDImmobilie = int(quelle);
        d.Brutto = 100000;
        ASSERT_NE(d.QuickInsert(false), 0u);
        // The link gets the picture ID that the source's own column holds. The main picture can
        // then be checked like the other groups, by comparing the target's column with the
        // source's.
        ASSERT_NE(CImmoBild().Add(quelle, 0, unsigned(std::stoul(zeile("immobilien", quelle).at("IDXPic")))), 0u);
        // Source and target share the year 2024, because garage rents are written only into years
        // the target already has.
        miete(quelle, 2024, 500, 40, 20);
        miete(ziel, 2024, 300, 1, 1);
    }
    CImmobilie laden(unsigned id)
    {
        CImmobilie i;
        // Uses a check that does not end the function, since a fatal one cannot be used where a
        // value is returned.
        EXPECT_EQ(i.Seek(int(id)), 1);
        return i;
    }
    // Another desk runs `sql` and holds it until `aktion` waits for a row of `tabelle`.
    void waehrendEinAndererSchreibt(const std::string& sql, const std::string& tabelle,
                                    const std::function<void()>& aktion)
    {
        kvtest::waehrendEinAndererSchreibt(databaseName(), connection(), sql, tabelle, aktion);
    }

    unsigned quelle = 0;
    std::vector<unsigned> ziele;
    unsigned frei = 0;
    unsigned fremd = 0;
};

// One way of handing values on. The columns listed are the ones expected to equal the source's
// afterwards, and a column outside the list has to keep its value.
struct Gruppe
{
    const char* name;
    std::function<bool(CImmobilie&, unsigned ziel)> aufruf; // ziel 0: the selection
    std::set<std::string> spalten;
};

// These lists are written out by hand. A column that is copied but not listed makes the test for
// the other columns fail, and so does one that is listed but no longer copied, so a change to a
// group must be made here too.
const std::set<std::string> kNebenkosten = {
    "BankgebBez", "GrunderwerbsteuerAuf", "KapitalbeschaffungProzent", "NotarProzent", "MaklerProzent",
    "MietgarantieText", "MietgarantieJahr", "MietgarantieMonate", "Mietpoolhinweis", "MietgaNichtFinanz",
    "MietgarantieMwSt", "Denkmalzuschuss", "DenkmalzuschussProQm", "GwStPrz", "KuecheMietzuschlag", "Kueche",
    "KuecheKP", "KuecheAfAabJahr", "KuecheAfAabMonat", "KuecheAfAJahre", "KuecheBezeichnung", "KuecheSupp",
    "MoebelMietzuschlag", "MoebelSupp", "Moebel", "MoebelKP", "MoebelZumObjektwert", "MoebelAfAabJahr",
    "MoebelAfAabMonat", "MoebelAfAJahre", "MoebelBezeichnung", "ZusatzKosten", "ZusatzKostenMtl",
    "ZusatzKostenMtlJahr", "ZusatzKostenMtlText", "ZusatzKostenText", "IF_EinmaligeEinzahlung", "Erhaltungsaufwand"};
const std::set<std::string> kBauzeitzinsen = {
    "BauzeitzinsenArt", "BauzeitzinsenFinanzieren", "BauzeitzinsenProzent", "BauzeitzinsenBetrag",
    "BauzeitzinsenProzent1", "BauzeitzinsenProzent2", "BauzeitzinsenProzent3", "BzFaelligkeit1", "BzFaelligkeit2",
    "BzFaelligkeit3", "BzFaelligkeit4", "BzFaelligkeit5", "BzFaelligkeit6", "BzFaelligkeit7", "BzAnteil1",
    "BzAnteil2", "BzAnteil3", "BzAnteil4", "BzAnteil5", "BzAnteil6", "BzAnteil7", "BzFaelligkeitAbKauf"};
const std::set<std::string> kKaufvertrag = {"Nutzflaeche", "Grundbuch",   "Blatt",    "Flur",
                                            "Flurstueck",  "NotarPerson", "Notariat", "Finanzierungszusage"};
const std::set<std::string> kGaragenbezeichnung = {"BezGarageSingular", "BezGaragePlural", "BezStellplatzSingular",
                                                   "BezStellplatzPlural"};
const std::set<std::string> kHinweise = {"ZinssatzNachFestschreibung", "Zusatzhinweis",
                                         "EigenkapitalSicherheiten",   "SchaetzBearbeitungskosten",
                                         "ZusatzhinweisDrucken",       "HaftungsausschlussUnterdruecken"};

// Takes the set by value, so the shared constant stays as it is for the other groups.
std::set<std::string> mit(std::set<std::string> a, const std::string& b)
{
    a.insert(b);
    return a;
}

// The names carry meaning: one containing Kopieren marks a call for a single unit, and the tests
// choose target and expectations by it. Expense rows and garage rents have no columns listed, as
// they live in tables of their own and leave the unit's row alone.
const Gruppe kGruppen[] = {
    {"Finanzierung", [](CImmobilie& q, unsigned) { return q.FinanzierungAnAuswahl(); }, {"FinanzText"}},
    {"Bauzeitzinsen", [](CImmobilie& q, unsigned) { return q.BauzeitzinsenAnAuswahl(); }, kBauzeitzinsen},
    {"BauzeitzinsenKopieren", [](CImmobilie& q, unsigned z) { return q.BauzeitzinsenKopieren(z); }, kBauzeitzinsen},
    {"Nebenkosten", [](CImmobilie& q, unsigned) { return q.NebenkostenAnAuswahl(); }, kNebenkosten},
    {"Kaufvertragsdaten", [](CImmobilie& q, unsigned) { return q.KaufvertragsdatenAnAuswahl(); }, kKaufvertrag},
    {"KaufvertragsdatenKopieren", [](CImmobilie& q, unsigned z) { return q.KaufvertragsdatenKopieren(z); },
     mit(kKaufvertrag, "Kaufvertragsdaten")},
    {"Kaufvertragsdatentext", [](CImmobilie& q, unsigned) { return q.KaufvertragsdatentextAnAuswahl(); },
     {"Kaufvertragsdaten"}},
    {"KaufvertragsdatentextKopieren", [](CImmobilie& q, unsigned z) { return q.KaufvertragsdatentextKopieren(z); },
     {"Kaufvertragsdaten"}},
    {"Miettext", [](CImmobilie& q, unsigned) { return q.MiettextAnAuswahl(); }, {"Miettext"}},
    {"Garagenbezeichnung", [](CImmobilie& q, unsigned) { return q.GaragenbezeichnungAnAuswahl(); },
     kGaragenbezeichnung},
    {"GaragenbezeichnungKopieren", [](CImmobilie& q, unsigned z) { return q.GaragenbezeichnungKopieren(z); },
     kGaragenbezeichnung},
    {"GaragenpreiseKopieren", [](CImmobilie& q, unsigned z) { return q.GaragenpreiseKopieren(z); },
     {"KpGarage", "KpStellplatz"}},
    {"Werbungskosten", [](CImmobilie& q, unsigned) { return q.WerbungskostenAnAuswahl(); }, {}},
    {"Garagenmieten", [](CImmobilie& q, unsigned) { return q.GaragenmietenAnAuswahl(); }, {}},
    {"Hinweise", [](CImmobilie& q, unsigned) { return q.HinweiseAnAuswahl(); }, kHinweise},
    {"HinweiseKopieren", [](CImmobilie& q, unsigned z) { return q.HinweiseKopieren(z); }, kHinweise},
    {"Einbauküche", [](CImmobilie& q, unsigned) { return q.AB_EinbaukTexteAnAuswahl(); },
     {"ABEinbaukuecheText1", "ABEinbaukuecheText2"}},
    {"KfW", [](CImmobilie& q, unsigned) { return q.KFWSachverstaendigerAnAuswahl(); }, {"IDKFWSachv"}},
    {"Termine", [](CImmobilie& q, unsigned) { return q.ObjektdatenDatumAnAuswahl(); },
     {"Notar", "Kauf", "Fertigstellung", "Bezug", "ZinsUndTilgung", "NutzenUndLasten"}},
    {"ObjektdatenKopieren", [](CImmobilie& q, unsigned z) { return q.ObjektdatenKopieren(z); },
     {"Strasse", "Plz", "Ort", "Kauf", "Fertigstellung", "Bezug", "ZinsUndTilgung", "NutzenUndLasten"}},
    {"Objektdaten2Kopieren", [](CImmobilie& q, unsigned z) { return q.Objektdaten2Kopieren(z); },
     {"Baujahr", "Verwaltung", "VerwaltungSE", "VerwaltungSO", "VerwaltungGA", "VerwaltungST", "TextVerwaltungSO",
      "Instandhaltung"}},
};
} // namespace

TEST_F(ZuweisenDb, EachGroupWritesItsColumnsAndLeavesEveryOtherColumnAlone)
{
    for (const Gruppe& g : kGruppen)
    {
        SCOPED_TRACE(g.name);
        // The units are made anew for each group, so a value written by one group cannot pass for
        // the work of the next.
        exec("DELETE FROM immobilien");
        ziele.clear();
        projekt();
        const bool einzeln = std::string(g.name).find("Kopieren") != std::string::npos;
        std::map<unsigned, std::map<std::string, std::string>> vorher;
        // Includes the unselected unit and the one of the other company, so writing too widely is
        // noticed as well as writing too little.
        for (unsigned id : {quelle, ziele[0], ziele[1], ziele[2], frei, fremd})
            vorher[id] = zeile("immobilien", id);

        CImmobilie q = laden(quelle);
        if (einzeln)
        {
            // The second target is used, while the first is selected too and must stay as it was:
            // a copy to one unit does not look at the selection.
            EXPECT_TRUE(g.aufruf(q, ziele[1]));
            EXPECT_TRUE(g.aufruf(q, quelle)) << "onto itself: nothing happens";
            // Refusal is the one case here that returns false. A unit that no longer exists gives
            // true, so callers cannot tell from true that something was written.
            EXPECT_FALSE(g.aufruf(q, fremd)) << "another company's unit is refused";
            EXPECT_TRUE(g.aufruf(q, 999999)) << "a unit that is gone is no failure";
        }
        else
            EXPECT_TRUE(g.aufruf(q, 0));

        const std::set<unsigned> geschrieben =
            einzeln ? std::set<unsigned>{ziele[1]} : std::set<unsigned>{ziele[0], ziele[1], ziele[2]};
        // Values from before the call serve as the expectation, so a call that altered its own
        // source would not go unnoticed.
        const auto quellWerte = vorher[quelle];
        for (auto& [id, alt] : vorher)
        {
            const auto neu = zeile("immobilien", id);
            for (const auto& [spalte, wert] : alt)
            {
                // A column is expected to change only if both hold: the unit was a target and the
                // column belongs to the group. In all other cases the old value is expected.
                const bool kopiert = geschrieben.count(id) && g.spalten.count(spalte);
                const std::string& erwartet = kopiert ? quellWerte.at(spalte) : wert;
                EXPECT_EQ(neu.at(spalte), erwartet) << "unit " << id << " column " << spalte;
            }
        }
    }
}

namespace
{
// Every group, and the main picture, whose source's picture is the source's own column value.
std::vector<Gruppe> mitTitelbild()
{
    std::vector<Gruppe> gruppen(std::begin(kGruppen), std::end(kGruppen));
    // Kept out of the main table because it needs a picture link at the source. Without one the
    // targets' picture column would become 0 instead of the source's value.
    gruppen.push_back({"Titelbild", [](CImmobilie& q, unsigned) { return q.BildAnAuswahl(0); }, {"IDXPic"}});
    return gruppen;
}

// A group copied to one given unit rather than to the selection.
bool eineEinheit(const Gruppe& g)
{
    return std::string(g.name).find("Kopieren") != std::string::npos;
}
} // namespace

// Another desk changes a column no group writes and holds the target's row until the assignment
// waits for it: the assignment then writes its own columns over that desk's work.
TEST_F(ZuweisenDb, AnotherDesksColumnOnATargetStays)
{
    for (const Gruppe& g : mitTitelbild())
    {
        SCOPED_TRACE(g.name);
        exec("DELETE FROM immobilien");
        exec("DELETE FROM immobild");
        ziele.clear();
        projekt();
        // Read before the link is added, because the link is built from the picture ID in this
        // row.
        const auto quellWerte = zeile("immobilien", quelle);
        ASSERT_NE(CImmoBild().Add(quelle, 0, unsigned(std::stoul(quellWerte.at("IDXPic")))), 0u);
        const unsigned ziel = eineEinheit(g) ? ziele[1] : ziele[0];
        CImmobilie q = laden(quelle);
        // Message boxes raised so far are dropped, so the check at the end speaks of this
        // assignment alone.
        boxes.clear();
        bool ok = false;
        // The order matters: the source is loaded first, then the other desk changes the target,
        // then the assignment gets the row. An assignment that wrote back a whole row read earlier
        // would undo the new name.
        waehrendEinAndererSchreibt("UPDATE immobilien SET Bezeichnung='Anderer Platz' WHERE ID=" +
                                       std::to_string(ziel),
                                   "immobilien", [&] { ok = g.aufruf(q, eineEinheit(g) ? ziel : 0); });
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(ok);
        const auto neu = zeile("immobilien", ziel);
        EXPECT_EQ(neu.at("Bezeichnung"), "Anderer Platz");
        for (const std::string& spalte : g.spalten)
            EXPECT_EQ(neu.at(spalte), quellWerte.at(spalte)) << spalte;
        kvtest::expectToldOnly(boxes, "");
    }
}

// Another desk deletes a target while an assignment waits for it: the target stays deleted and
// gets no rows of its own, nor are its leftover rent rows written; the other targets are assigned.
TEST_F(ZuweisenDb, ATargetAnotherDeskDeletedGetsNothing)
{
    // The rent table is missing here on purpose: the target has a rent row of its own, which
    // outlives the deleted unit and is compared separately.
    const char* kinder[] = {"werbungskosten", "immohinweistexte", "immobild", "darlehen"};
    for (const Gruppe& g : mitTitelbild())
    {
        SCOPED_TRACE(g.name);
        unsigned ziel = 0;
        // A fatal assertion inside the helper leaves only the helper, so the test has to ask for
        // it here to stop.
        ASSERT_NO_FATAL_FAILURE(projektMitZeilen(eineEinheit(g), ziel));
        const auto quellWerte = zeile("immobilien", quelle);
        const std::string mieteVorher =
            liste("SELECT * FROM mieten WHERE IDImmobilie=" + std::to_string(ziel));
        CImmobilie q = laden(quelle);
        boxes.clear();
        bool ok = false;
        // The target was there when the assignment started and is gone when its row becomes free.
        // Child rows inserted after that would belong to no unit.
        waehrendEinAndererSchreibt("DELETE FROM immobilien WHERE ID=" + std::to_string(ziel), "immobilien",
                                   [&] { ok = g.aufruf(q, eineEinheit(g) ? ziel : 0); });
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(ok);
        const std::string von = " WHERE IDImmobilie=" + std::to_string(ziel);
        EXPECT_EQ(value("SELECT COUNT(*) FROM immobilien WHERE ID=" + std::to_string(ziel)), "0");
        for (const char* t : kinder)
            EXPECT_EQ(value(std::string("SELECT COUNT(*) FROM ") + t + von), "0") << t;
        EXPECT_EQ(liste("SELECT * FROM mieten" + von), mieteVorher);
        // Only a selection has further targets. The second one must have been assigned, so one
        // lost unit does not end the work for the rest.
        if (!eineEinheit(g))
        {
            for (const std::string& spalte : g.spalten)
                EXPECT_EQ(zeile("immobilien", ziele[1]).at(spalte), quellWerte.at(spalte)) << spalte;
        }
        kvtest::expectToldOnly(boxes, "");
    }
}

// Another desk changes the flat's rent of a target's year: the garage rents go in beside it.
TEST_F(ZuweisenDb, AnotherDesksRentInATargetYearStays)
{
    projekt();
    miete(quelle, 2024, 500, 40, 20);
    miete(ziele[0], 2024, 300, 1, 1);
    // The rent row is addressed by its own ID, so the other desk locks exactly the row the
    // assignment is about to write.
    const std::string id = value("SELECT ID FROM mieten WHERE IDImmobilie=" + std::to_string(ziele[0]));
    CImmobilie q = laden(quelle);
    bool ok = false;
    waehrendEinAndererSchreibt("UPDATE mieten SET Objekt=333 WHERE ID=" + id, "mieten",
                               [&] { ok = q.GaragenmietenAnAuswahl(); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(ok);
    // 333 comes from the other desk, 40 and 20 from the source. Had the whole row been written
    // back, the flat's rent would be 300 again.
    EXPECT_EQ(liste("SELECT Objekt, ProGarage, ProStellplatz FROM mieten WHERE ID=" + id),
              "333.00|40.00|20.00");
    kvtest::expectToldOnly(boxes, "");
}

// The building-period interest stored again over the unit (the cost dialog cancelled) writes only
// those columns: another desk's work on the unit stays.
TEST_F(ZuweisenDb, BuildingPeriodInterestStoredAgainKeepsAnotherDesksWork)
{
    projekt();
    CImmobilie q = laden(quelle);
    // Changed in memory only. Saving has to bring this one amount into the table although the rest
    // of the loaded record is out of date by then.
    q.BauzeitzinsenBetrag = 4321;
    bool ok = false;
    waehrendEinAndererSchreibt("UPDATE immobilien SET Bezeichnung='Anderer Platz' WHERE ID=" +
                                   std::to_string(quelle),
                               "immobilien", [&] { ok = q.BauzeitzinsenSpeichern(); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(ok);
    EXPECT_EQ(
        liste("SELECT Bezeichnung, BauzeitzinsenBetrag FROM immobilien WHERE ID=" + std::to_string(quelle)),
        "Anderer Platz|4321.00");
    kvtest::expectToldOnly(boxes, "");
}

TEST_F(ZuweisenDb, ExpenseRowsAreReplacedByTheSourcesRowsForSelectedUnitsOnly)
{
    struct Fall
    {
        const char* name;
        std::function<bool(CImmobilie&)> aufruf;
    } const faelle[] = {{"Nebenkosten", [](CImmobilie& q) { return q.NebenkostenAnAuswahl(); }},
                        {"Werbungskosten", [](CImmobilie& q) { return q.WerbungskostenAnAuswahl(); }}};
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        exec("DELETE FROM immobilien");
        exec("DELETE FROM werbungskosten");
        ziele.clear();
        projekt();
        werbungskosten(quelle, 2024, "Disagio", 1200);
        werbungskosten(quelle, 2025, "Bereitstellung", 300.5);
        // One old row each for a target, the unselected unit and the other company's unit. Only
        // the target's may disappear.
        for (unsigned id : {ziele[0], frei, fremd})
            werbungskosten(id, 2020, "alt", 9);
        CImmobilie q = laden(quelle);
        EXPECT_TRUE(f.aufruf(q));
        const std::string bei = "SELECT Jahr, Bezeichnung, Betrag FROM werbungskosten WHERE IDImmobilie=";
        // The first target has lost its old row and the other two, which had none, have gained
        // both. The rows arrive in the source's order.
        for (unsigned id : ziele)
            EXPECT_EQ(liste(bei + std::to_string(id) + " ORDER BY ID"), "2024|Disagio|1200.00;2025|Bereitstellung|300.50");
        EXPECT_EQ(liste(bei + std::to_string(quelle) + " ORDER BY ID"), "2024|Disagio|1200.00;2025|Bereitstellung|300.50");
        for (unsigned id : {frei, fremd})
            EXPECT_EQ(liste(bei + std::to_string(id)), "2020|alt|9.00");
    }
}

TEST_F(ZuweisenDb, BlankKitchenAndFurnitureLabelsBecomeTheirNames)
{
    projekt();
    // One label is made of blanks and the other is empty. Both count as missing here, unlike a
    // label that is kept just because it is not empty.
    exec("UPDATE immobilien SET KuecheBezeichnung='   ', MoebelBezeichnung='' WHERE ID=" + std::to_string(quelle));
    CImmobilie q = laden(quelle);
    ASSERT_TRUE(q.NebenkostenAnAuswahl());
    for (unsigned id : ziele)
        EXPECT_EQ(liste("SELECT KuecheBezeichnung, MoebelBezeichnung FROM immobilien WHERE ID=" + std::to_string(id)),
                  "Küche|Möblierung");
    // The names are filled in for the targets alone. The source's own row keeps its blanks.
    EXPECT_EQ(liste("SELECT KuecheBezeichnung FROM immobilien WHERE ID=" + std::to_string(quelle)), "   ");
}

TEST_F(ZuweisenDb, GarageRentsGoOnlyIntoYearsTheTargetHas)
{
    projekt();
    miete(quelle, 2024, 500, 40, 20);
    miete(quelle, 2025, 510, 45, 25);
    miete(quelle, 2026, 520, 50, 30);
    // This target has 2024 and 2026 but not 2025, so the source's rents for 2025 have no row to go
    // to and none is created.
    miete(ziele[0], 2024, 300, 1, 1);
    miete(ziele[0], 2026, 320, 2, 2);
    miete(frei, 2024, 300, 1, 1);
    CImmobilie q = laden(quelle);
    ASSERT_TRUE(q.GaragenmietenAnAuswahl());
    EXPECT_EQ(liste("SELECT Jahr, Objekt, ProGarage, ProStellplatz FROM mieten WHERE IDImmobilie=" +
                    std::to_string(ziele[0]) + " ORDER BY Jahr"),
              "2024|300.00|40.00|20.00;2026|320.00|50.00|30.00");
    // A target without rent rows stays without them, as a row with garage rents alone would state
    // a flat rent of nothing.
    EXPECT_EQ(liste("SELECT COUNT(*) FROM mieten WHERE IDImmobilie=" + std::to_string(ziele[1])), "0");
    EXPECT_EQ(liste("SELECT ProGarage FROM mieten WHERE IDImmobilie=" + std::to_string(frei)), "1.00");
}

TEST_F(ZuweisenDb, MainPictureFromASourceWithoutOneRemovesTheLinks)
{
    projekt();
    for (unsigned id : {ziele[0], ziele[1], frei})
        ASSERT_NE(CImmoBild().Add(id, 0, 77), 0u);
    // A link of kind 5 beside the links of kind 0, to show that an assignment touches only the
    // kind it was called with.
    ASSERT_NE(CImmoBild().Add(ziele[2], 5, 78), 0u);
    CImmobilie q = laden(quelle);
    ASSERT_TRUE(q.BildAnAuswahl(0));
    // The selected units lose their links of kind 0. What remains is the unselected unit's link
    // and the one of the other kind.
    EXPECT_EQ(liste("SELECT IDImmobilie, Type, IDXPic FROM immobild ORDER BY ID"),
              std::to_string(frei) + "|0|77;" + std::to_string(ziele[2]) + "|5|78");
    for (unsigned id : ziele)
        EXPECT_EQ(value("SELECT IDXPic FROM immobilien WHERE ID=" + std::to_string(id)), "0");
    EXPECT_EQ(value("SELECT IDXPic FROM immobilien WHERE ID=" + std::to_string(frei)), "2001");

    // With a picture of the kind the targets are linked to it; kind 0 also sets the column.
    ASSERT_NE(CImmoBild().Add(quelle, 0, 91), 0u);
    ASSERT_NE(CImmoBild().Add(quelle, 5, 92), 0u);
    // The source is loaded again after its links have been added, so the second half does not
    // depend on what the first record holds.
    CImmobilie q2 = laden(quelle);
    ASSERT_TRUE(q2.BildAnAuswahl(0));
    // Kind 5 must not touch the picture column: it still holds 91 from the call before, not 92.
    ASSERT_TRUE(q2.BildAnAuswahl(5));
    for (unsigned id : ziele)
    {
        EXPECT_EQ(liste("SELECT Type, IDXPic FROM immobild WHERE IDImmobilie=" + std::to_string(id) + " ORDER BY Type"),
                  "0|91;5|92");
        EXPECT_EQ(value("SELECT IDXPic FROM immobilien WHERE ID=" + std::to_string(id)), "91");
    }
    EXPECT_EQ(liste("SELECT IDXPic FROM immobild WHERE IDImmobilie=" + std::to_string(fremd)), "");
}

TEST_F(ZuweisenDb, NotesCopyTheLinkedHintTextsOnlyForTheSelection)
{
    projekt();
    for (unsigned t : {4u, 9u})
    {
        CImmoHinweisTexte h;
        h.IDImmobilie = quelle;
        h.IDTexte = t;
        ASSERT_NE(h.QuickInsert(false), 0u);
    }
    // An older hint on a target, used to tell replacing from adding and from leaving alone.
    CImmoHinweisTexte alt;
    alt.IDImmobilie = ziele[0];
    alt.IDTexte = 2;
    ASSERT_NE(alt.QuickInsert(false), 0u);
    CImmobilie q = laden(quelle);
    // Copying to one unit writes the note columns but leaves the linked hint texts, so the old 2
    // is still there.
    ASSERT_TRUE(q.HinweiseKopieren(ziele[0]));
    EXPECT_EQ(liste("SELECT IDTexte FROM immohinweistexte WHERE IDImmobilie=" + std::to_string(ziele[0])), "2");
    // For the selection the links are replaced as a set: 2 disappears and 4 and 9 take its place,
    // in the source's order.
    ASSERT_TRUE(q.HinweiseAnAuswahl());
    for (unsigned id : ziele)
        EXPECT_EQ(liste("SELECT IDTexte FROM immohinweistexte WHERE IDImmobilie=" + std::to_string(id) + " ORDER BY ID"),
                  "4;9");
    EXPECT_EQ(liste("SELECT COUNT(*) FROM immohinweistexte WHERE IDImmobilie IN (" + std::to_string(frei) + "," +
                    std::to_string(fremd) + ")"),
              "0");
}

TEST_F(ZuweisenDb, BuildingPeriodInterestKeepsTheTargetsEquity)
{
    // Two units of 300000 without incidental costs; interest of a fixed amount, financed.
    auto einheitMitPreis = [](double betrag) {
        // The lambda gives both units the same price and dates, and sets transfer tax and notary
        // to 0. The interest amount is then the one figure that differs between them.
        CImmobilie i;
        proptest::clearInputs(i);
        i.IDCompany = 1;
        i.selected = 1;
        proptest::setDates(i, "10.01.2024", "01.06.2024", "01.07.2024");
        i.ZinsUndTilgung = 1;
        i.GrunderwerbsteuerAuf = 0;
        i.NotarProzent = 0;
        i.KpNeubau = 300000;
        i.BauzeitzinsenArt = 3;
        i.BauzeitzinsenFinanzieren = 1;
        i.BauzeitzinsenBetrag = betrag;
        return i.QuickInsert(false);
    };
    // The target starts without interest and the source with 9000, so the assignment raises the
    // target's costs by 9000.
    const unsigned ziel = einheitMitPreis(0);
    const unsigned q = einheitMitPreis(9000);
    CDarlehen d;
    d.IDImmobilie = int(ziel);
    d.Brutto = 250000;
    d.NominalProzent = 3;
    ASSERT_NE(d.QuickInsert(false), 0u);
    // The rows of expenses, rents and loans have to be loaded before the equity is asked for,
    // since it depends on the loans and Seek reads the unit itself.
    auto geladen = [this](unsigned id) {
        CImmobilie i = laden(id);
        i.SetWerbungskosten();
        i.SetMieteinnahmen();
        i.SetDarlehen();
        return i;
    };
    const double eigenkapital = geladen(ziel).Eigenkapital().value;
    // 300000 less the loan of 250000. This fixes the starting point, so that a wrong setup is not
    // taken for a fault of the assignment.
    ASSERT_NEAR(eigenkapital, 50000, 0.01);

    CImmobilie quelle = laden(q);
    ASSERT_TRUE(quelle.BauzeitzinsenAnAuswahl());
    CImmobilie nachher = geladen(ziel);
    EXPECT_EQ(nachher.BauzeitzinsenBetrag.value, 9000);
    // The costs grow by 9000 and the loan by the same 9000, from 250000 to 259000, so the equity
    // stays at 50000.
    EXPECT_NEAR(nachher.Eigenkapital().value, eigenkapital, 1);
    EXPECT_EQ(value("SELECT Brutto FROM darlehen WHERE IDImmobilie=" + std::to_string(ziel)), "259000.00")
        << "the main loan took up the interest";
}

TEST_F(ZuweisenDb, NothingSelectedChangesNothing)
{
    projekt();
    // The other company's unit keeps its selection, so a search that forgot the company would
    // still find something to write to.
    exec("UPDATE immobilien SET selected=0 WHERE IDCompany=1");
    werbungskosten(quelle, 2024, "Disagio", 1200);
    miete(quelle, 2024, 500, 40, 20);
    const std::string vorher = alleTabellen();
    CImmobilie q = laden(quelle);
    // An empty selection counts as success. The source has an expense and a rent, so there would
    // be something to hand on.
    EXPECT_TRUE(q.NebenkostenAnAuswahl());
    EXPECT_TRUE(q.WerbungskostenAnAuswahl());
    EXPECT_TRUE(q.HinweiseAnAuswahl());
    EXPECT_TRUE(q.BildAnAuswahl(0));
    EXPECT_TRUE(q.FinanzierungAnAuswahl());
    EXPECT_EQ(alleTabellen(), vorher);
}

TEST_F(ZuweisenDb, AFailedStatementLeavesEveryTargetAsItWas)
{
    struct Fall
    {
        const char* name;
        const char* tabelle;
        const char* ereignis;
        const char* spalte; // of the blocked target's key
        // Index of the blocked target. It is the second or third one, so earlier targets have been
        // dealt with when the statement fails and their changes have to be taken back.
        size_t ziel;
        std::function<bool(CImmobilie&)> aufruf;
    } const faelle[] = {
        {"the third target's expense rows", "werbungskosten", "BEFORE INSERT", "IDImmobilie", 2,
         [](CImmobilie& q) { return q.NebenkostenAnAuswahl(); }},
        {"the second target's row", "immobilien", "BEFORE UPDATE", "ID", 1,
         [](CImmobilie& q) { return q.BauzeitzinsenAnAuswahl(); }},
        {"the third target's rent row", "mieten", "BEFORE UPDATE", "IDImmobilie", 2,
         [](CImmobilie& q) { return q.GaragenmietenAnAuswahl(); }},
        {"the third target's picture", "immobild", "BEFORE INSERT", "IDImmobilie", 2,
         [](CImmobilie& q) { return q.BildAnAuswahl(0); }},
        {"the third target's hint texts", "immohinweistexte", "BEFORE INSERT", "IDImmobilie", 2,
         [](CImmobilie& q) { return q.HinweiseAnAuswahl(); }},
        {"the third target's loan", "darlehen", "BEFORE INSERT", "IDImmobilie", 2,
         [](CImmobilie& q) { return q.FinanzierungAnAuswahl(); }},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        for (const char* t : {"immobilien", "mieten", "werbungskosten", "darlehen", "zinssatz", "tilgungssatz",
                              "immohinweistexte", "immobild"})
            exec(std::string("DELETE FROM ") + t);
        ziele.clear();
        projekt();
        werbungskosten(quelle, 2024, "Disagio", 1200);
        for (unsigned id : {quelle, ziele[0], ziele[1], ziele[2]})
        {
            miete(id, 2024, 500, 40, 20);
            CImmoHinweisTexte h;
            h.IDImmobilie = id;
            h.IDTexte = 3;
            ASSERT_NE(h.QuickInsert(false), 0u);
            CDarlehen d;
            d.IDImmobilie = int(id);
            // The ID goes into the amount, so each unit's loan is different and a loan copied from
            // the source would be noticed in the comparison.
            d.Brutto = 100000 + id;
            ASSERT_NE(d.QuickInsert(false), 0u);
        }
        ASSERT_NE(CImmoBild().Add(quelle, 0, 91), 0u);
        // Sets the targets' garage rent apart from the source's 40, so that a rent written before
        // the failure shows up as a change.
        exec("UPDATE mieten SET ProGarage=1 WHERE IDImmobilie<>" + std::to_string(quelle));
        // The trigger condition names one target's key, so the same statement works for the others
        // and fails for this one.
        sperren(f.tabelle, f.ereignis, std::string("NEW.") + f.spalte + "=" + std::to_string(ziele[f.ziel]));
        const std::string vorher = alleTabellen();
        CImmobilie q = laden(quelle);
        EXPECT_FALSE(f.aufruf(q));
        EXPECT_EQ(alleTabellen(), vorher);
        // The trigger must go before the next round, which writes to the same tables.
        exec(std::string("DROP TRIGGER sperre_") + f.tabelle);
        // The connection works normally afterwards.
        EXPECT_TRUE(q.MiettextAnAuswahl());
    }
}

TEST_F(ZuweisenDb, ALostConnectionInTheMiddleLeavesNothingHalfWritten)
{
    projekt();
    werbungskosten(quelle, 2024, "Disagio", 1200);
    // The second target's expense row waits on the server, so the connection dies there.
    exec("CREATE TRIGGER langsam BEFORE INSERT ON werbungskosten FOR EACH ROW SET NEW.Bezeichnung="
         "IF(NEW.IDImmobilie=" +
         std::to_string(ziele[1]) + " AND SLEEP(5)=0, NEW.Bezeichnung, NEW.Bezeichnung)");
    // Taken after the trigger is in place and before the assignment, so the comparison at the end
    // covers everything the broken call might have left.
    const std::string vorher = alleTabellen();
    CImmobilie q = laden(quelle);
    boxes.clear();
    {
        // Watches the server for the waiting insert and ends this connection there. The first
        // target's rows have been written by then, but not committed. The braces end the watcher
        // before the connection is used again.
        kvtest::ConnectionKiller killer(mysql_thread_id(connection()), "INFO LIKE 'INSERT%werbungskosten%'");
        EXPECT_FALSE(q.NebenkostenAnAuswahl());
    }
    // The user is told exactly once, not once for each target still to come.
    EXPECT_EQ(boxes.size(), 1u);
    exec("DROP TRIGGER langsam");
    EXPECT_EQ(alleTabellen(), vorher);
}

// Another desk moves a selected target to another company while the assignment waits for it: that
// unit is no longer the project's and keeps its row and its rows of every kind; the others are
// assigned.
TEST_F(ZuweisenDb, ATargetMovedToAnotherCompanyMeanwhileGetsNothing)
{
    // Rents are included here, because the moved unit still exists and has to keep its rows in all
    // five tables.
    const char* kinder[] = {"werbungskosten", "immohinweistexte", "immobild", "darlehen", "mieten"};
    for (const Gruppe& g : mitTitelbild())
    {
        // Copies to one given unit are left out: this test is about a selection that changes while
        // it is being worked on.
        if (eineEinheit(g))
            continue;
        SCOPED_TRACE(g.name);
        unsigned ziel = 0;
        ASSERT_NO_FATAL_FAILURE(projektMitZeilen(false, ziel));
        // An old expense of the target's own. Replacing the rows would remove it, so it shows
        // whether the unit was really passed over.
        werbungskosten(ziel, 2020, "alt", 9);
        const auto quellWerte = zeile("immobilien", quelle);
        const std::string von = " WHERE IDImmobilie=" + std::to_string(ziel);
        std::map<std::string, std::string> kinderVorher;
        for (const char* t : kinder)
            kinderVorher[t] = liste(std::string("SELECT * FROM ") + t + von + " ORDER BY ID");
        auto zielVorher = zeile("immobilien", ziel);
        // The other desk's change is the single difference expected in the target's row, so it is
        // entered into the expectation beforehand.
        zielVorher["IDCompany"] = "2";
        CImmobilie q = laden(quelle);
        boxes.clear();
        bool ok = false;
        // The unit belonged to the selection when the assignment began. Company and existence
        // therefore have to be judged once its row is held, not from a list read earlier.
        waehrendEinAndererSchreibt("UPDATE immobilien SET IDCompany=2 WHERE ID=" + std::to_string(ziel),
                                   "immobilien", [&] { ok = g.aufruf(q, 0); });
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(ok);
        EXPECT_EQ(zeile("immobilien", ziel), zielVorher);
        for (const char* t : kinder)
            EXPECT_EQ(liste(std::string("SELECT * FROM ") + t + von + " ORDER BY ID"), kinderVorher[t]) << t;
        for (const std::string& spalte : g.spalten)
            EXPECT_EQ(zeile("immobilien", ziele[1]).at(spalte), quellWerte.at(spalte)) << spalte;
        kvtest::expectToldOnly(boxes, "");
    }
}

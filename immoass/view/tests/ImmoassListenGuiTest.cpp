// The three lists of the assistant's screen on a fixture database: what each shows, in which
// order, and what deleting a row takes along.
#include "core/tests/CoreDb.h"
#include "immoass/property/DarlehenAngebot.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/property/TilgungssatzAngebot.h"
#include "immoass/calc/VKosten.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/property/DepotEinzahlungAngebot.h"
#include "immoass/property/EinkommenAngebot.h"
#include "immoass/property/ImmoBild.h"
#include "immoass/property/ImmoErwerberText.h"
#include "immoass/property/ImmoErwerberTextAngebot.h"
#include "immoass/property/ImmoHinweisTexte.h"
#include "immoass/property/MietenAngebot.h"
#include "immoass/property/SteuerdatenAngebot.h"
#include "immoass/property/WerbungskostenAngebot.h"
#include "immoass/view/ListeErwerber.h"
#include "immoass/view/ListeImmobilien.h"
#include "immoass/view/ListeImmobilienAngebot.h"
#include "immoass/lists/ImmobilienSelectRes.h"
#include "lists/tests/ListTestHost.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Puts any of the three lists into the same dialog template and list control, so the tests differ
// only in the list type.
template <typename List> using CHost = listtest::CHost<List, IDD_IMMOBILIEN_SELECT, IDC_IMMOSEL_LISTE>;

// Creates the tables the lists read and the ones their deletions reach, and offers short ways to
// fill, count and delete. Rows are written by plain SQL with only the columns a test needs.
class ImmoassListen : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Held through the common base class so that one loop can check them all. A list's delete
        // also touches the dependent tables, so these must exist even where a test puts nothing
        // into them.
        std::vector<std::unique_ptr<CTabelle>> tables;
        tables.emplace_back(new CImmobilie);
        tables.emplace_back(new CReservierung);
        tables.emplace_back(new CDarlehen);
        tables.emplace_back(new CZinssatz);
        tables.emplace_back(new CTilgungssatz);
        tables.emplace_back(new CMietJahr);
        tables.emplace_back(new CWerbungskosten);
        tables.emplace_back(new CDepotEinzahlung);
        tables.emplace_back(new CImmoErwerberText);
        tables.emplace_back(new CImmoHinweisTexte);
        tables.emplace_back(new CImmoBild);
        tables.emplace_back(new CErwerber);
        tables.emplace_back(new CAdresse);
        tables.emplace_back(new CPerson);
        // From here on come the offers and the tables that hold the data copied with them.
        tables.emplace_back(new CImmobilienAngebot);
        tables.emplace_back(new CWerbungskostenAngebot);
        tables.emplace_back(new CMietenAngebot);
        tables.emplace_back(new CDarlehenAngebot);
        tables.emplace_back(new CZinssatzAngebot);
        tables.emplace_back(new CTilgungssatzAngebot);
        tables.emplace_back(new CDepotEinzahlungAngebot);
        tables.emplace_back(new CSteuerdatenAngebot);
        tables.emplace_back(new CEinkommenAngebot);
        tables.emplace_back(new CVKostenAngebot);
        tables.emplace_back(new CImmoErwerberTextAngebot);
        for (auto& t : tables)
            ASSERT_EQ(t->Exists(1), 1) << t->GetTableName();
        // Without strict mode MySQL fills columns that an INSERT leaves out with an implicit
        // default, which allows the short inserts below.
        exec("SET SESSION sql_mode=''");
    }
    // Stores a property and returns its ID. The price is given in two parts, land and new
    // building, because the list shows their sum.
    unsigned immobilie(const char* bezeichnung, const char* einheit, double grund = 0, double neubau = 0)
    {
        CImmobilie i;
        i.Bezeichnung = bezeichnung;
        i.Einheit = einheit;
        i.KpGrund = grund;
        i.KpNeubau = neubau;
        return i.QuickInsert();
    }
    // LAST_INSERT_ID belongs to the connection, so it must be asked right after the insert and
    // over the same connection.
    unsigned insert(const std::string& table, const std::string& columns, const std::string& values)
    {
        exec("INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")");
        return unsigned(std::stoul(value("SELECT LAST_INSERT_ID()")));
    }
    // The condition goes into WHERE as it stands; "1" counts the whole table.
    int count(const std::string& table, const std::string& condition)
    {
        return std::stoi(value("SELECT COUNT(*) FROM " + table + " WHERE " + condition));
    }
    // The server reckons the day, so the fixture's dates follow its CURDATE rather than the test
    // machine's clock. The percent signs of the date format arrive as an argument and are not read
    // as placeholders by Format.
    std::string datum(int tageAbHeute, const char* format = "%Y-%m-%d")
    {
        return value(Format("SELECT DATE_FORMAT(CURDATE() + INTERVAL %d DAY, '%s')", tageAbHeute, format));
    }
    // The tables of the data copied with an offer.
    static constexpr const char* copies[] = {"werbungskostenangebote",  "mietenangebote",
                                             "darlehenangebote",        "depoteinzahlungangebote",
                                             "steuerdatenangebote",     "einkommenangebote",
                                             "vkostenangebote",         "immoerwerbertextangebote"};
    // Marks the row with that id and deletes the marked rows, without the question.
    template <typename List> int loescheZeile(List& list, unsigned id)
    {
        // EXPECT and not ASSERT, because an ASSERT cannot return from a function with a result.
        // The returned number is compared by the callers: 1 for a deleted row, 0 for a refused
        // one.
        EXPECT_TRUE(list.SelectRowByID(id));
        return list.DeleteSelected(false);
    }
};
} // namespace

TEST_F(ImmoassListen, BuyersShowOnlyTheOwnersRowsByShareWithCompanyOrPersonName)
{
    // One buyer has a company name; the other two leave it empty, so their names have to come from
    // the personen table.
    const unsigned firma = insert("adressen", "FirmenName", "'Bau GmbH'");
    const unsigned person = insert("adressen", "FirmenName", "''");
    insert("personen", "IDAdr, Titel, Vorname, Name", std::to_string(person) + ", '', 'Eva', 'Ernst'");
    const unsigned doktor = insert("adressen", "FirmenName", "''");
    // The only buyer with a title, so the list must join three parts here, while an empty title
    // elsewhere must leave no leading blank.
    insert("personen", "IDAdr, Titel, Vorname, Name", std::to_string(doktor) + ", 'Dr.', 'Max', 'Kurz'");
    // The larger share is inserted first, so the expected order by ascending share cannot come
    // from the order of insertion.
    insert("erwerber", "IDOwner, IDAdr, Anteil", "7, " + std::to_string(firma) + ", 60");
    insert("erwerber", "IDOwner, IDAdr, Anteil", "7, " + std::to_string(person) + ", 40");
    insert("erwerber", "IDOwner, IDAdr, Anteil", "8, " + std::to_string(doktor) + ", 100");

    CHost<CListeErwerber> host;
    ASSERT_TRUE(host.CreateForRun(false));
    struct Case
    {
        unsigned owner;
        // Expected content as one string: "|" parts the cells and "/" the rows.
        const char* rows;
    } cases[] = {
        {7, "Eva Ernst|40,00 %/Bau GmbH|60,00 %"},
        {8, "Dr. Max Kurz|100,00 %"},
        {9, ""},
    };
    host.m_list.Init();
    EXPECT_EQ(listtest::titles(host.m_list), "Erwerber|Anteil");
    for (const Case& c : cases)
    {
        // The same list is loaded for one owner after the other. Owner 9 has no buyers and comes
        // last, so rows left over from owner 8 would show.
        host.m_list.m_Erwerber.SetOwnerID(c.owner);
        host.m_list.LoadData();
        EXPECT_EQ(listtest::rows(host.m_list), c.rows) << "owner " << c.owner;
    }
}

TEST_F(ImmoassListen, PropertiesShowPriceAndTheEndOfTheirLatestRunningReservation)
{
    // Four properties, one for each state of reservation: ended yesterday, ending today, ending in
    // ten days, and none. They are inserted out of order so that the sorting shows.
    const unsigned gestern = immobilie("Parkstraße", "WE 2", 10000, 90000.4);
    const unsigned heute = immobilie("Am Hang", "WE 1", 50000, 100000);
    const unsigned spaeter = immobilie("Parkstraße", "WE 1");
    const unsigned ohne = immobilie("Zeile", "WE 9");
    insert("reservierungen", "IDImmobilie, DatumBis", std::to_string(gestern) + ", '" + datum(-1) + "'");
    insert("reservierungen", "IDImmobilie, DatumBis", std::to_string(heute) + ", '" + datum(0) + "'");
    // A second, older reservation for the same property. It must neither add another row, five
    // instead of four, nor replace the later date.
    insert("reservierungen", "IDImmobilie, DatumBis", std::to_string(heute) + ", '" + datum(-30) + "'");
    insert("reservierungen", "IDImmobilie, DatumBis", std::to_string(spaeter) + ", '" + datum(10) + "'");
    (void)ohne;

    CHost<CListeImmobilien> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    EXPECT_EQ(listtest::titles(host.m_list), "Bezeichnung|Einheit|Kaufpreis|Reserviert bis");
    // The second round shows that loading again replaces the rows instead of adding to them.
    for (int load = 0; load < 2; ++load)
    {
        host.m_list.LoadData();
        ASSERT_EQ(host.m_list.GetCount(), 4) << "load " << load;
        EXPECT_EQ(listtest::column(host.m_list, 0), "Am Hang|Parkstraße|Parkstraße|Zeile");
        EXPECT_EQ(listtest::column(host.m_list, 1), "WE 1|WE 1|WE 2|WE 9");
        // Sorted by name and then by unit, "Parkstraße" with WE 2 stands at index 2 although it
        // was inserted first.
        EXPECT_EQ(host.m_list.GetRowID(2), gestern);
        EXPECT_EQ(host.m_list.GetCellText(0, 3), datum(0, "%d.%m.%Y")) << "a reservation ending today still runs";
        EXPECT_EQ(host.m_list.GetCellText(2, 3), "") << "one that ended yesterday shows no date";
        EXPECT_EQ(host.m_list.GetCellText(3, 3), "");
        // The reservation that ends in ten days; here it is enough that some date is shown.
        EXPECT_NE(host.m_list.GetCellText(1, 3), "");
    }
    // 50000 for the land plus 100000 for the building gives 150000. Searching for "150" leaves the
    // formatting of the amount open.
    EXPECT_NE(host.m_list.GetCellText(0, 2).find("150"), std::string::npos) << host.m_list.GetCellText(0, 2);
}

TEST_F(ImmoassListen, DeletingAPropertyTakesItsDependentRowsButNotItsPicturesNorOtherProperties)
{
    // Two properties get identical dependent rows, so a delete that reaches too far is noticed as
    // surely as one that leaves something behind.
    const unsigned weg = immobilie("Weg", "WE 1");
    const unsigned bleibt = immobilie("Bleibt", "WE 1");
    const char* const perProperty[] = {"immoerwerbertext", "immohinweistexte", "werbungskosten", "mieten",
                                       "depoteinzahlungen", "reservierungen",  "immobild"};
    for (unsigned id : {weg, bleibt})
    {
        for (const char* t : perProperty)
            insert(t, "IDImmobilie", std::to_string(id));
        for (int k = 0; k < 2; ++k)
        {
            // The stages refer to the loan and not to the property, so the delete has to find them
            // through the loans. Two loans for each property show that it does not stop at the
            // first.
            const unsigned darlehen = insert("darlehen", "IDImmobilie", std::to_string(id));
            insert("zinssatz", "IDDarlehen", std::to_string(darlehen));
            insert("tilgungssatz", "IDDarlehen", std::to_string(darlehen));
        }
    }
    const std::string weg_ = "IDImmobilie=" + std::to_string(weg);

    CHost<CListeImmobilien> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    host.m_list.LoadData();
    EXPECT_EQ(loescheZeile(host.m_list, weg), 1);
    EXPECT_EQ(count("immobilien", "ID=" + std::to_string(weg)), 0);
    // The picture row is the one exception: it stays, so its count is 1 where the other tables
    // give 0.
    for (const char* t : perProperty)
        EXPECT_EQ(count(t, weg_), std::string(t) == "immobild" ? 1 : 0) << t;
    EXPECT_EQ(count("darlehen", weg_), 0);
    // Two properties with two loans each and one stage per loan made four rows; half of them must
    // be left.
    EXPECT_EQ(count("zinssatz", "1"), 2) << "only the stages of the other property's loans stay";
    EXPECT_EQ(count("tilgungssatz", "1"), 2);
    // A count of 2 alone could also mean the wrong two. Both must still have their loan, so no
    // orphan is left.
    EXPECT_EQ(count("zinssatz", "IDDarlehen IN (SELECT ID FROM darlehen)"), 2);
    for (const char* t : perProperty)
        EXPECT_EQ(count(t, "IDImmobilie=" + std::to_string(bleibt)), 1) << t;
    EXPECT_EQ(count("darlehen", "IDImmobilie=" + std::to_string(bleibt)), 2);
    EXPECT_EQ(listtest::column(host.m_list, 0), "Bleibt");
}

TEST_F(ImmoassListen, OffersOfAnAddressByDateAndDeletingOneTakesAllItsCopies)
{
    // The later offer is stored first, so the expected order by date differs from the order of
    // insertion. The third offer belongs to another address and must not appear.
    const unsigned a = insert("immobilienangebote", "IDAdr, Datum, Angebotsbezeichnung", "5, '2026-03-02', 'Zweites'");
    const unsigned b = insert("immobilienangebote", "IDAdr, Datum, Angebotsbezeichnung", "5, '2026-01-10', 'Erstes'");
    insert("immobilienangebote", "IDAdr, Datum, Angebotsbezeichnung", "6, '2026-01-01', 'Fremdes'");
    for (unsigned angebot : {a, b})
    {
        for (const char* t : copies)
            insert(t, "IDAngebot", std::to_string(angebot));
        // The loop above does not keep the new IDs. Each offer has just one loan copy, so MAX(ID)
        // finds it.
        const unsigned darlehen = unsigned(std::stoul(
            value("SELECT MAX(ID) FROM darlehenangebote WHERE IDAngebot=" + std::to_string(angebot))));
        // The copied stages carry the offer's ID as well as the loan's, which lets the checks
        // below count them by offer.
        insert("zinssatzangebote", "IDDarlehen, IDAngebot", std::to_string(darlehen) + ", " + std::to_string(angebot));
        insert("tilgungssatzangebote", "IDDarlehen, IDAngebot",
               std::to_string(darlehen) + ", " + std::to_string(angebot));
    }

    CHost<CListeImmobilienAngebot> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    EXPECT_EQ(listtest::titles(host.m_list), "Erstellt|Angebotsbezeichnung");
    host.m_list.LoadData(5);
    EXPECT_EQ(listtest::rows(host.m_list), "10.01.2026|Erstes/02.03.2026|Zweites");
    // Address 0 has no offers and must also clear the two rows of the load before.
    host.m_list.LoadData(0);
    EXPECT_EQ(host.m_list.GetCount(), 0);

    // Loaded once more because a row can only be marked for deletion while it is listed.
    host.m_list.LoadData(5);
    EXPECT_EQ(loescheZeile(host.m_list, a), 1);
    EXPECT_EQ(listtest::rows(host.m_list), "10.01.2026|Erstes");
    for (const char* t : copies)
    {
        EXPECT_EQ(count(t, "IDAngebot=" + std::to_string(a)), 0) << t;
        EXPECT_EQ(count(t, "IDAngebot=" + std::to_string(b)), 1) << t;
    }
    // These two tables are not among the copies and are checked on their own.
    for (const char* t : {"zinssatzangebote", "tilgungssatzangebote"})
    {
        EXPECT_EQ(count(t, "IDAngebot=" + std::to_string(a)), 0) << t;
        EXPECT_EQ(count(t, "IDAngebot=" + std::to_string(b)), 1) << t;
    }
}

TEST_F(ImmoassListen, AnOfferWhoseCopyCannotBeDeletedStaysWithAllItsCopies)
{
    // An offer with one row in each copy table. The trigger below raises an error for a single one
    // of them, as a locked or failing table would.
    const unsigned angebot =
        insert("immobilienangebote", "IDAdr, Datum, Angebotsbezeichnung", "5, '2026-03-02', 'Bleibt'");
    for (const char* t : copies)
        insert(t, "IDAngebot", std::to_string(angebot));
    // One copy table in the middle refuses the delete.
    exec("CREATE TRIGGER kein_loeschen BEFORE DELETE ON steuerdatenangebote FOR EACH ROW "
         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'");

    CHost<CListeImmobilienAngebot> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    host.m_list.LoadData(5);
    // Other copies may already be gone when the refusal comes, so the delete has to be undone as a
    // whole and reports 0 deleted rows.
    EXPECT_EQ(loescheZeile(host.m_list, angebot), 0);
    // The user is told once, not once for every table.
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), "Die markierten Zeilen wurden nicht gelöscht."), 1);
    EXPECT_EQ(count("immobilienangebote", "ID=" + std::to_string(angebot)), 1);
    // Each copy is still there, including those in tables that would have allowed the delete.
    for (const char* t : copies)
        EXPECT_EQ(count(t, "IDAngebot=" + std::to_string(angebot)), 1) << t;
    EXPECT_EQ(listtest::rows(host.m_list), "02.03.2026|Bleibt");
    // Since nothing was deleted in the end, nothing may be left to undo; otherwise an undo could
    // bring back rows that still exist.
    EXPECT_FALSE(host.m_list.m_ImmobilienAngebot.HasUndoData());
}

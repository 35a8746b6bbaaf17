// The property record without a database: construction, lists, pools, loan sums and wording.
// Pool and copy tests also run under the address sanitizer, whose leak and double-free checks
// make sure every pooled object is deleted exactly once.
#include "PropertyFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>

using namespace proptest;

namespace
{
// Reads a column's value through its untyped member pointer, so the type letter must match the
// real type of the member. Amounts come out with the six decimals of std::to_string and dates as
// yyyymmdd numbers. An unknown type gives "?", which equals no expected value.
std::string text(const CFeld& f)
{
    switch (f.type)
    {
    case 'S':
        return *static_cast<std::string*>(f.member);
    case 'i':
        return std::to_string(*static_cast<int*>(f.member));
    case 'm':
        return std::to_string(static_cast<CMoney*>(f.member)->value);
    case 'D':
        return std::to_string(static_cast<CDatum*>(f.member)->Long());
    }
    return "?";
}
} // namespace

// Checks the column list and the defaults together. A new column changes the count, and one with a
// default other than zero or empty also needs an entry in the map below.
TEST(ImmobilieNeu, ColumnsAndDefaults)
{
    CImmobilie i;
    // Stops the test here if the count is wrong, because the next checks index fixed positions.
    ASSERT_EQ(i.m_Felder.size(), 196u);
    EXPECT_EQ(i.GetTableName(), "immobilien");
    EXPECT_EQ(i.m_Felder[0].name, "ID");
    EXPECT_EQ(i.m_Felder[1].name, "IDCompany");
    EXPECT_EQ(i.m_Felder[154].name, "GwStPrz");
    EXPECT_EQ(i.m_Felder[195].name, "Neubau6x6");

    // Columns whose default is not zero or empty. Amounts go through std::to_string so that they
    // have the same six decimals as text().
    const std::map<std::string, std::string> besondere = {
        {"Kauf", "20020501"},
        {"Fertigstellung", "20020501"},
        {"Bezug", "20020501"},
        {"GwStPrz", std::to_string(3.5)},
        {"NotarProzent", std::to_string(1.5)},
        {"KapitalbeschaffungProzent", std::to_string(50.0)},
        {"BauzeitzinsenProzent", std::to_string(3.0)},
        {"GrunderwerbsteuerAuf", "3"},
        {"ZinsUndTilgung", "1"},
        {"KuecheBezeichnung", "Küche"},
        {"MoebelBezeichnung", "Möblierung"},
        {"VKText", "LV des Kunden"},
    };
    // Exactly these columns must have an index set; every other column must have none.
    const std::set<std::string> schluessel = {"IDCompany",  "Bezeichnung",  "Einheit",    "IDXPic",
                                              "IDOriginal", "IDKVCAngebot", "IDOrigOrig", "IDKFWSachv"};
    // Amounts kept with six decimals instead of the usual two.
    const std::set<std::string> sechsStellen = {"NotarProzent", "MaklerProzent", "MietgarantieMonate",
                                                "DenkmalzuschussProQm"};
    std::set<std::string> namen;
    for (const CFeld& f : i.m_Felder)
    {
        // insert() reports false when the name is already in the set, which reveals a column
        // registered twice.
        EXPECT_TRUE(namen.insert(f.name).second) << "twice: " << f.name;
        auto it = besondere.find(f.name);
        // Without a special entry the type decides: empty text, 0.000000 for amounts, and 0 for
        // whole numbers as well as unset dates.
        std::string erwartet = it != besondere.end() ? it->second
                               : f.type == 'S'       ? ""
                               : f.type == 'm'       ? "0.000000"
                                                     : "0";
        EXPECT_EQ(text(f), erwartet) << f.name;
        EXPECT_EQ(f.index != 0, schluessel.count(f.name) == 1) << f.name;
        if (f.type == 'm')
        {
            // The cast is valid only for type 'm', so it stays inside the check of the type.
            EXPECT_EQ(static_cast<CMoney*>(f.member)->decimals, sechsStellen.count(f.name) ? 6 : 2) << f.name;
        }
    }
    EXPECT_EQ(i.SeitenzahlDrucken, 1);
    EXPECT_EQ(i.ErsteSeite, 1);
    EXPECT_EQ(i.noLine, 1);
    EXPECT_EQ(i.SteuerlicheBetrachtungTilgungsanteil, 1);
    EXPECT_EQ(i.Maklergebuehrbezeichnung, "Maklergebühr");
    EXPECT_EQ(i.Wertsteigerungsbezeichnung, "Wertsteigerung");
    EXPECT_EQ(i.RAPVersicherung, "FLV");
    EXPECT_EQ(i.countDarlehen(), 0);
    EXPECT_EQ(i.EHZDarlehenVorhanden(), 0);
    // A new record has every pool slot empty; objects are created only by the add methods.
    for (int n = 0; n < CImmobilie::kPoolGroesse; ++n)
    {
        EXPECT_EQ(i.GetErwerber(n), nullptr);
        EXPECT_EQ(i.WerbkostPool[size_t(n)], nullptr);
        EXPECT_EQ(i.GetCSpalte(n), nullptr);
    }
}

TEST(ImmobilieNeu, ChartTexts)
{
    CImmobilie i;
    EXPECT_EQ(i.Grafiken[1].Titel, "Zinsen & Tilgung");
    EXPECT_EQ(i.Grafiken[4].Titel, "Gesamtaufwand / Objektwert");
    EXPECT_NE(i.Grafiken[4].Text.find("\r\nDurch Wertsteigerungen / Werterhalt liegt der Objektwert"),
              std::string::npos);
    // The chart text is built from a pattern; no placeholder may be left once the record is
    // constructed.
    EXPECT_EQ(i.Grafiken[4].Text.find("%s"), std::string::npos);
    EXPECT_NE(i.Grafiken[1].Text.find("die \"Annuität\".\r\n"), std::string::npos);
}

// Report columns are found by their exact title, including upper and lower case. An unknown title
// or a null pointer gives a null result.
TEST(ImmobilieListen, ReportColumns)
{
    CImmobilie i;
    ASSERT_EQ(i.ITabellenSpalten.size(), 34u);
    EXPECT_EQ(i.GetITabellenSpalte("AfA Neubau"), &i.ITabellenSpalten[4]);
    EXPECT_EQ(i.GetITabellenSpalte("AfA neubau"), nullptr);
    EXPECT_EQ(i.GetITabellenSpalte(nullptr), nullptr);
    EXPECT_FALSE(i.GetITabellenSpalte("Aufwand p.m.")->Summieren);
    EXPECT_TRUE(i.GetITabellenSpalte("Zinsen")->Summieren);

    for (double w : {100.0, 200.0, 300.0})
    {
        // SetWert replaces the value and adds it to the sum only for columns that are summed.
        // After 100, 200 and 300, interest has the sum 600, while remaining debt has the sum 0 and
        // the last value 300.
        i.GetITabellenSpalte("Zinsen")->SetWert(w);
        i.GetITabellenSpalte("Restschuld")->SetWert(w);
    }
    EXPECT_EQ(i.GetITabellenSpalte("Zinsen")->Summe, 600);
    EXPECT_EQ(i.GetITabellenSpalte("Restschuld")->Summe, 0);
    EXPECT_EQ(i.GetITabellenSpalte("Restschuld")->Wert, 300);

    i.GetITabellenSpalte("Zinsen")->Text = "x";
    // Clears value, sum and text but keeps the Summieren flag, so the columns can be filled again
    // for another table.
    i.ClearITabellenSpalten();
    const CITabellenSpalte* z = i.GetITabellenSpalte("Zinsen");
    EXPECT_EQ(z->Wert, 0);
    EXPECT_EQ(z->Summe, 0);
    EXPECT_EQ(z->Text, "");
    EXPECT_TRUE(z->Summieren);
}

// The list names the fields that can be set by hand. Each name must belong to a column, except
// NKErhaltungsaufwand, which shows the member Erhaltungsaufwand.
TEST(ImmobilieListen, SettableFields)
{
    CImmobilie i;
    ASSERT_EQ(i.SetValueListe.size(), 95u);
    EXPECT_EQ(i.SetValueListe[0].Feldname, "Bezeichnung");
    EXPECT_EQ(i.SetValueListe[94].Bezeichnung, "Zuschuss aus Förderprogramm gebundener Mietwohnraum");
    EXPECT_EQ(i.SetValueListe[56].Feldname, "NKErhaltungsaufwand");
    int mitFlag = 0;
    for (const CSetValue& v : i.SetValueListe)
    {
        // Adds up the flags; a total of 1 together with the check on Zusatzhinweis means that this
        // entry alone has it.
        mitFlag += v.Flag;
        if (v.Feldname != "NKErhaltungsaufwand")
        {
            EXPECT_NE(i.GetFeld(v.Feldname), nullptr) << v.Feldname;
        }
    }
    EXPECT_EQ(mitFlag, 1);
    EXPECT_EQ(i.GetSetValueByFieldName("Zusatzhinweis").Flag, 1);
    EXPECT_EQ(i.GetSetValueByFieldName("KuecheBezeichnung").Bezeichnung, "Küche Bezeichnung ");
    EXPECT_EQ(i.GetSetValueByFieldName("IF_MonatlicheEinzahlungen").Bezeichnung,
              "Sparkonto monatliche  Einzahlungen");
    // An unknown name returns an entry with an empty field name instead of failing, so callers can
    // test for that.
    EXPECT_EQ(i.GetSetValueByFieldName("Gibtsnicht").Feldname, "");

    i.Strasse = "Lindenweg 4";
    i.AnzahlGarage = 2;
    i.KpGrund = 12345.5;
    i.Erhaltungsaufwand = 2500;
    struct Case
    {
        const char* feld;
        const char* wert;
    } cases[] = {{"Strasse", "Lindenweg 4"},
                 {"AnzahlGarage", "2"},
                 {"KpGrund", "12.345,50"},
                 {"Kauf", "01.05.2002"},
                 {"NKErhaltungsaufwand", "2.500,00"}};
    // Only the field name matters for GetString, so a temporary entry without a label is enough.
    // Values come back in German notation, such as 12.345,50 and 01.05.2002.
    for (const Case& c : cases)
        EXPECT_EQ((CSetValue{c.feld, "", 0}.GetString(&i)), c.wert) << c.feld;

    // Changes the order of the list, so it must follow the checks by position above.
    i.SortSetValuesByName();
    // strcmp compares bytes, so capitals sort before small letters and umlauts after both. Equal
    // names may stand next to each other.
    for (size_t n = 1; n < i.SetValueListe.size(); ++n)
        EXPECT_LE(std::strcmp(i.SetValueListe[n - 1].GetName().c_str(), i.SetValueListe[n].GetName().c_str()), 0)
            << i.SetValueListe[n].GetName();
    EXPECT_EQ(i.SetValueListe.front().Feldname, "AnlageVJahr");
}

// The three pools have 100 slots each. A full pool returns null instead of growing, and callers
// have to expect that. A freed slot is given to the next new object, so a position does not show
// the order in which objects were added.
TEST(ImmobiliePools, FullPoolsRefuseAndFreedSlotsAreTakenAgain)
{
    CImmobilie i;
    std::vector<CErwerber*> erwerber;
    std::vector<CWerbungskosten*> kosten;
    std::vector<CSpalte*> spalten;
    for (int n = 0; n < 100; ++n)
    {
        erwerber.push_back(i.addErwerber(7));
        kosten.push_back(i.addWerbkost(2020 + n % 3, "Fahrt", n));
        spalten.push_back(i.addCSpalte("Zinsen"));
        ASSERT_NE(erwerber.back(), nullptr);
        ASSERT_NE(kosten.back(), nullptr);
        ASSERT_NE(spalten.back(), nullptr);
    }
    EXPECT_EQ(i.addErwerber(7), nullptr);
    EXPECT_EQ(i.addWerbkost(2020, "zuviel", 1), nullptr);
    EXPECT_EQ(i.addCSpalte("zuviel"), nullptr);
    EXPECT_EQ(erwerber[5]->IDOwner, 7u);
    EXPECT_EQ(spalten[5]->Titel, "Zinsen");
    EXPECT_EQ(spalten[5]->Text, "");

    // Slot 42 is the only free one, so the next object must land exactly there. The old pointer is
    // invalid from here on.
    i.delErwerber(erwerber[42]);
    i.delWerbkost(kosten[42]);
    CErwerber* neu = i.addErwerber(8);
    CWerbungskosten* neueKosten = i.addWerbkost(2030, "neu", 5);
    EXPECT_EQ(i.GetErwerber(42), neu);
    EXPECT_EQ(i.WerbkostPool[42], neueKosten);
    // Takes no argument and empties the whole column pool, after which adding works again.
    i.delCSpalte();
    EXPECT_EQ(i.GetCSpalte(0), nullptr);
    EXPECT_NE(i.addCSpalte("AfA"), nullptr);
}

// Deleting with a null pointer removes every buyer. The single deletions first leave gaps around
// slots 3 and 7, so a loop that stopped at the first empty slot would miss both.
TEST(ImmobiliePools, DeletingAllBuyersFreesEverySlot)
{
    CImmobilie i;
    std::vector<CErwerber*> e;
    for (int n = 0; n < 8; ++n)
        e.push_back(i.addErwerber(1));
    for (int n = 0; n < 8; ++n)
        if (n != 3 && n != 7)
            i.delErwerber(e[size_t(n)]);
    // Lives on the stack and is unknown to the pool. Deleting it would be an error, so the method
    // has to look for the pointer first.
    CErwerber fremd(1);
    i.delErwerber(&fremd); // not in the pool: nothing happens
    EXPECT_NE(i.GetErwerber(3), nullptr);
    EXPECT_NE(i.GetErwerber(7), nullptr);
    i.delErwerber(nullptr);
    for (int n = 0; n < CImmobilie::kPoolGroesse; ++n)
        EXPECT_EQ(i.GetErwerber(n), nullptr);
    // Positions outside 0 to 99 give null instead of reading past the pool.
    EXPECT_EQ(i.GetErwerber(-1), nullptr);
    EXPECT_EQ(i.GetErwerber(100), nullptr);
}

// A new loan takes its number, property ID and dates from the property when it is added, so the
// dates must be set first.
TEST(ImmobilieDarlehen, NumbersOrderAndDatesOfNewLoans)
{
    CImmobilie i;
    i.ID = 12;
    i.Bezug = CDatum("15.09.2024");
    i.Fertigstellung = CDatum("01.06.2024");
    i.Kauf = CDatum("10.01.2024");
    i.DisagioUeber5SofortAbschreibbar = 1;
    CDarlehen* d1 = i.addDarlehen();
    CDarlehen* d2 = i.addDarlehen();
    CDarlehen* d3 = i.addDarlehen();
    EXPECT_EQ(d1->Nummer, 1);
    EXPECT_EQ(d3->Nummer, 3);
    EXPECT_EQ(d1->IDImmobilie, 12);
    // The end lies 50 years after occupancy: 15.09.2024 becomes 15.09.2074.
    EXPECT_EQ(d1->GetEnde().Long(), 20740915);
    EXPECT_EQ(d1->GetBeginn().Long(), 20240601); // ZinsUndTilgung 1: completion
    // The discount starts at the purchase, even though the loan itself starts at completion.
    EXPECT_EQ(d1->GetDisagioBeginn().Long(), 20240110);
    EXPECT_EQ(d1->GetDisagioNoLimit(), 1);

    i.delDarlehen(d2);
    // A loan that is not in the list is ignored; the count below is still 3 after one more is
    // added.
    CDarlehen fremd;
    i.delDarlehen(&fremd);
    // The number is the count plus one: two loans are left, so this one gets 3. The others move up
    // and keep their order.
    CDarlehen* d4 = i.addDarlehen();
    ASSERT_EQ(i.countDarlehen(), 3);
    EXPECT_EQ(d4->Nummer, 3);
    EXPECT_EQ(i.Darlehensliste[0], d1);
    EXPECT_EQ(i.Darlehensliste[1], d3);
    EXPECT_EQ(i.Darlehensliste[2], d4);

    // 2074 is not a leap year, so 29 February becomes the 28th instead of running over into March.
    i.Bezug = CDatum("29.02.2024");
    EXPECT_EQ(i.addDarlehen()->GetEnde().Long(), 20740228);
    // As with the buyers, a null pointer deletes all loans.
    i.delDarlehen(nullptr);
    EXPECT_EQ(i.countDarlehen(), 0);
}

// The start follows ZinsUndTilgung: 1 is completion, 2 is occupancy and other values give the
// purchase. With BauzeitzinsenArt 4 the last instalment date takes over, provided the shares round
// to 100.
TEST(ImmobilieDarlehen, LoanStartAndLastInstalmentDate)
{
    struct Case
    {
        const char* name;
        int zinsUndTilgung;
        int bauzeitzinsenArt;
        // Shares of the three instalments in percent: 30 + 30 + 39.6 = 99.6 counts as 100, while
        // 99.4 does not and the start stays at occupancy.
        double a1, a2, a3;
        long erwartet;
    } cases[] = {
        {"purchase", 0, 0, 0, 0, 0, 20240110},
        {"completion", 1, 0, 0, 0, 0, 20240601},
        {"occupancy", 2, 0, 0, 0, 0, 20240915},
        {"other value", 5, 0, 0, 0, 0, 20240110},
        {"schedule rounds to 100", 2, 4, 30, 30, 39.6, 20240901},
        {"schedule under 100", 2, 4, 30, 30, 39.4, 20240915},
        {"schedule not asked for", 2, 0, 30, 30, 40, 20240915},
    };
    for (const Case& c : cases)
    {
        CImmobilie i;
        setDates(i, "10.01.2024", "01.06.2024", "15.09.2024");
        i.ZinsUndTilgung = c.zinsUndTilgung;
        i.BauzeitzinsenArt = c.bauzeitzinsenArt;
        i.BzFaelligkeit1 = CDatum("10.03.2024");
        i.BzFaelligkeit2 = CDatum("20.06.2024");
        // As the last instalment this date moves to the first of its month, hence 20240901 in the
        // expected results.
        i.BzFaelligkeit3 = CDatum("05.09.2024");
        i.BzAnteil1 = c.a1;
        i.BzAnteil2 = c.a2;
        i.BzAnteil3 = c.a3;
        EXPECT_EQ(i.GetDarlehensbeginn().Long(), c.erwartet) << c.name;
    }
}

// The last instalment is the one with the highest number, not the latest date: number 2 in
// February wins over number 1 in March. A date early in the month moves to the first, and a later
// one to the last day of the month.
TEST(ImmobilieDarlehen, LastInstalmentDateMovesToTheMonthsEdge)
{
    CImmobilie i;
    i.BzAnteil1 = 50;
    i.BzAnteil2 = 50;
    i.BzFaelligkeit1 = CDatum("10.03.2024");
    i.BzFaelligkeit2 = CDatum("16.02.2024");
    EXPECT_EQ(i.GetLetzteMaBVFaelligkeit().Long(), 20240229);
    // Without a date, instalment 2 is passed over and number 1 counts: 10 March becomes 1 March.
    i.BzFaelligkeit2 = CDatum();
    EXPECT_EQ(i.GetLetzteMaBVFaelligkeit().Long(), 20240301);
    // An instalment needs both a share and a date. Number 1 now has only a date and number 3 only
    // a share, so the result is an unset date.
    i.BzAnteil1 = 0; // the dated instalment carries no share
    i.BzAnteil3 = 50;
    EXPECT_TRUE(i.GetLetzteMaBVFaelligkeit().IsUnset());
}

// Each sum is also left in a Summe member. Without loans the sums are zero.
TEST(ImmobilieSummen, SumsOverTheLoans)
{
    CImmobilie i;
    i.Kauf = CDatum("01.03.2024");
    EXPECT_EQ(i.sumZinsen(2025).value, 0);
    EXPECT_EQ(i.MaxZinsMonate, 0);
    EXPECT_EQ(i.sumBSVGuthaben(0).value, 0);

    CDarlehen* a = i.addDarlehen();
    CDarlehen* b = i.addDarlehen();
    // 100.004 + 200.004 = 300.008 is rounded once to 300.01. Rounding each loan first would give
    // 300.00.
    a->SetBrutto(100.004);
    b->SetBrutto(200.004);
    EXPECT_DOUBLE_EQ(i.sumBrutto().value, 300.01);
    EXPECT_DOUBLE_EQ(i.SummeBrutto.value, 300.01);

    // A discount above 5 % spread over ten fixed years from March: ten 120ths in the first
    // year, a sum with more than two decimals that stays unrounded.
    a->SetBrutto(100001);
    b->SetBrutto(50001);
    for (CDarlehen* d : {a, b})
    {
        d->SetDisagioProzent(10);
        d->SetFestschreibung(10);
        d->SetBeginn(CDatum("01.03.2024"));
        d->SetDisagioBeginn(CDatum("01.03.2024"));
    }
    const double erwartet = a->Disagiobetrag(2024).value + b->Disagiobetrag(2024).value;
    // Makes sure that the expected sum really has more than two decimals; otherwise the next
    // checks could not tell a rounded result from an unrounded one.
    EXPECT_NE(std::floor(erwartet * 100 + 0.5) / 100, erwartet);
    EXPECT_DOUBLE_EQ(i.sumDisagio(2024).value, erwartet);
    EXPECT_DOUBLE_EQ(i.SummeDisagio.value, erwartet);
    // Without a year the whole discount is added up: 10000.10 + 5000.10.
    EXPECT_DOUBLE_EQ(i.sumDisagio().value, 15000.2);

    a->SetBSV_AbschlussgebuehrProzent(1);
    b->SetBSV_AbschlussgebuehrProzent(1);
    // The closing fee belongs to the year of the start, 2024, and must not appear again in 2025.
    EXPECT_EQ(i.sumBSVAbschlussgebuehr(2025).value, 0);
    EXPECT_NE(i.sumBSVAbschlussgebuehr(2024).value, 0);
    EXPECT_EQ(i.sumBSVGuthaben(0).value, 0);
    EXPECT_EQ(i.sumBSVEigenkapital().value, 0);
}

TEST(ImmobilieSummen, InterestAndDebtOfTwoLoans)
{
    CImmobilie i;
    setDates(i, "01.01.2024");
    CDarlehen* a = i.addDarlehen();
    a->SetBrutto(100000);
    a->SetNominalProzent(3);
    a->SetTilgungProzent(2);
    CDarlehen* b = i.addDarlehen();
    b->SetBrutto(50000);
    b->SetNominalProzent(4);
    b->SetTilgungProzent(1);
    b->SetAbwBeginn(CDatum("01.07.2024"));
    for (int jahr : {2024, 2025, 2040})
    {
        const double zinsen = a->Zinsen(jahr).value + b->Zinsen(jahr).value;
        // The interest of both loans is added first and then rounded to cents, which the floor
        // expression repeats here.
        EXPECT_DOUBLE_EQ(i.sumZinsen(jahr).value, std::floor(zinsen * 100 + 0.5) / 100) << jahr;
        // sumZinsen also stores the highest number of interest months among the loans, so it has
        // to run before this value is read.
        EXPECT_EQ(i.MaxZinsMonate, std::max(a->ZinsMonate(jahr), b->ZinsMonate(jahr))) << jahr;
        const double rest = a->Restschuld(jahr).value + b->Restschuld(jahr).value;
        EXPECT_DOUBLE_EQ(i.sumRestschuld(jahr).value, std::floor(rest * 100 + 0.5) / 100) << jahr;
        EXPECT_DOUBLE_EQ(i.SummeRestschuld.value, i.sumRestschuld(jahr).value);
    }
    EXPECT_EQ(i.MaxZinsMonate, 12);
    EXPECT_EQ(i.sumZinsen(2024).value, i.SummeZinsen.value);
}

// Year 0 adds up all years. Rounding comes after adding: 10.004 + 20.002 = 30.006 gives 30.01,
// whereas rounding each item first would give 30.00.
TEST(ImmobilieSummen, ExpensesOfAYearOrOfAll)
{
    CImmobilie i;
    i.addWerbkost(2025, "Fahrt", 10.004);
    i.addWerbkost(2024, "Porto", 5);
    i.addWerbkost(2025, "Telefon", 20.002);
    EXPECT_DOUBLE_EQ(i.sumWerbkost(0).value, 35.01);
    EXPECT_DOUBLE_EQ(i.sumWerbkost(2025).value, 30.01);
    // Holds the result of the latest call, so it must be read before another year is asked for.
    EXPECT_DOUBLE_EQ(i.SummeWerbkost.value, 30.01);
    EXPECT_EQ(i.sumWerbkost(2026).value, 0);
}

// Copying and assigning create new loans, buyers, expenses and columns. If two records shared a
// pointer, both would delete the same object.
TEST(ImmobilieKopie, CopiesOwnTheirObjects)
{
    CImmobilie quelle;
    quelle.ID = 17;
    quelle.Bezeichnung = "Lindenhof";
    quelle.KpGrund = 5000;
    quelle.addDarlehen()->SetBrutto(1000);
    quelle.addDarlehen();
    quelle.addDarlehen();
    quelle.addErwerber(3);
    quelle.addErwerber(3);
    quelle.addWerbkost(2024, "Fahrt", 1);
    quelle.addCSpalte("Zinsen");

    CImmobilie kopie(quelle);
    EXPECT_EQ(kopie.Bezeichnung, "Lindenhof");
    ASSERT_EQ(kopie.countDarlehen(), 3);
    EXPECT_NE(kopie.Darlehensliste[0], quelle.Darlehensliste[0]);
    EXPECT_EQ(kopie.Darlehensliste[0]->GetBrutto().value, 1000);
    EXPECT_NE(kopie.GetErwerber(1), quelle.GetErwerber(1));
    ASSERT_NE(kopie.GetErwerber(1), nullptr);
    // The copy's columns are its own: loading through the column list reaches the copy.
    kopie.ClearValue(*kopie.GetFeld("Bezeichnung"));
    // The column list holds pointers to members, so a copy needs a list that points to its own
    // members. If it still pointed to the source, the source's name would have been cleared here.
    EXPECT_EQ(kopie.Bezeichnung, "");
    EXPECT_EQ(quelle.Bezeichnung, "Lindenhof");

    CImmobilie ziel;
    // The target already owns a loan, which the assignment has to delete before taking over the
    // three of the source.
    ziel.addDarlehen();
    ziel = quelle;
    EXPECT_EQ(ziel.ID, 17u);
    EXPECT_EQ(ziel.countDarlehen(), 3);
    EXPECT_EQ(ziel.WerbkostPool[0]->Bezeichnung, "Fahrt");
    EXPECT_EQ(ziel.GetCSpalte(0)->Titel, "Zinsen");
    ziel.KpGrund = 1;
    EXPECT_EQ(quelle.KpGrund.value, 5000);
    // Assigning a record to itself must not delete its objects before they are copied.
    ziel = ziel;
    EXPECT_EQ(ziel.countDarlehen(), 3);
}

// Assigning from a pointer is a different operation from assigning a record: it copies the row and
// a few settings, while loans, buyers and calculated amounts stay those of the target.
TEST(ImmobilieKopie, RowCopyTakesTheRowAndLeavesTheRest)
{
    CImmobilie quelle;
    quelle.ID = 17;
    quelle.Finanzierung = "neu";
    quelle.Bezeichnung = "Lindenhof";
    quelle.NotarProzent = 1.75;
    quelle.Maklergebuehrbezeichnung = "Provision";
    quelle.BarwertDruckenAb = 3;
    quelle.FoerdermittelerstattungProQm = 155;
    quelle.BetragKaufpreis = 99;

    CImmobilie ziel;
    ziel.ID = 5;
    ziel.Finanzierung = "alt";
    CDarlehen* darlehen = ziel.addDarlehen();
    CErwerber* erwerber = ziel.addErwerber(1);
    // Here the ampersand chooses the row copy; without it the target's loans and buyers would be
    // replaced as well.
    ziel = &quelle;
    EXPECT_EQ(ziel.ID, 17u);
    EXPECT_EQ(ziel.Finanzierung, "alt");
    EXPECT_EQ(ziel.Bezeichnung, "Lindenhof");
    EXPECT_EQ(ziel.NotarProzent.value, 1.75);
    // The amount is copied without losing the six decimals of this column.
    EXPECT_EQ(ziel.NotarProzent.decimals, 6);
    EXPECT_EQ(ziel.Maklergebuehrbezeichnung, "Provision");
    EXPECT_EQ(ziel.BarwertDruckenAb.value, 3);
    EXPECT_EQ(ziel.FoerdermittelerstattungProQm.value, 0);
    EXPECT_EQ(ziel.BetragKaufpreis.value, 0);
    // The same pointers as before the copy: the objects were neither deleted nor created anew.
    EXPECT_EQ(ziel.Darlehensliste[0], darlehen);
    EXPECT_EQ(ziel.GetErwerber(0), erwerber);
    ziel = &ziel;
    EXPECT_EQ(ziel.Bezeichnung, "Lindenhof");
}

// The self-used share is the self-used area divided by the living area. Self-used garages and
// parking spaces count only when that share is above zero; with 0 of 80 m2 self-used, both garages
// are let although one is marked as self-used.
TEST(ImmobilieAnteile, SharesAndCounts)
{
    struct Case
    {
        const char* name;
        double wohn, selbst;
        int garagen, garagenSelbst, stellplaetze, stellplaetzeSelbst;
        // Not limited to 1: 100 of 80 m2 gives 1.25, and the let share becomes -0.25.
        double anteilSelbst;
        // Let garages stop at zero, so 8 with 10 self-used gives 0, while the self-used count
        // stays at 10.
        int selbstnutzer, gVermietet, gSelbst, sVermietet, sSelbst;
    } cases[] = {
        {"no area", 0, 0, 2, 1, 3, 1, 0, 1, 2, 0, 3, 0},
        {"let", 80, 0, 2, 1, 3, 1, 0, 0, 2, 0, 3, 0},
        {"half self-used", 80, 40, 2, 1, 3, 1, 0.5, 0, 1, 1, 2, 1},
        {"more self-used garages than garages", 80, 40, 8, 10, 0, 0, 0.5, 0, 0, 10, 0, 0},
        {"more self-used area than area", 80, 100, 1, 1, 0, 0, 1.25, 1, 0, 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        CImmobilie i;
        i.Wohnflaeche = c.wohn;
        i.FlaecheSelbstgenutzt = c.selbst;
        i.AnzahlGarage = c.garagen;
        i.AnzahlGarageSelbstgenutzt = c.garagenSelbst;
        i.AnzahlStellplatz = c.stellplaetze;
        i.AnzahlStellplatzSelbstgenutzt = c.stellplaetzeSelbst;
        EXPECT_DOUBLE_EQ(i.AnteilSelbstgenutzt().value, c.anteilSelbst) << c.name;
        // Without a living area both shares are 0, so they do not add up to 1 in that case.
        EXPECT_DOUBLE_EQ(i.AnteilVermietet().value, c.wohn == 0 ? 0 : 1 - c.anteilSelbst) << c.name;
        EXPECT_EQ(i.Selbstnutzer(), c.selbstnutzer) << c.name;
        EXPECT_EQ(i.GetAnzahlGarageVermietet(), c.gVermietet) << c.name;
        EXPECT_EQ(i.GetAnzahlGarageSelbstgenutzt(), c.gSelbst) << c.name;
        EXPECT_EQ(i.GetAnzahlStellplatzVermietet(), c.sVermietet) << c.name;
        EXPECT_EQ(i.GetAnzahlStellplatzSelbstgenutzt(), c.sSelbst) << c.name;
    }
    CImmobilie i;
    i.BzAnteil1 = 30;
    i.BzAnteil2 = 28;
    i.BzAnteil3 = 16.8;
    i.BzAnteil4 = 12.6;
    i.BzAnteil5 = 8.4;
    i.BzAnteil6 = 3.5;
    i.BzAnteil7 = 0.7;
    // The seven shares make up 100, compared with a tolerance because values such as 16.8 are not
    // exact in binary.
    EXPECT_NEAR(i.GetSummeBzAnteile().value, 100, 1e-9);
}

// The wording depends on which price parts are set. No commercial part means residential, a
// commercial part alone means commercial, and both together give the neutral terms. The last term
// changes from Wohnung to Gebäude as soon as there is a commercial part.
TEST(ImmobilieTexte, KindOfObjectAndArea)
{
    struct Case
    {
        double gewerbe, neubau, sanierung;
        const char* flaeche;
        const char* art;
        const char* wohnung;
    } cases[] = {
        {0, 0, 0, "Wohnfläche", "Wohnimmobilie", "Wohnung"},
        {0, 100, 0, "Wohnfläche", "Wohnimmobilie", "Wohnung"},
        {100, 0, 0, "Nutzfläche", "Gewerbeimmobilie", "Gebäude"},
        {100, 0, 5, "Wohn- / Nutzfläche", "Immobilie", "Gebäude"},
        {100, 50, 0, "Wohn- / Nutzfläche", "Immobilie", "Gebäude"},
    };
    for (const Case& c : cases)
    {
        CImmobilie i;
        i.KpNeubauGewerbe = c.gewerbe;
        i.KpNeubau = c.neubau;
        i.Sanierung = c.sanierung;
        EXPECT_STREQ(i.WohnflaecheTxt(), c.flaeche) << c.gewerbe << "/" << c.neubau << "/" << c.sanierung;
        EXPECT_STREQ(i.WohnImmobilieTxt(), c.art);
        EXPECT_STREQ(i.WohnungTxt(), c.wohnung);
    }
    CImmobilie i;
    i.Bezeichnung = "Lindenhof";
    i.Einheit = "WE 3";
    EXPECT_EQ(i.BezeichnungEinheit(""), "Lindenhof, WE 3");
    EXPECT_EQ(i.BezeichnungEinheit(" (Kopie)"), "Lindenhof, WE 3 (Kopie)");
    EXPECT_EQ(i.TextSpalteVerwaltung(), "Verwaltung");
    // A text of its own replaces the default heading Verwaltung.
    i.TextVerwaltung = "Hausverwaltung";
    EXPECT_EQ(i.TextSpalteVerwaltung(), "Hausverwaltung");
}

// Zero counts are left out and the rest is joined with a comma. Singular and plural names are
// replaced separately, so "Carport" changes the text for one garage but not for three.
TEST(ImmobilieTexte, GaragesAndParkingSpaces)
{
    struct Case
    {
        const char* name;
        int garagen, stellplaetze;
        const char* singular;
        const char* erwartet;
    } cases[] = {
        {"none", 0, 0, "", ""},
        {"one garage", 1, 0, "", "1 Garage"},
        {"three garages", 3, 0, "", "3 Garagen"},
        {"override singular", 1, 0, "Carport", "1 Carport"},
        {"override, plural", 3, 0, "Carport", "3 Garagen"},
        {"parking only", 0, 2, "", "2 Stellplätze"},
        {"one of each", 1, 1, "", "1 Garage, 1 Stellplatz"},
    };
    for (const Case& c : cases)
    {
        CImmobilie i;
        i.AnzahlGarage = c.garagen;
        i.AnzahlStellplatz = c.stellplaetze;
        i.BezGarageSingular = c.singular;
        EXPECT_EQ(i.TextGaragenStellplaetze(), c.erwartet) << c.name;
    }

    CImmobilie i;
    i.AnzahlGarage = 3;
    i.AnzahlGarageSelbstgenutzt = 1;
    i.AnzahlStellplatz = 1;
    i.AnzahlStellplatzSelbstgenutzt = 1;
    i.Wohnflaeche = 80;
    // With no self-used area, the self-used counts above have no effect yet and everything is
    // listed as let.
    EXPECT_EQ(i.TextGaragenStellplaetzeVermietet(), "3 Garagen, 1 Stellplatz");
    EXPECT_EQ(i.TextGaragenStellplaetzeSelbstgenutzt(), "");
    // Half of the area is now self-used, so one garage and the only parking space move to the
    // other text. The let text drops the parking spaces entirely.
    i.FlaecheSelbstgenutzt = 40;
    EXPECT_EQ(i.TextGaragenStellplaetzeVermietet(), "2 Garagen");
    EXPECT_EQ(i.TextGaragenStellplaetzeSelbstgenutzt(), "1 Garage, 1 Stellplatz");
    i.BezStellplatzPlural = "Plätze";
    i.AnzahlStellplatz = 4;
    EXPECT_EQ(i.TextStellplaetze(), "4 Plätze");
}

// The depreciation texts also fill the start month, start year and number of years in the record
// when these are not set.
TEST(ImmobilieTexte, KitchenAndFurnitureLines)
{
    CImmobilie i;
    i.Kauf = CDatum("10.03.2024");
    i.Kueche = 12000;
    // 100 / 15 = 6.67 is cut to 6 years, and the rate shown is then 100 / 6 = 16.67 %, not the 15
    // entered.
    i.KuecheProzent = 15; // six whole years
    // March 2024 to February 2030: ten months, then twelve, then two.
    struct Case
    {
        int jahr;
        const char* erwartet;
    } cases[] = {
        {2023, "AfA für Küche, 16,67 &#x25; auf EUR 12.000,--, 0 Monate"},
        {2024, "AfA für Küche, 16,67 &#x25; auf EUR 12.000,--, 10 Monate"},
        {2027, "AfA für Küche, 16,67 &#x25; auf EUR 12.000,--, 12 Monate"},
        {2030, "AfA für Küche, 16,67 &#x25; auf EUR 12.000,--, 2 Monate"},
        {2031, "AfA für Küche, 16,67 &#x25; auf EUR 12.000,--, 0 Monate"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(i.AfAKuecheText(c.jahr), c.erwartet) << c.jahr;
    // Filled in by the text calls above: 10 March counts from March, so the 72 months are 10 in
    // 2024, 12 in each year from 2025 to 2029 and 2 in 2030.
    EXPECT_EQ(i.KuecheAfAJahre, 6);
    EXPECT_EQ(i.KuecheAfAabMonat, 3);
    EXPECT_EQ(i.KuecheAfAabJahr, 2024);

    CImmobilie m;
    m.Kauf = CDatum("20.12.2024"); // rounded month 13: January of the next year
    m.Moebel = 5000;
    m.MoebelAfAJahre = 5;
    // Furniture left out of the costs shows no amount after EUR, but the start and the months are
    // still worked out.
    m.MoebelSupp = 1;
    // Five years from January 2025 end in December 2029, so 2030 has no month left.
    EXPECT_EQ(m.AfAMoebelText(2030), "AfA für Möblierung, 20,00 &#x25; auf EUR , 0 Monate");
    EXPECT_EQ(m.MoebelAfAabMonat, 1);
    EXPECT_EQ(m.MoebelAfAabJahr, 2025);
    // A start that is already set is kept and not derived from the purchase again. From February
    // 2025, five years run to January 2030, which leaves one month and the singular "Monat".
    m.MoebelAfAabMonat = 2;
    m.MoebelAfAabJahr = 2025;
    m.MoebelSupp = 0;
    EXPECT_EQ(m.AfAMoebelText(2030), "AfA für Möblierung, 20,00 &#x25; auf EUR 5.000,--, 1 Monat");
}

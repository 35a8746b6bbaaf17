// The calculation basis page printed from property records and read back from the PDF.
#include "ProposalPageFixture.h"
#include "immoass/property/Berechnungsgrundlagen.h"
#include "immoass/property/PDFBlock.h"
#include "immoass/property/tests/PropertyFixture.h"

#include <functional>

using namespace pagetest;

namespace
{
// A let flat bought on 10.01.2024, completed and occupied the same day, with one rent year.
CImmobilie grundlagenObjekt()
{
    CImmobilie i = proptest::letFlat();
    proptest::setDates(i, "10.01.2024");
    i.ID = 78;
    i.Finanzierung = "4711";
    i.Bezeichnung = "Lindenhof";
    i.Einheit = "WE 3";
    i.Strasse = "Lindenstr. 4";
    i.Plz = "";
    i.Ort = "Dresden";
    // With 1 the rent title stays plain; the case that sets 0 expects the addition about the rent
    // guarantee fee.
    i.Mietpoolhinweis = 1;
    CMietJahr miete;
    miete.Jahr = 2024;
    miete.Objekt = 650;
    miete.Objekt_Selbstgenutzt = 500;
    i.Mieten.AddMietJahr(miete);
    return i;
}

// The salutation is given as "Herrn" on purpose: the page has to print "Herr", which the buyer
// test checks. The caller gets the pointer to go on filling the buyer.
CErwerber* hansMuster(CImmobilie& i)
{
    CErwerber* e = proptest::addBuyer(i, 100);
    e->Person.Anrede = "Herrn";
    e->Person.Vorname = "Hans";
    e->Person.Name = "Muster";
    e->Adresse.Strasse = "Hauptstr. 1";
    e->Adresse.Plz = "01067";
    e->Adresse.Ort = "Dresden";
    return e;
}

// Incomes of 2019 and 2021 (growing by 3 % from then on) and one 31 years after the purchase.
void einkommen(CErwerber& e)
{
    e.Steuerdaten.AddEinkommen(proptest::income(2019, 40000));
    CEinkommen ab2021 = proptest::income(2021, 45000);
    // Only the 2021 entry grows, so the sentence about the yearly increase has to start with that
    // year.
    ab2021.IndexProzent = 3;
    e.Steuerdaten.AddEinkommen(ab2021);
    e.Steuerdaten.AddEinkommen(proptest::income(2055, 99000));
}

// Ends each row with a line break, so an expected text can pin a whole row or the order of
// neighbouring rows.
std::string alles(const std::vector<Line>& lines)
{
    std::string text;
    for (const auto& l : lines)
        text += l.text + "\n";
    return text;
}

// Every line break of the page's text rows taken out, for sentences that may wrap.
std::string fliesstext(const std::vector<Line>& lines)
{
    std::string text;
    for (const auto& l : lines)
        text += l.text + " ";
    return text;
}

class GrundlagenSeiteDb : public PageDb
{
  protected:
    std::vector<Line> lines(CImmobilie& i)
    {
        return Lines(kvtest::PdfWords(Print<CBerechnungsgrundlagen>(i)));
    }
};
} // namespace

// Each case changes a fresh copy of the base property, prints the page and compares the text read
// back. Besides its own expectations, each case goes through the checks for non-numbers and for a
// currency without an amount.
TEST_F(GrundlagenSeiteDb, CasesOfTheSections)
{
    struct Case
    {
        const char* name;
        std::function<void(CImmobilie&)> setup;
        std::vector<std::string> zeigt; // parts of the page's running text
        std::vector<std::string> fehlt; // parts it must not have
    } const cases[] = {
        {"wholly self-used: no rent section, the self-use value, occupancy as Bezug",
         [](CImmobilie& i) {
             i.FlaecheSelbstgenutzt = 80;
             // The label is set to show that it is ignored here: a wholly self-used flat must read
             // Bezug, not the text for letting.
             i.BezugsbezeichnungText = "Vermietung ab";
         },
         {"Geldwerter Vorteil durch eigene Nutzung der Immobilie", "Bezug 10.01.2024"},
         {"Monatliche Mieteinnahmen", "Vermietung ab"}},
        {"let with a rent-pool text in the title",
         [](CImmobilie& i) { i.Mietpoolhinweis = 0; },
         {"Monatliche Mieteinnahmen / Mietgarantiegebühr", "Bezug / Vermietung 10.01.2024"},
         {"Geldwerter Vorteil"}},
        {"let without a rent-pool text",
         [](CImmobilie&) {},
         {"Monatliche Mieteinnahmen\n"},
         {"Mieteinnahmen /"}},
        {"only the value index",
         [](CImmobilie& i) { i.IndexObjektwert = 2; },
         {"\nWertsteigerung\n",
          "Die Wertsteigerung der Immobilie wird ab dem Jahr 2025 mit jährlich 2,00 % angenommen."},
         {"Kostensteigerung"}},
        {"only the cost index, its first year raised to the completion",
         [](CImmobilie& i) {
             i.IndexKosten = 1.5;
             // 2020 lies before the completion on 10.01.2024, so the sentence has to name 2024.
             // The next index case uses 2030, which is later than the completion and must stay as
             // it is.
             i.IndexKostenAbJahr = 2020;
         },
         {"\nKostensteigerung\n", "Die angenommene Kostensteigerung der Bewirtschaftung der Immobilie "
                                  "beträgt ab dem Jahr 2024 jährlich 1,50 %."},
         {"Wertsteigerung", "angenommen."}},
        {"both indexes",
         [](CImmobilie& i) {
             i.IndexKosten = 1.5;
             i.IndexKostenAbJahr = 2030;
             i.IndexObjektwert = 2;
         },
         {"Kostensteigerung / Wertsteigerung", "ab dem Jahr 2030 jährlich 1,50 %."},
         {}},
        {"Werterhalt with the inflation switch",
         [](CImmobilie& i) {
             i.IndexObjektwert = 2;
             // This label changes the sentence itself, article included, and only with it does the
             // inflation switch add its wording. The two cases after this one change one condition
             // each: first the switch is left out, then the label is a different one, which
             // appears as heading while the sentence keeps "Die Wertsteigerung".
             i.Wertsteigerungsbezeichnung = "Werterhalt";
             i.TextInflationsbedingt = 1;
         },
         {"Der Werterhalt der Immobilie wird aufgrund der Inflation ab dem Jahr 2025 mit jährlich 2,00 % "
          "angenommen."},
         {"Die Wertsteigerung"}},
        {"Werterhalt without the inflation switch",
         [](CImmobilie& i) {
             i.IndexObjektwert = 2;
             i.Wertsteigerungsbezeichnung = "Werterhalt";
         },
         {"Der Werterhalt der Immobilie wird ab dem Jahr 2025"},
         {"Inflation"}},
        {"another label with the inflation switch",
         [](CImmobilie& i) {
             i.IndexObjektwert = 2;
             i.Wertsteigerungsbezeichnung = "Wertentwicklung";
             i.TextInflationsbedingt = 1;
         },
         {"\nWertentwicklung\n", "Die Wertsteigerung der Immobilie wird ab dem Jahr 2025"},
         {"Inflation"}},
        {"instalments from the purchase: notary date labelled Kauf",
         [](CImmobilie& i) { i.Notar = CDatum("01.12.2023"); },
         {"Kauf 01.12.2023\nBeginn der Kaufpreis(raten)zahlung 10.01.2024\nFertigstellung 10.01.2024"},
         {"Notartermin"}},
        {"instalments from a later due date: three date lines",
         [](CImmobilie& i) {
             // The notary date is before the purchase date. Since payment starts on a later due
             // date here, the purchase needs a row of its own and the notary date is labelled
             // Notartermin; in the case above, where payment starts with the purchase, the notary
             // row itself is labelled Kauf.
             i.Notar = CDatum("01.12.2023");
             i.BauzeitzinsenArt = 4;
             i.BzFaelligkeitAbKauf = 0;
             i.BzFaelligkeit1 = CDatum("01.03.2024");
             i.FertigstellungsbezeichnungText = "Übergabe";
         },
         {"Notartermin 01.12.2023\nKauf 10.01.2024\nBeginn der Kaufpreis(raten)zahlung 01.03.2024\nÜbergabe "
          "10.01.2024"},
         {}},
        {"zero area and price: no rent section and no number that is none",
         [](CImmobilie& i) {
             // A zero area is the value by which a figure per square metre cannot be divided, so
             // this case leans on the HasNonNumber check in the loop below.
             i.Wohnflaeche = 0;
             i.Instandhaltung = 0.8;
             i.VerwaltungSE = 2;
             i.Verwaltung = 0;
             i.IndexObjektwert = 2;
         },
         {"Wertsteigerung", "Bezug 10.01.2024"},
         {"Monatliche Mieteinnahmen"}},
        {"no buyer: an empty buyer block",
         [](CImmobilie&) {},
         {"Grundlagen der Berechnung zum Finanzierungsvorschlag 4711\nPersönliche Angaben\n",
          "Immobiliendaten"},
         {"Erwerber", "ab Jahr"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = grundlagenObjekt();
        c.setup(i);
        const auto l = lines(i);
        // The leading line break lets an expected text that starts with one match the first row
        // too.
        const std::string text = "\n" + alles(l), fliess = fliesstext(l);
        // A part may be found in either form: headings and row sequences need the line breaks,
        // while a sentence that wraps on the page is only found in the running text.
        for (const auto& teil : c.zeigt)
            EXPECT_TRUE(text.find(teil) != std::string::npos || fliess.find(teil) != std::string::npos)
                << teil << "\n"
                << text;
        // Searched only in the text with line breaks, so a part listed as absent should be short
        // enough to stand in one row.
        for (const auto& teil : c.fehlt)
            EXPECT_EQ(text.find(teil), std::string::npos) << teil << "\n" << text;
        for (const auto& z : l)
            EXPECT_FALSE(HasNonNumber(z.text)) << z.text;
        // A money sentence never names the currency without its amount.
        for (const char* leer : {"EUR .", "EUR (", "EUR ,"})
            EXPECT_EQ(fliess.find(leer), std::string::npos) << leer << "\n" << fliess;
    }
}

TEST_F(GrundlagenSeiteDb, BuyersShowTheirAddressDataAndIncomesOfTheWindow)
{
    CImmobilie i = grundlagenObjekt();
    CErwerber* hans = hansMuster(i);
    hans->Person.Geburtsdatum = CDatum("03.04.1970");
    hans->Steuerdaten.Familienstand = 1;
    hans->Steuerdaten.Kinder = 2;
    einkommen(*hans);
    // Erna gets no income entries but an average tax rate of 35, so two sentences have to take the
    // place of the income table.
    CErwerber* erna = proptest::addBuyer(i, 50, 0, 35);
    erna->Person.Vorname = "Erna";
    erna->Person.Name = "Beispiel";
    const auto l = lines(i);
    const std::string text = alles(l);

    // Salutation and birth date share the row with the heading, and the name follows in a row of
    // its own.
    const Line* kopf = LineStarting(l, "Erwerber Herr Geburtsdatum 03.04.1970");
    ASSERT_NE(kopf, nullptr) << text;
    EXPECT_EQ(text.find("Herrn"), std::string::npos);
    const Line* name = LineStarting(l, "Hans Muster");
    ASSERT_NE(name, nullptr) << text;
    // Checks the column as well as the text: the first word must start at x 150, give or take 1.
    EXPECT_NEAR(name->words.front().xMin, 75 + 75, 1);
    EXPECT_NE(LineContaining(l, "unterhaltspfl. Kinder 2"), nullptr) << text;

    const Line* tabelle = LineStarting(l, "ab Jahr zu verst. Einkommen Besteuerung Kirchensteuer");
    const Line* j2019 = LineStarting(l, "2019 40.000,-- EUR");
    const Line* j2021 = LineStarting(l, "2021 45.000,-- EUR");
    // These have to be ASSERT, because the order checks below work with the found rows and make no
    // sense for a null pointer.
    ASSERT_NE(tabelle, nullptr) << text;
    ASSERT_NE(j2019, nullptr) << text;
    ASSERT_NE(j2021, nullptr) << text;
    EXPECT_LT(Index(l, tabelle), Index(l, j2019));
    EXPECT_LT(Index(l, j2019), Index(l, j2021));
    // The purchase is in 2024 and 2055 - 2024 = 31, which lies outside the window of incomes
    // shown.
    EXPECT_EQ(LineStarting(l, "2055"), nullptr) << "31 years after the purchase";
    EXPECT_NE(LineStarting(l,
                           "Ab 2021 wird von einer jährlichen Steigerung des Einkommens in Höhe von 3,00 % "
                           "ausgegangen."),
              nullptr)
        << text;

    const Line* satz1 = LineStarting(l, "Konkrete Angaben zum Einkommen von Erna Beispiel liegen nicht vor.");
    const Line* satz2 =
        LineStarting(l, "Es wird von einem Durchschnittssteuersatz in Höhe von 35,00 % ausgegangen.");
    ASSERT_NE(satz1, nullptr) << text;
    ASSERT_NE(satz2, nullptr) << text;
    // The sentences for Erna come after the last income row of Hans, so the buyers keep the order
    // in which they were added.
    EXPECT_LT(Index(l, j2021), Index(l, satz1));
    EXPECT_LT(Index(l, satz1), Index(l, satz2));
    // The buyers stand above the property data.
    EXPECT_LT(Index(l, satz2), Index(l, LineStarting(l, "Immobiliendaten")));
}

// Calls the height calculation directly, without printing a page. Whoever adds or removes a row in
// the buyer block has to change the sums here as well.
TEST_F(GrundlagenSeiteDb, TheBuyerBlockHeightCountsItsLines)
{
    struct Case
    {
        const char* name;
        std::function<void(CImmobilie&)> setup;
        // An average-rate buyer needs 8 * 16 = 128. Hans needs 96 + 32 + 16 + 9 = 153; the 2 * 16
        // covers 2019 and 2021, while 2055 adds nothing. Both together need 153 + 128 = 281, so
        // there is no extra gap between buyers.
        float hoehe; // line height 16, font size 10
    } const cases[] = {
        {"no buyer", [](CImmobilie&) {}, 0},
        {"average tax rate: eight lines", [](CImmobilie& i) { proptest::addBuyer(i, 100, 0, 30); }, 8 * 16},
        {"two incomes in the window, one growing", [](CImmobilie& i) { einkommen(*hansMuster(i)); },
         6 * 16 + 2 * 16 + 16 + 9},
        {"both buyers",
         [](CImmobilie& i) {
             einkommen(*hansMuster(i));
             proptest::addBuyer(i, 50, 0, 30);
         },
         6 * 16 + 2 * 16 + 16 + 9 + 8 * 16},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = grundlagenObjekt();
        c.setup(i);
        CBerechnungsgrundlagen seite;
        seite.Immobilie = &i;
        // The expected heights hold only for these two values, so they are set here instead of
        // relying on the page's defaults.
        seite.Zeilenhoehe = 16;
        seite.Schriftgroesse = 10;
        PDFBlock block(&seite);
        EXPECT_FLOAT_EQ(ErwerberblockHoehe(&block), c.hoehe);
    }
}

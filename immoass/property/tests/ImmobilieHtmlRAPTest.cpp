// The pension-building programme pages of the HTML proposal.
#include "BeispielImmobilie.h"
#include "HtmlCapture.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ReportPages.h"
#include "immoass/property/ReportProperty.h"
#include "platform/afxbase/CodePage.h"

#include <gtest/gtest.h>

#include <cmath>

using htmltest::enthaelt;
using htmltest::keineZahl;
using htmltest::seite;

namespace
{
// Gives each test a fresh sample purchase of April 2025 with the programme's inputs set by key:
// 100 a month, twenty years of pension and 2044 as the end year. The results come from
// RAPKalkulieren, which a test that reads them directly calls first. The fund name and the hint
// carry angle brackets and a percent sign, so the page tests can tell whether texts are escaped
// and pass through unchanged.
CImmobilie programm()
{
    CImmobilie i;
    proptest::clearInputs(i);
    proptest::beispielImmobilie(i);
    i.SetRAPWert("RAPLvBeitragMtl", 100);
    i.SetRAPWert("RAPRenteJahre", 20);
    i.SetRAPWert("RAPRenteZinssatz", 5);
    i.SetRAPWert("RAPRenteAusgabeaufschlag", 0);
    i.SetRAPWert("RAPLiqZinssatz", 3);
    i.SetRAPWert("RAPLiqAusgabeaufschlag", 0);
    i.SetRAPText("RAPLiqName", "Liquiditätsfonds <A>");
    i.SetRAPText("RAPHinweise", "Hinweis 100% <b>");
    i.SetRAPWert("RAPEndjahr", 2044);
    return i;
}
} // namespace

TEST(ImmobilieHtmlRAP, AmountsAndSentences)
{
    CImmobilie i = programm();
    i.RAPKalkulieren();
    // Purchase in April: nine months of the purchase year, none later.
    EXPECT_DOUBLE_EQ(i.RAPLvBeitrag(2025).value, 900);
    EXPECT_DOUBLE_EQ(i.RAPLvBeitrag(2026).value, 0);
    // Starting in March adds one month: ten times 100. RAPLvBeitrag follows the new date without
    // another RAPKalkulieren.
    proptest::setDates(i, "15.03.2025");
    EXPECT_DOUBLE_EQ(i.RAPLvBeitrag(2025).value, 1000);
    // Contributions from the purchase month to the end of the last year.
    proptest::setDates(i, "01.04.2025");
    i.RAPKalkulieren();
    // Nineteen full years, 2026 to 2044, and the nine months from April 2025 make 237. As this is
    // no multiple of twelve, the sentence speaks of months.
    EXPECT_EQ(i.RAPLvMonate, 19 * 12 + 9);
    EXPECT_EQ(i.RAPText2(), "insgesamt über 237 Monate");
    // A number of months that is set takes the place of the derived 237. 240 divides by twelve and
    // is written as 20 years, and the sum is 240 times 100.
    i.SetRAPWert("RAPLvMonate", 240);
    i.RAPKalkulieren();
    EXPECT_EQ(i.RAPText2(), "insgesamt über 20 Jahre");
    EXPECT_DOUBLE_EQ(i.RAPSummeLvBeitraege().value, 24000);
    i.SetRAPWert("RAPLvMonate", 1);
    i.RAPKalkulieren();
    EXPECT_EQ(i.RAPText2(), "insgesamt über 1 Monat");

    // The property value in the end year, down to whole thousands.
    const double wert = i.Objektwert(2044).value;
    EXPECT_DOUBLE_EQ(i.RAPObjektEndwert().value, std::floor(wert / 1000) * 1000);
    // With an index of 0 the value stays at the price of 123456.78, which gives 123000 in whole
    // thousands.
    CImmobilie glatt = programm();
    glatt.KpGrund = 0;
    glatt.KpAltbau = 123456.78;
    glatt.IndexObjektwert = 0;
    glatt.SetRAPWert("RAPEndjahr", 2025);
    glatt.RAPKalkulieren();
    EXPECT_DOUBLE_EQ(glatt.RAPObjektEndwert().value, 123000);

    // The fund runs from the purchase to the end of the last year and starts empty each time.
    EXPECT_EQ(i.RAPFonds.Beginn.year, 2025);
    EXPECT_EQ(i.RAPFonds.Ende.year, 2044);
    EXPECT_EQ(i.RAPFonds.Name, "Liquiditätsfonds <A>");
    const double stand = i.RAPFonds.GetStand(2044).value;
    i.RAPKalkulieren();
    EXPECT_DOUBLE_EQ(i.RAPFonds.GetStand(2044).value, stand);
}

TEST(ImmobilieHtmlRAP, TheEndYearIsTheFirstYearWithoutDebt)
{
    CImmobilie i = programm();
    // programm() sets 2044, which would be taken as it is. Clearing the input makes RAPKalkulieren
    // look for the end year itself.
    i.RAP.Endjahr.reset();
    i.RAPKalkulieren();
    // Strictly between the two bounds, so that neither the purchase year nor the fifty-year limit
    // can pass for a year found from the debt.
    ASSERT_GT(i.RAPEndjahr, 2025);
    ASSERT_LT(i.RAPEndjahr, 2025 + 49);
    EXPECT_EQ(i.sumRestschuld(i.RAPEndjahr).value, 0);
    EXPECT_GT(i.sumRestschuld(i.RAPEndjahr - 1).value, 0);
    EXPECT_EQ(i.RAPFonds.Ende.year, i.RAPEndjahr);
    // A loan that is never repaid ends the phase fifty years on.
    CDarlehen* ewig = i.addDarlehen();
    ewig->SetBrutto(1000);
    ewig->SetTilgungsart(1);
    i.RAPKalkulieren();
    // The purchase year counts as the first of the fifty, so the last is 2074.
    EXPECT_EQ(i.RAPEndjahr, 2025 + 49);
    // With no loans the debt is already 0 in the purchase year, and the search ends there.
    i.Darlehensliste.clear();
    i.RAPKalkulieren();
    EXPECT_EQ(i.RAPEndjahr, 2025);
}

TEST(ImmobilieHtmlRAP, BuyerSentence)
{
    struct Fall
    {
        const char* name;
        double progression;
        const char* geburt;
        const char* erwartet;
    };
    // The age is the purchase year less the birth year, 2025 - 1980 = 45. An average rate other
    // than 0 replaces income and marital status in the sentence.
    const Fall faelle[] = {
        {"no birth date: no age and no comma", 0, nullptr,
         "Ein lediger Erwerber mit einem zu versteuernden Einkommen von EUR 60.000,-- p.a. erwirbt eine "
         "Wohnimmobilie für EUR 250.000,--."},
        {"an age of two digits", 0, "01.01.1980",
         "Ein 45jähriger, lediger Erwerber mit einem zu versteuernden Einkommen von EUR 60.000,-- p.a. erwirbt eine "
         "Wohnimmobilie für EUR 250.000,--."},
        {"an average rate", 35.5, nullptr,
         "Ein Erwerber mit einem Durchschnittssteuersatz in Höhe von 35,5 % erwirbt eine Wohnimmobilie \nfür EUR "
         "250.000,--."},
    };
    for (const Fall& f : faelle)
    {
        CImmobilie i = programm();
        CErwerber* e = i.GetErwerber(0);
        e->Steuerdaten.Steuerprogression = f.progression;
        e->Steuerdaten.Familienstand = 1;
        if (f.geburt)
            e->Person.Geburtsdatum = CDatum(f.geburt);
        EXPECT_EQ(i.RAPText1(), f.erwartet) << f.name;
    }
}

TEST(ImmobilieHtmlRAP, Pages)
{
    CImmobilie i = programm();
    // RAPDrucken is given inputs alone, without a RAPKalkulieren before it.
    const std::string text = seite([&] { i.RAPDrucken(0); });
    for (const char* t : {"Renten - Aufbau - Programm", "Ergebnisrechnung Renten - Aufbau - Programm",
                          "FLV-Beiträge (monatlich EUR 100,--)", "Monatliche Rente - 20 Jahre - EUR ",
                          "Liquiditätsfonds &lt;A&gt;", "Hinweis 100% &lt;b&gt;", "Summe der FLV-Beiträge",
                          "Eingesetztes Eigenkapital beim Erwerb der Immobilie"})
        EXPECT_TRUE(enthaelt(text, t)) << t;
    EXPECT_FALSE(enthaelt(text, "<A>"));
    EXPECT_EQ(i.AktuelleSeite, 0) << "the programme's pages count no page";
    EXPECT_TRUE(i.NavigationList()->empty());

    // When the whole living area is used by the owner, the heading alone is printed, without the
    // programme and without the footer.
    CImmobilie selbst = programm();
    selbst.FlaecheSelbstgenutzt = selbst.Wohnflaeche;
    const std::string nur = seite([&] { selbst.RAPDrucken(0); });
    EXPECT_TRUE(enthaelt(nur, "<h3><br><br>Selbstnutzer</h3>\n"));
    EXPECT_FALSE(enthaelt(nur, "Renten - Aufbau"));
    EXPECT_FALSE(enthaelt(nur, "gedruckt mit"));
}

TEST(ImmobilieHtmlRAP, RestCapitalAboveNinetyCents)
{
    for (double stand : {0.90, 0.91})
    {
        CImmobilie i = programm();
        i.RAPKalkulieren();
        // The balance is forced after the calculation, since RAPKalkulieren fills the fund anew
        // and would overwrite it. 2044 is the fund's last year.
        i.RAPFonds.GetJahr(2044)->Stand = stand;
        const std::string text = seite([&] { i.RAPTabelle(0); });
        EXPECT_EQ(enthaelt(text, "Restkapital der"), stand > 0.9) << stand;
        // The verb follows the number of subjects: with a rest capital the sentence takes the
        // plural "ergeben", without it the singular "ergibt". At exactly 0.90 there is no rest
        // capital yet.
        EXPECT_EQ(enthaelt(text, "  ergeben aus einem Entnahmeplan"), stand > 0.9) << stand;
        EXPECT_EQ(enthaelt(text, " ergibt aus einem Entnahmeplan"), stand <= 0.9) << stand;
    }
}

TEST(ImmobilieHtmlRAP, ReportFunctionsAndKeys)
{
    const int handle = CreateProperty();
    proptest::beispielImmobilie(*ReportProperty(handle));
    // The setters answer 1 when the value was taken and 0 for an unknown key, the handle 0 or a
    // null text.
    EXPECT_EQ(SetPropertyData(handle, "RAPLvBeitragMtl", 50), 1);
    EXPECT_EQ(SetPropertySData(handle, "RAPLvBezeichnung", "Police"), 1);
    EXPECT_EQ(SetPropertyData(handle, "Unbekannt", 1), 0);
    EXPECT_EQ(SetPropertyData(0, "RAPLvBeitragMtl", 1), 0);
    EXPECT_EQ(SetPropertySData(handle, "RAPHinweise", nullptr), 0);
    EXPECT_EQ(ReportProperty(handle)->RAPMonatsbeitrag.value, 50);
    EXPECT_EQ(RAP(handle), 0) << "no report file open";
    EXPECT_EQ(RAP(0), 0);

    const std::filesystem::path dir = kvtest::uniqueTempDir("kvrap");
    const std::string pfad = (dir / "rap.html").string();
    // A refused handle must not leave an empty file behind.
    EXPECT_EQ(PrintRAP(0, pfad.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(pfad));
    EXPECT_EQ(PrintRAP(handle, pfad.c_str()), 1);
    // The file holds ä as the single byte E4. The escape ends before the g because g is no
    // hexadecimal digit; a following letter from a to f would be read as part of it.
    EXPECT_TRUE(enthaelt(htmltest::lesen(pfad), "Police-Beitr\xE4ge (monatlich EUR 50,--)"));
    std::filesystem::remove_all(dir);
    DeleteProperty(handle);
}

TEST(ImmobilieHtmlRAP, YieldSentence)
{
    struct Fall
    {
        double v, n;
        const char* erwartet;
    };
    // The rates are written as "%.1f" gives them.
    const Fall faelle[] = {
        {3, 5, "<br><br>Satz 4.0 &#x25;. <small>(Vorschüssig 3.0 &#x25; / Nachschüssig 5.0 &#x25;)<small>"},
        {17, 19, "<br><br>Satz 18.0 &#x25;. <small>(Vorschüssig 17.0 &#x25; / Nachschüssig 19.0 &#x25;)<small>"},
        {18, 18.2, "<br><br>Satz über 18 &#x25;."},
        {3.9, 4, ""},
        {100000, 12, "<br><br>Satz über 18 &#x25;."},
        {12, -100000, "<br><br>Satz über 18 &#x25;."},
        {-1, 12, ""},
        {100000, -1, ""},
    };
    for (const Fall& f : faelle)
    {
        EXPECT_EQ(immohtml::renditeSatz(f.v, f.n, "Satz"), f.erwartet) << f.v << " / " << f.n;
    }
}

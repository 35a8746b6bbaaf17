// The settable values of a property (names, order, column texts, input fields), its chart
// page count, and the labels that fall back to fixed wording.
#include "PropertyFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

using namespace proptest;

// Checks three sides of a property record that need no database: how printed charts are counted
// into pages, how settable values are found by field name, sorted and turned into text or input
// fields, and how empty labels get their wording. A settable value holds a field name and a
// display name, and reads its content from the record passed to its getters. The label getters
// also write to the record, so each label case starts with a fresh one.
TEST(ImmobilieGrafiken, TwoPrintedChartsToAPage)
{
    // Index is the number of printed charts. The page count is that number halved and rounded up,
    // so 5 charts need 3 pages and 0 charts need none.
    const int seiten[7] = {0, 1, 1, 2, 2, 3, 3};
    for (int n = 0; n <= 6; ++n)
    {
        CImmobilie i;
        // Sets the first n of the six slots and clears the rest explicitly, so the count does not
        // depend on the flags a new record starts with.
        for (int k = 0; k < 6; ++k)
            i.Grafiken[k].Drucken = k < n ? 1 : 0;
        EXPECT_EQ(i.GrafikPageCount(), seiten[n]) << n << " Grafiken";
    }
    // Any non-zero flag prints.
    CImmobilie i;
    for (CImmoGrafik& g : i.Grafiken)
        g.Drucken = 0;
    // The last slot alone, with flag 7, gives one page: the flag counts as one chart and its value
    // is not added up, which would give four pages.
    i.Grafiken[5].Drucken = 7;
    EXPECT_EQ(i.GrafikPageCount(), 1);
}

TEST(ImmobilieSetValues, NamesSortByteByByte)
{
    CImmobilie i;
    const struct
    {
        const char* feld;
        const char* name;
    } namen[] = {{"Zusatztext", "Zusatztext"},
                 {"Bezeichnung", "Objekt Bezeichnung"},
                 {"NKErhaltungsaufwand", "Erhaltungsaufwand"},
                 {"Gibtsnicht", ""}};
    // The display name may differ from the field name. A field name that is not known still
    // returns a usable value whose name is empty.
    for (const auto& c : namen)
        EXPECT_EQ(i.GetSetValueByFieldName(c.feld).GetName(), c.name) << c.feld;

    // The record itself is the comparator for sorting. An empty string compares before any text,
    // so this call can be true only if the empty display name is not compared as it stands.
    EXPECT_TRUE(i(CSetValue{"AnlageVJahr", "Anlage V Jahr", 0}, CSetValue{"BzFaelligkeit1", "", 0}));
    // Two equal names must compare as not less, because a sort needs a strict ordering.
    EXPECT_FALSE(i(CSetValue{"b", "Zuschuss", 0}, CSetValue{"a", "Zuschuss", 0}));
    i.SortSetValuesByName();
    // Position of a field in the sorted list, or the list size if the field is not in it.
    auto platz = [&](const char* feld) {
        for (size_t n = 0; n < i.SetValueListe.size(); ++n)
            if (i.SetValueListe[n].Feldname == feld)
                return n;
        return i.SetValueListe.size();
    };
    EXPECT_LT(platz("AnlageVJahr"), platz("BzFaelligkeit1"));
    // Capitals come before small letters: "monatliche Kosten ..." after "Zuschuss aus KfW".
    EXPECT_LT(platz("WDZuschuss"), platz("ZusatzKostenMtl"));
    EXPECT_LT(platz("Zusatztext"), platz("ZusatzKosten"));
    EXPECT_EQ(i.SetValueListe.back().GetName(), "monatliche Kosten steuerneutral ab Jahr");
}

TEST(ImmobilieSetValues, ColumnTextsByTypeAndAnUnknownName)
{
    CImmobilie i;
    i.Baujahr = 1998;
    i.Kauf = CDatum("15.03.2021");
    i.KpGrund = 12345.5;
    i.Erhaltungsaufwand = 4711.25;
    // The unknown name gives the type blank, and each getter then answers with an empty text or 0
    // instead of reading from the record.
    const CSetValue unbekannt = i.GetSetValueByFieldName("Gibtsnicht");
    EXPECT_EQ(unbekannt.GetType(), ' ');
    EXPECT_EQ(unbekannt.GetString(&i), "");
    EXPECT_EQ(unbekannt.GetMoneyString(&i), "");
    EXPECT_EQ(unbekannt.GetIntString(&i), "");
    EXPECT_EQ(unbekannt.GetDatumLong(&i), 0);

    EXPECT_EQ(i.GetSetValueByFieldName("Baujahr").GetIntString(&i), "1998");
    // A date becomes a number in the form year, month, day, so 15.03.2021 is 20210315 and such
    // numbers sort by time.
    EXPECT_EQ(i.GetSetValueByFieldName("Kauf").GetDatumLong(&i), 20210315);
    EXPECT_EQ(i.GetSetValueByFieldName("KpGrund").GetMoneyString(&i), "12.345,50");
    EXPECT_EQ(i.GetSetValueByFieldName("Strasse").GetType(), 'S');
    // The maintenance expense among the incidental costs, under the name layouts know.
    const CSetValue erhaltung = i.GetSetValueByFieldName("NKErhaltungsaufwand");
    // The field name has a prefix that the member lacks: 4711.25 was put into Erhaltungsaufwand
    // and is read back here. For a money value the general text and the money text are the same.
    EXPECT_EQ(erhaltung.GetType(), 'm');
    EXPECT_EQ(erhaltung.GetMoneyString(&i), "4.711,25");
    EXPECT_EQ(erhaltung.GetString(&i), "4.711,25");
    EXPECT_EQ(erhaltung.GetName(), "Erhaltungsaufwand");
}

TEST(ImmobilieSetValues, InputFieldsAreWrittenEscapedOrNotAtAll)
{
    CImmobilie i;
    const struct
    {
        const char* feld;
        const char* wert;
        const char* zeile;
    } cases[] = {
        {"KpGrund", "1234,5", "<input class=\"feld\" type=\"TEXT\" name=\"kp\" value=\"1.234,50\">\n"},
        {"Strasse", "Lindenweg 4",
         "<input class=\"feld\" type=\"TEXT\" name=\"kp\" value=\"Lindenweg 4\">\n"},
        {"Kauf", "15.03.2021", "<input class=\"feld\" type=\"TEXT\" name=\"kp\" value=\"15.03.2021\">\n"},
        {"Baujahr", "1998", "<input class=\"feld\" type=\"TEXT\" name=\"kp\" value=\"1998\">\n"},
        {"Strasse", "\"><script>",
         "<input class=\"feld\" type=\"TEXT\" name=\"kp\" value=\"&quot;&gt;&lt;script&gt;\">\n"},
        {"Strasse", "A & B", "<input class=\"feld\" type=\"TEXT\" name=\"kp\" value=\"A &amp; B\">\n"},
        {"Gibtsnicht", "1", ""},
    };
    for (const auto& c : cases)
    {
        std::ostringstream out;
        // The value is built from the field name alone, without a display name. Money is put into
        // its usual form on the way, 1234,5 becoming 1.234,50, and an unknown field writes nothing
        // at all.
        CSetValue{c.feld, "", 0}.PrintInputfield(out, "feld", "kp", c.wert);
        EXPECT_EQ(out.str(), c.zeile) << c.feld << " " << c.wert;
    }
    std::ostringstream out;
    // The class and the name of the input field are escaped as well, not just its value.
    CSetValue{"Strasse", "", 0}.PrintInputfield(out, "a\"b", "<n>", "x");
    EXPECT_EQ(out.str(), "<input class=\"a&quot;b\" type=\"TEXT\" name=\"&lt;n&gt;\" value=\"x\">\n");
}

TEST(ImmobilieWortlaut, EmptyLabelsTakeTheFixedWordingAndKeepIt)
{
    using Getter = std::string (CImmobilie::*)();
    // Pairs each getter with the member it falls back from, as member pointers, so one loop can
    // run the same checks on four labels. Only the beginning of the wording is compared.
    const struct
    {
        const char* name;
        Getter get;
        std::string CImmobilie::*spalte;
        const char* anfang;
    } cases[] = {
        {"BankGebBez", &CImmobilie::BankGebBez, &CImmobilie::BankgebBez, "Bankbearbeitungsgebühren"},
        {"MietGarantieText", &CImmobilie::MietGarantieText, &CImmobilie::MietgarantieText,
         "Mietgarantiegebühr"},
        {"AB_EinbaukuecheText1", &CImmobilie::AB_EinbaukuecheText1, &CImmobilie::ABEinbaukuecheText1,
         "Hiermit erteilt/erteilen der/die Unterzeichnende(n) den Auftrag"},
        {"AB_EinbaukuecheText2", &CImmobilie::AB_EinbaukuecheText2, &CImmobilie::ABEinbaukuecheText2,
         "Die Dekor- und Griffauswahl erfolgt nach Standardausführung"},
    };
    for (const auto& c : cases)
    {
        CImmobilie leer;
        const std::string text = (leer.*c.get)();
        EXPECT_EQ(text.rfind(c.anfang, 0), 0u) << c.name << ": " << text;
        // The getter has stored the wording in the record's own member, so calling it changes what
        // a later save would write.
        EXPECT_EQ(leer.*c.spalte, text) << c.name;
        // Three blanks count as a text of one's own: the fallback is taken for an empty label, not
        // for a blank one.
        for (const char* eigen : {"   ", "Eigener Text"})
        {
            CImmobilie i;
            i.*c.spalte = eigen;
            EXPECT_EQ((i.*c.get)(), eigen) << c.name;
        }
    }
    const std::string kueche = CImmobilie().AB_EinbaukuecheText1();
    EXPECT_NE(kueche.find("Die Küche erhält Markenelektrogeräte (Glaskeramik-Kochfeld, Elektroherd, "
                          "Kühl-Gefrierschrank-Kombination, Dunstabzugshaube)."),
              std::string::npos);
    EXPECT_EQ(kueche.find("Bosch"), std::string::npos);
}

TEST(ImmobilieWortlaut, TheRentPoolNoticeSilencesTheGuaranteeLabel)
{
    // With the notice set the label stays empty even when no text was entered, so the fixed
    // wording does not step in. Without the notice the entered text wins, and the wording fills an
    // empty one.
    const struct
    {
        int mietpool;
        const char* text;
        const char* erwartet;
    } cases[] = {
        {1, "Garantie", ""}, {1, "", ""}, {0, "Garantie", "Garantie"}, {0, "", "Mietgarantiegebühr"}};
    for (const auto& c : cases)
    {
        CImmobilie i;
        i.MietgarantieText = c.text;
        i.SetMietpool(c.mietpool);
        EXPECT_EQ(i.Mietpoolhinweis, c.mietpool);
        EXPECT_EQ(i.MietpoolText(), c.erwartet) << c.mietpool << "/" << c.text;
    }
}

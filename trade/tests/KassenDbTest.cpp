// The till's tables and figures on the real server: totals rounded once, the article look-up,
// the default unit, receipt lines as copies, and the statistics' rows.
#include "core/Escape.h"
#include "lists/MyList.h"
#include "trade/records/Kassenartikel.h"
#include "trade/records/Kassenbeleg.h"
#include "trade/records/Kassenposition.h"
#include "trade/KassenstatistikDlg.h"
#include "trade/records/tests/KassenDb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class Kasse : public KassenTabellenTest
{
  protected:
    // The statistics' rows as "field|field|..." in list order.
    std::vector<std::string> statistik(int ansicht, int zeitraum, const std::vector<const char*>& felder,
                                       const char* tag = "")
    {
        // The dialog is never shown. Its view, period and day fields are set directly, and Abfrage
        // then builds the query from them.
        CKassenstatistikDlg dlg(nullptr);
        dlg.m_nAnsicht = ansicht;
        dlg.m_nZeitraum = zeitraum;
        // With no day given, the dialog keeps the m_Tag it was constructed with.
        if (*tag)
            dlg.m_Tag = CString(tag);
        return zeilen(SecondFormatPass(dlg.Abfrage()), felder);
    }
};
} // namespace

TEST_F(Kasse, TheTotalRoundsTheSumOnceWhileEachLineShowsItsOwnRounding)
{
    const unsigned a = artikel("Trauben", "kg", 2.99);
    const unsigned b = beleg("2024-05-02 10:00:00");
    // One line is 0.3333 * 2.99 = 0.996567, shown as 1.00. Two lines add up to 1.993134, so the
    // receipt says 1,99; adding the rounded lines would give 2.00.
    zeile(b, a, 0.3333);
    zeile(b, a, 0.3333);
    CKassenbeleg beleg;
    ASSERT_TRUE(beleg.Seek(int(b)));
    EXPECT_EQ(std::string(beleg.Summe().Str()), "1,99");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(ROUND(Menge * VK, 2)) FROM kassenposition"), "1.00,1.00");
    EXPECT_EQ(value("SELECT Menge FROM kassenposition LIMIT 1"), "0.3333") << "four decimals kept";
    CKassenbeleg leer;
    // An ID that no receipt has, so there are no lines to add up; the sum must come out as 0.
    leer.ID = beleg.ID + 100;
    EXPECT_EQ(leer.Summe().value, 0) << "a receipt without lines";
}

TEST_F(Kasse, TheLookUpFindsTheFirstNameThatBeginsWithTheText)
{
    const unsigned apfel = artikel("Apfel", "kg", 1);
    artikel("Aprikose", "kg", 1);
    const unsigned birne = artikel("Birne", "kg", 1);
    const unsigned ananas = artikel("Ananas", "Stk", 1);
    const unsigned oneil = artikel("O'Neil %s", "Stk", 1);
    const unsigned prozent = artikel("100% Saft", "Stk", 1);
    CKassenartikel a;
    a.Bezeichnung1 = "bleibt";
    // "Ap" fits Apfel and Aprikose, and the first in name order wins. The empty text fits every
    // name and gives "100% Saft", as digits sort before letters. "%" and "_pfel" find nothing
    // because they are compared as plain characters; as LIKE wildcards they would hit.
    const struct
    {
        const char* text;
        unsigned id;
    } cases[] = {
        {"Ap", apfel},        {"ap", apfel}, {"", prozent}, {"An", ananas},     {"Bi", birne}, {"X", 0},
        {"O'Neil %s", oneil}, {"O'", oneil}, {"%", 0},      {"100% ", prozent}, {"_pfel", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(a.GetIDByBezeichnung(c.text), c.id) << c.text;
    // The look-up hands back an ID alone and loads nothing into the object it is called on.
    EXPECT_EQ(a.Bezeichnung1, "bleibt") << "the object keeps its fields";

    // The name found is booked as it stands.
    const unsigned b = beleg("2024-05-02 10:00:00");
    // The quote and the "%s" have to survive both escaping and formatting on their way into the
    // line.
    zeile(b, a.GetIDByBezeichnung("O'Neil %s"), 3);
    EXPECT_EQ(value("SELECT CONCAT(Bezeichnung1, '|', Menge) FROM kassenposition"), "O'Neil %s|3.0000");
    CKassenbeleg beleg;
    // Setting the ID is enough for Summe, no Seek is needed: 3 pieces at 1 make 3.
    beleg.ID = b;
    EXPECT_EQ(beleg.Summe().value, 3);
}

TEST_F(Kasse, AnEmptyUnitTakesTheMostFrequentOneAndASetUnitStays)
{
    CKassenartikel leer;
    leer.SetME();
    EXPECT_EQ(leer.ME, "") << "no articles, no unit";
    artikel("Apfel", "kg", 1);
    artikel("Birne", "kg", 1);
    artikel("Brot", "Stk", 1);
    CKassenartikel a;
    // Two articles use "kg" and one "Stk", so "kg" wins.
    a.SetME();
    EXPECT_EQ(a.ME, "kg");
    // SetME fills an empty unit only, so a unit already chosen is not overwritten by the most
    // frequent one.
    a.ME = "Bund";
    a.SetME();
    EXPECT_EQ(a.ME, "Bund");
}

TEST_F(Kasse, ALineIsACopyOfTheArticleAsItWasSold)
{
    const unsigned id = artikel("Apfel", "kg", 2.5, 1.2);
    CKassenartikel a;
    ASSERT_TRUE(a.Seek(int(id)));
    a.Bezeichnung2 = "rot";
    a.Text1 = "Boskop";
    a.Text2 = "aus der Region";
    CKassenposition p;
    // These three fields belong to the line and not to the article. The assignment from the
    // article must leave them alone, or the line would lose its identity, its receipt and its
    // quantity.
    p.ID = 77;
    p.IDParent = 5;
    p.Menge = 1.5;
    p = &a;
    EXPECT_EQ(p.ID, 77u);
    EXPECT_EQ(p.IDParent, 5u);
    EXPECT_EQ(p.Menge.value, 1.5);
    EXPECT_EQ(p.Bezeichnung1, "Apfel");
    EXPECT_EQ(p.Bezeichnung2, "rot");
    EXPECT_EQ(p.Text1, "Boskop");
    EXPECT_EQ(p.Text2, "aus der Region");
    EXPECT_EQ(p.ME, "kg");
    EXPECT_EQ(p.VK.value, 2.5);
    EXPECT_EQ(p.EK.value, 1.2);

    const unsigned b = beleg("2024-05-02 10:00:00");
    zeile(b, id, 1);
    // Changing the article after the sale tells a copy from a reference: a line that looked its
    // name and price up in the article would now show "Apfel neu" and 9.99.
    a.Bezeichnung1 = "Apfel neu";
    a.VK = 9.99;
    ASSERT_TRUE(a.Save());
    EXPECT_EQ(value("SELECT CONCAT(Bezeichnung1, '|', VK) FROM kassenposition"), "Apfel|2.50")
        << "an earlier line keeps its copy";
    EXPECT_EQ(value("SELECT CONCAT(Bezeichnung1, '|', VK) FROM kassenartikel"), "Apfel neu|9.99");
}

TEST_F(Kasse, TheDayRowOfThe2006ExampleAndTheSameDayUnder19PercentVat)
{
    const std::vector<const char*> felder = {"Datum",     "Einnahmen", "Wareneinsatz", "Rohertrag",
                                             "Aufschlag", "Menge",     "Kunden",       "UpK"};
    // The figures hang together: 4.50 - 2.61 = 1.89 profit, 1.89 / 2.61 = 72.41 % markup, and 4.50
    // / 2 customers = 2.25 each.
    einTag("2006-03-04");
    EXPECT_EQ(statistik(0, 0, felder),
              (std::vector<std::string>{"2006-03-04|4.50|2.61|1.89|72.41|1.25 Kg|2|2.25"}));
    // Moves the same receipts to 2024, so only the VAT rate differs. The cost 2.61 is 2.25 plus 16
    // %; with 19 % it is 2.6775, shown as 2.68. The markup comes from unrounded values: 1.8225 /
    // 2.6775 = 68.07 %, whereas 1.82 / 2.68 would give 67.91 %.
    exec("UPDATE kassenbeleg SET DatumZeit = DatumZeit + INTERVAL 18 YEAR");
    EXPECT_EQ(statistik(0, 0, felder),
              (std::vector<std::string>{"2024-03-04|4.50|2.68|1.82|68.07|1.25 Kg|2|2.25"}))
        << "from 2007 the cost of goods carries 19 % VAT";
}

TEST_F(Kasse, MonthAndYearRowsAreTheSumsOfTheirDays)
{
    // Two days share a month, three share a year and one lies in the year before, so each period
    // groups the days differently.
    einTag("2024-03-04");
    einTag("2024-03-20");
    einTag("2024-07-01");
    einTag("2023-12-31");
    const std::vector<const char*> felder = {"Einnahmen", "Wareneinsatz", "Rohertrag", "Menge", "Kunden"};
    EXPECT_EQ(statistik(0, 0, felder).size(), 4u);
    // Newest period first: July, then March with its two days, then December of the year before.
    EXPECT_EQ(statistik(0, 1, felder),
              (std::vector<std::string>{"4.50|2.68|1.82|1.25 Kg|2", "9.00|5.35|3.65|2.50 Kg|4",
                                        "4.50|2.68|1.82|1.25 Kg|2"}));
    // Sums are taken before rounding: three days cost 3 * 2.6775 = 8.0325, shown as 8.03, while
    // three rounded days would make 8.04.
    EXPECT_EQ(statistik(0, 2, felder),
              (std::vector<std::string>{"13.50|8.03|5.47|3.75 Kg|6", "4.50|2.68|1.82|1.25 Kg|2"}));
}

TEST_F(Kasse, TheArticleViewGroupsByNameAndCountsAnEmptyReceiptAsANamelessRow)
{
    einTag("2024-03-04");
    const unsigned brot2 = artikel("Brot", "Stk", 1.50, 0.50); // a second article of the same name
    // Adds 1 piece and 1.50 to the day's other bread. Both articles fall into one row of 3 pieces,
    // 3.50 and 2 customers, hence 1.75 per customer.
    zeile(beleg("2024-03-04 11:00:00"), brot2, 1);
    beleg("2024-03-04 12:00:00");                  // no lines
    zeile(beleg("2024-03-05 09:00:00"), brot2, 5); // another day
    const std::vector<const char*> felder = {"Bezeichnung1", "Menge", "ME", "Einnahmen", "Kunden", "UpK"};
    // The receipt without lines still counts as a customer, but has no name, quantity or takings
    // to show. The five loaves of the next day are left out, or bread would stand at 8.
    EXPECT_EQ(statistik(1, 0, felder, "04.03.2024"),
              (std::vector<std::string>{"||||1|", "Brot|3.0000|Stk|3.50|2|1.75",
                                        "Kirschen|1.2500|kg|2.50|1|2.50"}));
    // A day without any receipt gives no row at all, not even the nameless one.
    EXPECT_TRUE(statistik(1, 0, felder, "06.03.2024").empty());
}

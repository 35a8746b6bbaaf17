// The till's list statements on the real server: receipts with totals, their lines, the
// articles and the statistics by period and by article.
#include "trade/records/KassenListen.h"
#include "trade/records/tests/KassenDb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Zeilen = std::vector<std::string>;

class KassenListenDbTest : public KassenTabellenTest
{
};
} // namespace

// Each line is 0.333 * 2.99 = 0.99567. Added first and rounded once they make 1.99; rounded line
// by line they would make 2.00.
TEST_F(KassenListenDbTest, ReceiptsShowTheirTotalRoundedOnceNewestFirst)
{
    const unsigned a = artikel("Trauben", "kg", 2.99, 0);
    const unsigned alt = beleg("2024-05-02 10:00:00");
    zeile(alt, a, 0.333);
    zeile(alt, a, 0.333);
    const unsigned neu = beleg("2024-05-03 08:00:00");
    zeile(neu, a, 1);
    CKassenbeleg b;
    CKassenposition p;
    EXPECT_EQ(zeilen(kasse::BelegListe(b, p), {"ID", "Summe"}),
              (Zeilen{std::to_string(neu) + "|2.99", std::to_string(alt) + "|1.99"}));
}

// Here each line is rounded on its own: 0.99567 shows as 1.00, and 3 * 1.50 as 4.50. The other
// receipt's line is stored between the two, so the filter and the order are both put to use.
TEST_F(KassenListenDbTest, LinesOfAReceiptComeInTheirOrderWithTheirPrice)
{
    const unsigned a = artikel("Trauben", "kg", 2.99, 0);
    const unsigned b = artikel("Brot", "Stk", 1.50, 0);
    const unsigned eins = beleg("2024-05-02 10:00:00");
    const unsigned zwei = beleg("2024-05-02 11:00:00");
    zeile(eins, a, 0.333);
    zeile(zwei, b, 1);
    zeile(eins, b, 3);
    CKassenposition p;
    struct Case
    {
        unsigned beleg;
        Zeilen zeilen;
    };
    // The last ID belongs to no receipt: the statement must still run, and give no rows.
    const Case cases[] = {
        {eins, {"Trauben|1.00", "Brot|4.50"}},
        {zwei, {"Brot|1.50"}},
        {zwei + 1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zeilen(kasse::PositionenListe(p, c.beleg), {"Bezeichnung1", "Preis"}), c.zeilen) << c.beleg;
}

// By plain byte values "Äpfel" would come after "Zwiebeln"; the expected order needs a collation
// that sorts Ä with A.
TEST_F(KassenListenDbTest, ArticlesComeByName)
{
    artikel("Zwiebeln", "kg", 1, 0);
    artikel("Äpfel", "kg", 2, 0);
    artikel("Brot", "Stk", 3, 0);
    CKassenartikel a;
    EXPECT_EQ(zeilen(kasse::ArtikelListe(a), {"Bezeichnung1"}), (Zeilen{"Äpfel", "Brot", "Zwiebeln"}));
}

// A day's cost of goods is 1.25 * 1.00 + 2 * 0.50 = 2.25 before tax: 2.68 with 19 % VAT, 2.61 with
// 16 %. The quantity of a period counts the kilograms alone, so the two pieces of bread don't show
// in it. The two days of March 2024 add up to 9.00 and four customers, while March 2006 stays a
// row of its own in the month view.
TEST_F(KassenListenDbTest, StatisticsGroupByPeriodOrByArticleOfTheDay)
{
    einTag("2024-03-04");
    einTag("2024-03-20");
    einTag("2023-12-31");
    einTag("2006-03-04");
    using kasse::Ansicht;
    using kasse::Zeitraum;
    struct Case
    {
        // The name appears in the failure message, since the generated statements are long.
        const char* name;
        Ansicht ansicht;
        Zeitraum zeitraum;
        // The day as the number YYYYMMDD for the article view; the period cases pass 0.
        long tag;
        std::vector<const char*> felder;
        Zeilen zeilen;
    };
    const std::vector<const char*> summen = {"Datum", "Einnahmen", "Wareneinsatz", "Menge", "Kunden"};
    // In the article case each article has one customer, so UpK equals the takings and MpK the
    // quantity, as in 2.50 and 1.25 for the cherries.
    const Case cases[] = {
        {"Tage",
         Ansicht::Zeitraum,
         Zeitraum::Tag,
         0,
         summen,
         {"2024-03-20|4.50|2.68|1.25 Kg|2", "2024-03-04|4.50|2.68|1.25 Kg|2",
          "2023-12-31|4.50|2.68|1.25 Kg|2",
          // Before 2007 the cost of goods carries 16 % VAT.
          "2006-03-04|4.50|2.61|1.25 Kg|2"}},
        {"Monate",
         Ansicht::Zeitraum,
         Zeitraum::Monat,
         0,
         {"Einnahmen", "Menge", "Kunden"},
         {"9.00|2.50 Kg|4", "4.50|1.25 Kg|2", "4.50|1.25 Kg|2"}},
        {"Jahre",
         Ansicht::Zeitraum,
         Zeitraum::Jahr,
         0,
         {"Einnahmen", "Menge", "Kunden"},
         {"9.00|2.50 Kg|4", "4.50|1.25 Kg|2", "4.50|1.25 Kg|2"}},
        {"Artikel",
         Ansicht::Artikel,
         Zeitraum::Tag,
         20240304,
         {"Bezeichnung1", "Menge", "ME", "Einnahmen", "Kunden", "UpK", "MpK"},
         {"Brot|2.0000|Stk|2.00|1|2.00|2.00000000", "Kirschen|1.2500|kg|2.50|1|2.50|1.25000000"}},
        {"Artikel ohne Verkauf", Ansicht::Artikel, Zeitraum::Tag, 20240305, {"Bezeichnung1"}, {}},
    };
    CKassenbeleg b;
    CKassenposition p;
    for (const Case& c : cases)
        EXPECT_EQ(zeilen(kasse::Statistik(b, p, c.ansicht, c.zeitraum, c.tag), c.felder), c.zeilen) << c.name;
}

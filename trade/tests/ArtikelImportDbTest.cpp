// The supplier's article file into the catalogue: prices are read as German numbers only.
#include "core/Table.h"
#include "core/tests/CoreDb.h"
#include "trade/records/Artikel.h"
#include "trade/ArtikelImport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
class ArtikelImport : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so without
        // this check the lines below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CArtikel().Exists(1), 1);
    }
    // The file's rows below its titles, imported.
    static ArtikelImportResult importieren(const std::string& zeilen)
    {
        CTable t;
        std::istringstream is("ArtNr;Bezeichnung-1;Netto;Brutto\n" + zeilen);
        t.ParseCsv(is, ";");
        return ImportArtikel(t, {});
    }
    std::string katalog()
    {
        // Ordered by number, so the text does not depend on how the rows are stored. Two such
        // texts can be compared to show that nothing changed.
        return value("SELECT GROUP_CONCAT(CONCAT_WS('|',ArtNr,Ek,Vk) ORDER BY ArtNr SEPARATOR ' / ') FROM " +
                     std::string(CArtikel().GetFullTableName()));
    }
};
} // namespace

TEST_F(ArtikelImport, GermanPricesAreReadAndAnyOtherFormRefusesTheFile)
{
    // The point groups thousands and the comma starts the decimals: "1.234,50" becomes 1234.50 and
    // "0,5" becomes 0.50. A leading minus is accepted.
    const ArtikelImportResult gut = importieren("A-1;Schraube;1.234,50;1.469,06\nA-2;Mutter;0,5;-1,00\n");
    EXPECT_EQ(gut.Message(), "Es wurden 2 Artikel importiert");
    const std::string vorher = katalog();
    EXPECT_EQ(vorher, "A-1|1234.50|1469.06 / A-2|0.50|-1.00");
    struct Case
    {
        const char* preis;
        const char* form;
    };
    // None of these may be guessed at. "12.50" read leniently as German would drop the point and
    // become 1250, a hundred times the likely price.
    const Case cases[] = {
        {"12.50", "a point before the decimals"},
        {"1,234.56", "English grouping"},
        {"12,50-", "a minus behind"},
        {"EUR 12,50", "a currency in front"},
        {"(12,50)", "brackets"},
        {"−12,50", "a Unicode minus"},
        {"1e400", "an exponent"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.form);
        // The A-1 row is valid and would change its price from 1234.50 to 2.00. Writing rows
        // before the whole file is accepted would therefore show up in the catalogue text below.
        const ArtikelImportResult r =
            importieren("A-1;Schraube;2,00;2,38\nA-3;Neu;1,00;" + std::string(c.preis) + "\n");
        EXPECT_EQ(
            r.Message(),
            "Die Datei wurde nicht importiert; es wurde nichts ge\xC3\xA4ndert.\n\nZeile 4, Spalte 4: \"" +
                std::string(c.preis) + "\" ist kein Betrag der Form 1.234,56 oder -1.234,56.");
        EXPECT_EQ(katalog(), vorher) << "not even the rows before it";
    }
}

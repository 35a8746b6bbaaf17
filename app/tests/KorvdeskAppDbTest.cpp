// The one-time correction of garage and parking-space prices to unit prices.
#include "core/Escape.h"
#include "core/Global.h"
#include "immoass/property/Immobilie.h"
#include "platform/afxbase/MessageBox.h"
#include "app/KorvdeskApp.h"
#include "testsupport/TempPath.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Gives each test the database that DbTest prepares, opened a second time through m_db and set as
// the program's global connection, which the records and CKorvdeskApp in the tests work on. The
// configuration folder is a fresh temporary one.
class KorvdeskAppDb : public kvtest::DbTest
{
  protected:
    void SetUp() override
    {
        kvtest::DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here; otherwise the lines below would go on without a database.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_db.m_strName = databaseName();
        ASSERT_EQ(m_db.OpenDatabase(connection()), 1);
        SetDatabasePointer(&m_db, nullptr);
        m_dir = kvtest::uniqueTempDir("korvdeskappdb");
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    }
    void TearDown() override
    {
        // m_db is destroyed with the fixture, so the global pointer to it is cleared first.
        SetDatabasePointer(nullptr, nullptr);
        std::filesystem::remove_all(m_dir);
        kvtest::DbTest::TearDown();
    }
    CDatenbank m_db;
    std::filesystem::path m_dir;
};
} // namespace

TEST_F(KorvdeskAppDb, GaragePricesBecomeUnitPricesOnce)
{
    struct Case
    {
        double kpGarage;
        int anzahlGarage;
        double kpStellplatz;
        int anzahlStellplatz;
        double garageAfter;
        double stellplatzAfter;
    };
    // The last row mixes both cases: a price of 0 stays 0 despite a count of 3, while 4500 / 3
    // gives 1500.
    const Case cases[] = {
        {30000, 2, 8000, 4, 15000, 2000}, // totals of several units become unit prices
        {12000, 1, 5000, 1, 12000, 5000}, // one unit: the total is the unit price
        {9000, 0, 0, 0, 9000, 0},         // no count: nothing to divide by
        {0, 3, 4500, 3, 0, 1500},
    };
    {
        CImmobilie immobilie;
        ASSERT_EQ(immobilie.Exists(1), 1);
        for (const Case& c : cases)
        {
            immobilie.Blank();
            immobilie.KpGarage = c.kpGarage;
            immobilie.AnzahlGarage = c.anzahlGarage;
            immobilie.KpStellplatz = c.kpStellplatz;
            immobilie.AnzahlStellplatz = c.anzahlStellplatz;
            // The check below finds case i under ID i + 1, so the rows must go in in the order of
            // the table.
            ASSERT_NE(immobilie.QuickInsert(), 0u);
        }
    }
    CGlobal settings;
    ASSERT_EQ(settings.Exists(1), 1);

    CKorvdeskApp app;
    // The second run must change nothing: without the mark 30000 would become 15000 and then 7500.
    for (int run = 1; run <= 2; ++run)
    {
        app.FixGarageUnitPrices();
        EXPECT_EQ(settings.GetZahl("IMMOASS Garagen Einzelpreis ersetzt", 0), 1) << "run " << run;
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            std::string row = "SELECT CONCAT(CAST(ROUND(KpGarage) AS SIGNED), '|', CAST(ROUND(KpStellplatz) "
                              "AS SIGNED)) FROM immobilien WHERE ID=" +
                              std::to_string(i + 1);
            std::string expected = std::to_string(int(cases[i].garageAfter)) + "|" +
                                   std::to_string(int(cases[i].stellplatzAfter));
            EXPECT_EQ(value(row), expected) << "row " << i + 1 << ", run " << run;
        }
    }
}

// A start whose correction is refused halfway leaves prices and mark as they were, says so once,
// and the next start divides the prices once.
TEST_F(KorvdeskAppDb, ARefusedCorrectionChangesNothingAndIsDoneAtTheNextStart)
{
    {
        CImmobilie immobilie;
        ASSERT_EQ(immobilie.Exists(1), 1);
        immobilie.KpGarage = 30000;
        immobilie.AnzahlGarage = 2;
        immobilie.KpStellplatz = 8000;
        immobilie.AnzahlStellplatz = 4;
        ASSERT_NE(immobilie.QuickInsert(), 0u);
    }
    CGlobal settings;
    ASSERT_EQ(settings.Exists(1), 1);
    std::vector<std::string> boxes;
    // The handler collects the texts and answers at once, so no box waits for a user.
    const MessageBoxHandler previous = SetMessageBoxHandler([&boxes](HWND, const CString& text, const CString&, UINT) {
        boxes.push_back(text.str());
        return IDOK;
    });
    const std::string prices = "SELECT CONCAT(CAST(ROUND(KpGarage) AS SIGNED), '|', CAST(ROUND(KpStellplatz) AS "
                               "SIGNED)) FROM immobilien";
    // Refuses only an update that changes the parking-space price. The garages' update passes and
    // the correction fails between the two, which is the case that needs the rollback.
    exec("CREATE TRIGGER nur_garagen BEFORE UPDATE ON immobilien FOR EACH ROW BEGIN IF NEW.KpStellplatz <> "
         "OLD.KpStellplatz THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='gesperrt'; END IF; END");
    CKorvdeskApp app;
    app.FixGarageUnitPrices();
    EXPECT_EQ(value(prices), "30000|8000") << "the garages' update went back with the refused one";
    EXPECT_EQ(settings.GetZahl("IMMOASS Garagen Einzelpreis ersetzt", 0), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("gesperrt"), std::string::npos) << boxes[0];

    exec("DROP TRIGGER nur_garagen");
    // The mark is still unset, so the correction runs again, from the untouched totals: 30000 / 2
    // and 8000 / 4.
    app.FixGarageUnitPrices();
    EXPECT_EQ(value(prices), "15000|2000");
    EXPECT_EQ(settings.GetZahl("IMMOASS Garagen Einzelpreis ersetzt", 0), 1);
    EXPECT_EQ(boxes.size(), 1u);
    // The handler holds a reference to the local boxes and must be gone before boxes is.
    SetMessageBoxHandler(previous);
}

// The calls grid as a window would place it: columns set up, then a person's calls loaded.
#include "platform/afx/Dialog.h"
#include "shell/resource.h"
#include "telemarketing/GridTLAnrufe.h"
#include "telemarketing/tests/TelemarketingDb.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Places the calls grid in a real host dialog, without user input, and fills it from the database.
// Application, host and grid are built in that order and taken down in reverse.
class GridTLAnrufe : public TelemarketingDbTest
{
  protected:
    void SetUp() override
    {
        TelemarketingDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_dir = kvtest::uniqueTempDir("gridtlanrufe");
        // Set before the application object exists, so that settings kept under this directory end
        // up in the temporary one.
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_app = std::make_unique<CKvApp>();
        ASSERT_TRUE(m_host.CreateForRun(false));
        ASSERT_TRUE(m_grid.Create(CRect(0, 0, 560, 200), &m_host, 4711));
        // The columns must be set up before LoadPerson fills rows into them.
        m_grid.InitColumns();
    }
    void TearDown() override
    {
        m_grid.DestroyWindow();
        m_host.DestroyWindow();
        m_app.reset();
        std::filesystem::remove_all(m_dir);
        TelemarketingDbTest::TearDown();
    }
    // Times are packed as hour, minute, second: 81500 is 08:15. The zero defaults stand for a call
    // without a follow-up.
    void call(unsigned person, long datum, long zeit, const char* typ, const char* bemerkung, long wdv = 0,
              long wdvZeit = 0, const char* wdvTyp = "")
    {
        CTLAnruf a;
        a.IDPerson = person;
        a.IDTerminleger = tina;
        a.Datum = CDatum(datum);
        a.Zeit = CZeit(zeit);
        a.KontaktTyp = typ;
        a.Bemerkung = bemerkung;
        a.WdvDatum = CDatum(wdv);
        a.WdvZeit = CZeit(wdvZeit);
        a.WdvTyp = wdvTyp;
        ASSERT_NE(a.QuickInsert(false), 0u);
    }
    std::vector<std::string> row(int n)
    {
        std::vector<std::string> cells;
        for (int c = 0; c < 3; ++c)
            cells.push_back(m_grid.GetItemText(n, c));
        return cells;
    }

    std::filesystem::path m_dir;
    std::unique_ptr<CKvApp> m_app;
    CDialog m_host{IDD_LISTDLG, nullptr};
    CGridTLAnrufe m_grid;
};
} // namespace

TEST_F(GridTLAnrufe, CallsOfAPersonNewestFirstWithTheirTexts)
{
    // Inserted out of order, with two calls on the same day, so that both the date and the time
    // must take part in the sorting.
    call(5, 20260310L, 90000L, "Telefon", "erster Anruf");
    call(5, 20260312L, 81500L, "Telefon", "früh am Tag", 20260320L, 143000L, "Rückruf");
    call(5, 20260312L, 163000L, "Mail", "später am Tag");
    call(6, 20260401L, 100000L, "Telefon", "andere Person");

    // A person without calls leaves the title row, which counts as row 0.
    m_grid.LoadPerson(7);
    EXPECT_EQ(m_grid.GetRowCount(), 1) << "only the title row";

    // Loading again replaces the content: three calls and the title make four rows, and the call
    // of person 6 stays out.
    m_grid.LoadPerson(5);
    ASSERT_EQ(m_grid.GetRowCount(), 4);
    EXPECT_EQ(row(0), (std::vector<std::string>{"Anruf", "Bemerkung", "Wiedervorlage"}));
    // Without a follow-up the last cell is empty, not a zero date.
    EXPECT_EQ(row(1), (std::vector<std::string>{"12.03.2026 16:30 Mail", "später am Tag", ""}));
    EXPECT_EQ(row(2),
              (std::vector<std::string>{"12.03.2026 08:15 Telefon", "früh am Tag", "20.03.2026 14:30 Rückruf"}));
    EXPECT_EQ(row(3), (std::vector<std::string>{"10.03.2026 09:00 Telefon", "erster Anruf", ""}));
    EXPECT_FALSE(m_grid.IsEditable());
    // Three calls of person 5 and one of person 6: loading has neither added nor removed records.
    EXPECT_EQ(value("SELECT COUNT(*) FROM tlanruf"), "4");
}

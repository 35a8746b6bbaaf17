// The agents' online accesses as the access statistics list them: newest first, grouped per day,
// agent and buyer, between two dates, with the property and the buyer named.
#include "core/Escape.h"
#include "core/tests/CoreDb.h"
#include "immoass/exchange/ExchangeRes.h"
#include "immoass/exchange/ListeZugriffe.h"
#include "immoass/property/Immobilie.h"
#include "lists/tests/ListTestHost.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Zugriff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using ZugriffeListe = CoreDbTest;
using CHost = listtest::CHost<CListeZugriffe, IDD_IMMOBILIEN_ZUGRIFFE, IDC_ZUGRIFFE_LISTE>;

// Collects the shown text of one column from top to bottom, so that a single comparison covers the
// number of rows, their order and the date format.
std::vector<std::string> column(CListe& list, int c)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.push_back(list.GetCellText(i, c));
    return out;
}
} // namespace

TEST_F(ZugriffeListe, AccessLogByDateWithOrWithoutGrouping)
{
    ASSERT_EQ(CZugriff().Exists(1), 1);
    ASSERT_EQ(CImmobilie().Exists(1), 1);
    ASSERT_EQ(CAdresse().Exists(1), 1);
    exec("INSERT INTO immobilien (ID, Bezeichnung, Einheit) VALUES (1, 'Parkhaus', 'WE 3')");
    // The buyer is inserted as a record to obtain its key, which the access rows below refer to.
    CAdresse a;
    a.Suchbegriff = "KÄUFER";
    const unsigned kaeufer = a.QuickInsert(false);
    ASSERT_NE(kaeufer, 0u);
    // Two accesses on 1 March share agent and buyer and so collapse into one when grouped. The one
    // on 5 March belongs to number 9999 and has no first name. The rows go in oldest first, so the
    // expected order cannot come from the insertion.
    exec(Format(
        "INSERT INTO zugriffe (IDImmobilie, IDAdr, Datum, Zeit, VermittlerNummer, VermittlerVorname, "
        "VermittlerName, IPAdresse) VALUES (1, %u, 20260301, '09:00', 17, 'Eva', 'Engel', '10.0.0.1'), "
        "(1, %u, 20260301, '09:30', 17, 'Eva', 'Engel', '10.0.0.1'), (1, %u, 20260305, '11:00', 9999, '', "
        "'Zentrale', '10.0.0.2'), (1, %u, 20260310, '12:00', 17, 'Eva', 'Engel', '10.0.0.3')",
        kaeufer, kaeufer, kaeufer, kaeufer));
    // The start lies one day after the oldest accesses. The end is the day of the newest one,
    // which must still be listed, so the upper bound is inclusive. The unset date must act like no
    // bound.
    CDatum from(20260302L), to(20260310L), unset;
    struct Case
    {
        const char* what;
        const CDatum* from;
        const CDatum* to;
        bool grouped;
        std::vector<std::string> dates;
    };
    const Case cases[] = {
        {"every access, newest first",
         nullptr,
         nullptr,
         false,
         {"10.03.2026", "05.03.2026", "01.03.2026", "01.03.2026"}},
        {"grouped: one per day, agent and buyer, without 9999",
         nullptr,
         nullptr,
         true,
         {"10.03.2026", "01.03.2026"}},
        {"from a date", &from, nullptr, false, {"10.03.2026", "05.03.2026"}},
        {"up to a date, unset start", &unset, &to, true, {"10.03.2026", "01.03.2026"}},
    };
    CHost host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    // All cases load into the same list, so each load has to replace the rows of the one before.
    for (const Case& c : cases)
    {
        EXPECT_EQ(host.m_list.LoadData(c.from, c.to, c.grouped), int(c.dates.size())) << c.what;
        EXPECT_EQ(column(host.m_list, 0), c.dates) << c.what;
    }
    // Loaded again without grouping, because the last case left only the grouped rows and row 1
    // must be the access of 5 March.
    host.m_list.LoadData(nullptr, nullptr, false);
    EXPECT_EQ(host.m_list.GetCellText(0, 2), "Eva Engel");
    EXPECT_EQ(host.m_list.GetCellText(0, 3), "Parkhaus, WE 3");
    EXPECT_EQ(host.m_list.GetCellText(0, 4), "KÄUFER");
    EXPECT_EQ(host.m_list.GetCellText(1, 2), "Zentrale") << "a blank first name leaves no blank";
    host.DestroyWindow();
}

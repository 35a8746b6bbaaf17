// The lists of the video catalogue on records made through the record classes: films and free
// cassettes.
#include "trade/ListeVideo.h"
#include "lists/tests/FibuListsFixture.h"
#include "lists/tests/ListTestHost.h"
#include "lists/tests/resource.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

namespace
{
template <typename List> using CListHost = listtest::CHost<List, IDD_LISTTEST, IDC_LISTTEST_LIST>;
using listtest::clickHeader;
using listtest::column;
using listtest::FibuListsTest;
using listtest::titles;
} // namespace

TEST_F(FibuListsTest, FilmsSortByColumnOnlyWhenTheOrderChangesAndTheProfileKeepsIt)
{
    // Zorro is inserted first, so Alien at the top shows that the list sorts by cassette and not
    // by insertion.
    film(2, "Zorro", 240, 100, 1990);
    film(1, "Alien", 180, 90, 1979);
    CListHost<CListeVideo> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    EXPECT_EQ(titles(host.m_list), "Kassette|Titel|Serie|Genre|Land|Jahr|Regie|Brutto|Netto|Originaltitel");
    host.m_list.LoadData();
    EXPECT_EQ(host.m_list.GetOrder(), "IDKassette");
    EXPECT_EQ(column(host.m_list, 1), "Alien|Zorro");

    // By year, 1979 comes before 1990, the same sequence as by cassette. Only the order text and
    // the profile entry show that the click took effect.
    clickHeader(host.m_list, 5);
    EXPECT_EQ(host.m_list.GetOrder(), "Jahr, Titel");
    EXPECT_EQ(column(host.m_list, 1), "Alien|Zorro");
    EXPECT_EQ(m_app->GetProfileString("Video\\Liste", "letzte Sortierung", ""), CString("Jahr, Titel"));

    // The same column again: no descending order, no reload, no write.
    film(3, "Älter", 60, 30, 1950);
    // A different value is planted in the profile so that a write by the second click would be
    // noticed. The third film, already stored, would likewise raise the count to 3 on a reload.
    m_app->WriteProfileString("Video\\Liste", "letzte Sortierung", "Titel, Serie");
    clickHeader(host.m_list, 5);
    EXPECT_EQ(host.m_list.GetOrder(), "Jahr, Titel");
    EXPECT_EQ(host.m_list.GetCount(), 2) << "not reloaded";
    EXPECT_EQ(m_app->GetProfileString("Video\\Liste", "letzte Sortierung", ""), CString("Titel, Serie"));

    clickHeader(host.m_list, 0);
    EXPECT_EQ(column(host.m_list, 0), "1|2|3");
    // A column beyond the ten existing ones must leave the order as the previous click set it.
    clickHeader(host.m_list, 42);
    EXPECT_EQ(host.m_list.GetOrder(), "IDKassette");
    host.DestroyWindow();

    struct Case
    {
        const char* stored;
        const char* order;
    };
    // A stored order is taken over only if the list accepts it; other text falls back to
    // IDKassette, even when it starts with valid column names.
    const Case cases[] = {
        {"Serie, Titel, Jahr, ID", "Serie, Titel, Jahr, ID"},
        {"Datum; DROP TABLE video", "IDKassette"},
        {"Titel, Serie, (SELECT 1)", "IDKassette"},
    };
    for (const Case& c : cases)
    {
        m_app->WriteProfileString("Video\\Liste", "letzte Sortierung", c.stored);
        // The constructor alone reads the profile, so no window is needed.
        CListeVideo next;
        EXPECT_EQ(next.GetOrder(), c.order) << c.stored;
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM video"), "3");
}

TEST_F(FibuListsTest, FreeMinutesPerCassetteMostFirst)
{
    // Films on the same cassette are added up: 180 - 90 - 60 = 30 minutes free.
    film(1, "Alien", 180, 90);
    film(1, "Aliens", 180, 60);
    film(2, "Zorro", 240, 100);
    // A full cassette, 120 - 120 = 0, stays in the list and shows 0 rather than an empty cell.
    film(3, "Voll", 120, 120);
    film(4, "Leer A", 90, 0);
    CListHost<CListeVideoFreieKassetten> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    host.m_list.LoadData();
    EXPECT_EQ(titles(host.m_list), "Kassette|Frei");
    // Cassettes follow their free minutes downwards, 140, 90, 30, 0, and not their numbers.
    EXPECT_EQ(column(host.m_list, 0), "2|4|1|3");
    EXPECT_EQ(column(host.m_list, 1), "140|90|30|0");
    host.DestroyWindow();
}

#include "core/tests/CoreDb.h"
#include "family/kvdata/records/ListeQuelle.h"
#include "family/kvdata/records/Video.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ListeQuelleDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(video.Exists(1), 1);
        // Two films per cassette, so that a join on the cassette repeats every film.
        for (int i = 1; i <= 12; ++i)
        {
            CVideo v;
            v.IDKassette = (i + 1) / 2;
            v.Titel = "Film " + std::string(i < 10 ? "0" : "") + std::to_string(i);
            ids.push_back(v.QuickInsert(false));
        }
    }

    // The titles of the statement's rows as the server gives them, read past the layer under test.
    std::vector<std::string> titlesOf(const std::string& sql)
    {
        std::vector<std::string> titles;
        EXPECT_EQ(mysql_query(connection(), sql.c_str()), 0) << mysql_error(connection());
        MYSQL_RES* res = mysql_store_result(connection());
        if (!res)
            return titles;
        unsigned column = 0;
        for (MYSQL_FIELD* f = mysql_fetch_fields(res); column < mysql_num_fields(res); ++column)
            if (std::string(f[column].name) == "Titel")
                break;
        while (MYSQL_ROW row = mysql_fetch_row(res))
            titles.push_back(row[column] ? row[column] : "");
        mysql_free_result(res);
        return titles;
    }

    // Every row as the list reads it, position by position.
    std::vector<std::string> titlesRead(CListeQuelle& quelle)
    {
        std::vector<std::string> titles;
        for (int i = 0; i < quelle.Anzahl(); ++i)
        {
            MYSQL_ROW row = quelle.Zeile(i, &video, video);
            titles.push_back(row ? video.GetField(row, "Titel") : "<fehlt>");
        }
        return titles;
    }

    // Loads as the list does: a statement that cannot be paged is read whole.
    void load(CListeQuelle& quelle, const std::string& sql, int pageRows)
    {
        quelle.Neu();
        if (CListeQuelle::Seitenweise(sql))
        {
            quelle.Freigeben(video);
            quelle.Laden(video, sql, pageRows);
        }
        else
            quelle.Ganz(CListeQuelle::Abfrage(video, sql), video);
    }

    CVideo video;
    std::vector<unsigned> ids;
};
} // namespace

TEST_F(ListeQuelleDbTest, RowsComeInTheStatementsOrderWhateverTheWayTheyAreRead)
{
    struct Case
    {
        const char* name;
        const char* sql;
        int pageRows;
        // Rows of the first page before the IDs are read; 0 when the list is read whole at once.
        int firstPage;
        int rows;
    };
    const Case cases[] = {
        {"paged", "SELECT * FROM video ORDER BY Titel DESC", 5, 5, 12},
        {"paged with a condition", "SELECT * FROM video WHERE IDKassette>1 ORDER BY IDKassette DESC, ID", 3, 3,
         10},
        {"fewer rows than a page", "SELECT * FROM video ORDER BY Titel", 20, 0, 12},
        {"grouped", "SELECT IDKassette, MIN(Titel) AS Titel FROM video GROUP BY IDKassette ORDER BY IDKassette",
         2, 0, 6},
        {"no ID column", "SELECT Titel FROM video ORDER BY Titel DESC", 5, 0, 12},
        {"a join that repeats each film",
         "SELECT V.ID, V.Titel FROM video V JOIN video W ON W.IDKassette=V.IDKassette ORDER BY V.Titel, W.ID", 5,
         5, 24},
    };
    for (const Case& c : cases)
    {
        CListeQuelle quelle;
        load(quelle, c.sql, c.pageRows);
        EXPECT_EQ(quelle.SchluesselOffen(), c.firstPage > 0) << c.name;
        EXPECT_EQ(quelle.Anzahl(), c.firstPage > 0 ? c.firstPage : c.rows) << c.name;
        EXPECT_NE(quelle.Ergebnis(), nullptr) << c.name;
        EXPECT_EQ(quelle.Schluessel(&video), c.firstPage > 0) << c.name;
        EXPECT_FALSE(quelle.SchluesselOffen()) << c.name;
        EXPECT_EQ(quelle.Anzahl(), c.rows) << c.name;
        EXPECT_EQ(titlesRead(quelle), titlesOf(c.sql)) << c.name;
        quelle.Freigeben(video);
    }
}

// Read by the IDs first, a list has the same rows in the same order; its first set is one page
// unless the statement has to be read whole.
TEST_F(ListeQuelleDbTest, ReadByTheIdsFirstTheRowsAreTheSame)
{
    struct Case
    {
        const char* name;
        const char* sql;
        int pageRows;
        int rows;
        int firstSet; // rows in the first set read
    };
    const Case cases[] = {
        {"paged", "SELECT * FROM video ORDER BY Titel DESC", 5, 12, 5},
        {"paged with a condition", "SELECT * FROM video WHERE IDKassette>1 ORDER BY IDKassette DESC, ID", 3,
         10, 3},
        {"fewer rows than a page", "SELECT * FROM video ORDER BY Titel", 20, 12, 12},
        {"no rows", "SELECT * FROM video WHERE IDKassette>99 ORDER BY Titel", 5, 0, 0},
        {"no ID column", "SELECT Titel FROM video ORDER BY Titel DESC", 5, 12, 12},
        {"a join that repeats each film",
         "SELECT V.ID, V.Titel FROM video V JOIN video W ON W.IDKassette=V.IDKassette ORDER BY V.Titel, W.ID",
         5, 24, 24},
    };
    for (const Case& c : cases)
    {
        CListeQuelle quelle;
        quelle.Neu();
        quelle.LadenUeberSchluessel(video, c.sql, c.pageRows);
        EXPECT_FALSE(quelle.SchluesselOffen()) << c.name;
        EXPECT_EQ(quelle.Anzahl(), c.rows) << c.name;
        MYSQL_RES* first = quelle.Ergebnis();
        EXPECT_EQ(first ? int(mysql_num_rows(first)) : 0, c.firstSet) << c.name;
        EXPECT_EQ(titlesRead(quelle), titlesOf(c.sql)) << c.name;
        quelle.Freigeben(video);
    }
}

// Rows that are not the table's records (each film with the first film of its cassette, which
// so repeats) name their own key "ZeilenID": they are read page by page and keyed by it.
TEST_F(ListeQuelleDbTest, RowsNamingTheirOwnKeyArePagedThoughTheirRecordRepeats)
{
    const std::string sql = "SELECT W.ID AS ZeilenID, V.ID, V.Titel FROM video W JOIN video V ON "
                            "V.ID=(SELECT MIN(X.ID) FROM video X WHERE X.IDKassette=W.IDKassette) ORDER BY V.Titel, "
                            "W.ID";
    CListeQuelle quelle;
    load(quelle, sql, 5);
    ASSERT_TRUE(quelle.SchluesselOffen());
    quelle.Schluessel(&video);
    ASSERT_EQ(quelle.Anzahl(), 12);
    ASSERT_NE(quelle.Ergebnis(), nullptr);
    EXPECT_EQ(mysql_num_rows(quelle.Ergebnis()), 5u) << "the first page, not the whole set";
    std::vector<unsigned> keys;
    for (int i = 0; i < quelle.Anzahl(); ++i)
        keys.push_back(quelle.ID(i));
    EXPECT_EQ(keys, ids);
    EXPECT_EQ(titlesRead(quelle), titlesOf(sql));
    quelle.Freigeben(video);
}

TEST_F(ListeQuelleDbTest, IdsAreTheSnapshotOfTheLoadAndRowsFollowIt)
{
    CListeQuelle quelle;
    const std::string sql = "SELECT * FROM video ORDER BY ID";
    load(quelle, sql, 4);
    ASSERT_EQ(quelle.Anzahl(), 4);
    EXPECT_EQ(quelle.IdOf(quelle.Zeile(1, &video, video)), ids[1]);
    // Another desk deletes the first film and adds one before the IDs are read: the first page
    // is read again to match them.
    exec("DELETE FROM video WHERE ID=" + std::to_string(ids[0]));
    CVideo neu;
    neu.Titel = "Film 13";
    const unsigned idNeu = neu.QuickInsert(false);
    ASSERT_TRUE(quelle.Schluessel(&video));
    ASSERT_EQ(quelle.Anzahl(), 12);
    EXPECT_EQ(quelle.ID(0), ids[1]);
    EXPECT_EQ(quelle.ID(11), idNeu);
    EXPECT_EQ(quelle.ID(12), 0u);
    EXPECT_EQ(quelle.ID(-1), 0u);
    EXPECT_TRUE(quelle.Gelesen(3));
    EXPECT_FALSE(quelle.Gelesen(4));
    EXPECT_EQ(titlesRead(quelle), titlesOf(sql));

    // A row deleted after the snapshot is missing from its page; the others are read.
    CListeQuelle spaeter;
    load(spaeter, sql, 4);
    ASSERT_TRUE(spaeter.Schluessel(&video));
    exec("DELETE FROM video WHERE ID=" + std::to_string(ids[6]));
    EXPECT_EQ(spaeter.Zeile(5, &video, video), nullptr);
    MYSQL_ROW row = spaeter.Zeile(6, &video, video);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(video.GetField(row, "Titel"), "Film 08");
    EXPECT_EQ(spaeter.ID(5), ids[6]);
}

TEST_F(ListeQuelleDbTest, ARefusedReadShowsWhatIsThereAndAsksNoMoreUntilTheNextLoad)
{
    CListeQuelle quelle;
    load(quelle, "SELECT * FROM video ORDER BY Nichtda", 4);
    EXPECT_EQ(quelle.Anzahl(), 0);
    EXPECT_EQ(quelle.Ergebnis(), nullptr);
    EXPECT_FALSE(quelle.SchluesselOffen());
    EXPECT_EQ(quelle.Zeile(0, &video, video), nullptr);

    const std::string sql = "SELECT * FROM video ORDER BY ID";
    load(quelle, sql, 4);
    ASSERT_TRUE(quelle.Schluessel(&video));
    exec("RENAME TABLE video TO video_weg");
    EXPECT_EQ(quelle.Zeile(5, &video, video), nullptr);
    exec("RENAME TABLE video_weg TO video");
    EXPECT_EQ(quelle.Zeile(5, &video, video), nullptr) << "asked again after a failed read";
    MYSQL_ROW row = quelle.Zeile(2, &video, video);
    ASSERT_NE(row, nullptr) << "the first page stays";
    EXPECT_EQ(video.GetField(row, "Titel"), "Film 03");

    load(quelle, sql, 4);
    ASSERT_TRUE(quelle.Schluessel(&video));
    EXPECT_EQ(titlesRead(quelle), titlesOf(sql));

    // Without a table nothing is read.
    load(quelle, sql, 4);
    EXPECT_FALSE(quelle.Schluessel(nullptr));
    EXPECT_EQ(quelle.Anzahl(), 4);
}

TEST_F(ListeQuelleDbTest, GanzKeepsTheSetItIsHandedAgain)
{
    CListeQuelle quelle;
    quelle.Ganz(CListeQuelle::Abfrage(video, "SELECT * FROM video ORDER BY ID"), video);
    ASSERT_EQ(quelle.Anzahl(), 12);
    MYSQL_RES* shown = quelle.Ergebnis();
    quelle.Neu();
    quelle.Ganz(shown, video);
    EXPECT_EQ(quelle.Ergebnis(), shown);
    EXPECT_EQ(quelle.ID(11), ids[11]);
    quelle.Neu();
    quelle.Ganz(video.Query("SELECT * FROM video ORDER BY ID DESC"), video);
    EXPECT_EQ(quelle.Anzahl(), 12) << "a set not yet shown is taken over";
    EXPECT_EQ(quelle.ID(0), ids[11]);
    quelle.Neu();
    quelle.Ganz(nullptr, video);
    EXPECT_EQ(quelle.Anzahl(), 0);
    EXPECT_EQ(quelle.Ergebnis(), nullptr);
}

TEST_F(ListeQuelleDbTest, LoeschenDeletesAllOrNone)
{
    struct Case
    {
        const char* name;
        std::vector<int> films; // positions in ids; -1 for a row that is gone
        int refused;            // the film the hook keeps, -1 for none
        bool hookFails;         // the hook's own statement is refused
        bool ok;
        std::vector<size_t> deleted;
    };
    const Case cases[] = {
        {"every row", {0, 1, 2}, -1, false, true, {0, 1, 2}},
        {"the hook keeps one", {0, 1, 2}, 1, false, true, {0, 2}},
        {"nothing to do", {}, -1, false, true, {}},
        // Another desk was first: the row is gone as it should be.
        {"a row is gone already", {0, -1, 2}, -1, false, true, {0, 1, 2}},
        {"the hook's statement is refused", {0, 1}, -1, true, false, {}},
    };
    for (const Case& c : cases)
    {
        exec("DELETE FROM video");
        ids.clear();
        for (int i = 0; i < 3; ++i)
        {
            CVideo v;
            v.Titel = "Film " + std::to_string(i);
            ids.push_back(v.QuickInsert(false));
        }
        std::vector<unsigned> loeschen;
        for (int film : c.films)
            loeschen.push_back(film < 0 ? ids.back() + 100 : ids[size_t(film)]);
        std::vector<unsigned> asked;
        std::vector<size_t> geloescht{99};
        const bool ok = CListeQuelle::Loeschen(
            video, loeschen,
            [&](unsigned id) {
                asked.push_back(id);
                if (c.hookFails)
                    video.Execute("UPDATE video SET Nichtda=1");
                return c.refused < 0 || id != ids[size_t(c.refused)];
            },
            geloescht);
        EXPECT_EQ(ok, c.ok) << c.name;
        EXPECT_EQ(geloescht, c.deleted) << c.name;
        std::string remaining;
        for (size_t i = 0; i < ids.size(); ++i)
        {
            bool gone = false;
            for (size_t at : c.deleted)
                gone = gone || loeschen[at] == ids[i];
            if (!gone)
                remaining += (remaining.empty() ? "" : ",") + std::to_string(ids[i]);
        }
        EXPECT_EQ(value("SELECT IFNULL(GROUP_CONCAT(ID ORDER BY ID),'') FROM video"), remaining) << c.name;
        if (!c.hookFails && c.ok)
        {
            EXPECT_EQ(asked, loeschen) << c.name;
        }
    }
}

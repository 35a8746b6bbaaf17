// The chart as its settings page reads it, the account picker's search, and deleting an account by
// its number.
#include "fibu/records/KontenListe.h"
#include "fibu/records/tests/FibuRecordsDb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Loads, searches and deletes accounts of a small chart and compares the account numbers as one
// comma-separated string. konten() reads the chart the way KontenLaden delivers it, while
// gesucht() runs the statement that KontenSucheSql builds. Both use a CKonto of their own, so the
// one a test deletes through keeps its changes for the undo.
class KontenListeDbTest : public FibuRecordsDbTest
{
  protected:
    void SetUp() override
    {
        FibuRecordsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO konto (Konto,Bezeichnung) VALUES ('4400','Ausgaben'),('1200','Zentralbank'),"
             "('8400','Erlöse'),('1000','Kasse'),('9''1','Quote')");
        // 4400 has two postings but may be listed once, 1200 appears just as counter account and
        // still counts as used, and 9999 is not in the chart, so it must not turn up.
        exec("INSERT INTO buchung (Konto,Gegenkonto) VALUES ('4400','1200'),('4400','1200'),('1000','9999')");
    }
    std::string konten(bool nurBebuchte, const std::string& sortierung)
    {
        CKonto konto;
        MYSQL_RES* res = KontenLaden(konto, nurBebuchte, sortierung);
        EXPECT_NE(res, nullptr);
        std::string text;
        while (MYSQL_ROW row = konto.FetchRow(res))
            text += (text.empty() ? "" : ",") + konto.GetField(row, "Konto");
        konto.FreeResult(res);
        return text;
    }
    // The numbers the picker's search finds, in its order; "-" when it builds no statement.
    std::string gesucht(const std::string& text)
    {
        CKonto konto;
        // An empty statement means there is nothing to search for, which differs from a search
        // without hits.
        const std::string sql = KontenSucheSql(konto, text);
        if (sql.empty())
            return "-";
        MYSQL_RES* res = konto.Query(sql.c_str());
        EXPECT_NE(res, nullptr) << sql;
        std::string found;
        while (MYSQL_ROW row = konto.FetchRow(res))
            found += (found.empty() ? "" : ",") + konto.GetField(row, "Konto");
        konto.FreeResult(res);
        return found;
    }
};
} // namespace

TEST_F(KontenListeDbTest, EveryAccountOrThoseWithAPostingInTheChosenOrder)
{
    struct Case
    {
        bool nurBebuchte;
        const char* sortierung;
        const char* konten;
    } cases[] = {
        {false, "Konto", "1000,1200,4400,8400,9'1"},
        {false, "Bezeichnung", "4400,8400,1000,9'1,1200"},
        {true, "Konto", "1000,1200,4400"},
        {true, "Bezeichnung", "4400,1000,1200"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(konten(c.nurBebuchte, c.sortierung), c.konten) << c.nurBebuchte << " " << c.sortierung;
}

TEST_F(KontenListeDbTest, SearchTakesNamesOrNumbersByTheFirstCharacterAndMatchesLiterally)
{
    // Accounts with % and _ in them tell a literal match from a LIKE wildcard.
    exec("INSERT INTO konto (Konto,Bezeichnung) VALUES ('1210','Öl'),('1%00','Kasse%'),('3000','K_sse')");
    struct Case
    {
        const char* text;
        const char* konten;
    } cases[] = {
        {"", "-"},
        {"12", "1200,1210"},
        {"1", "1%00,1000,1200,1210"},
        {"Ka", "1000,1%00"},
        {"Kasse%", "1%00"},
        {"K_", "3000"},
        {"Öl", "1210"},
        {"9'", "9'1"},
        {"1%", "1%00"},
        {"%", ""},
        {"12' OR '1'='1", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gesucht(c.text), c.konten) << c.text;
}

TEST_F(KontenListeDbTest, DeletesTheAccountOfThatNumberOnly)
{
    CKonto konto;
    EXPECT_TRUE(KontoLoeschen(konto, "9'1"));
    // The whole text is taken as an account number. None matches, which is no failure, and 1200 is
    // still listed below.
    EXPECT_TRUE(KontoLoeschen(konto, "1200' OR '1'='1"));
    EXPECT_EQ(konten(false, "Konto"), "1000,1200,4400,8400");
    EXPECT_TRUE(KontoLoeschen(konto, "8400"));
    EXPECT_EQ(konten(false, "Konto"), "1000,1200,4400");
    // Both deletions went through this object, so one undo brings back 8400 and 9'1.
    CTabelle::UndoChanges(std::vector<CTabelle*>{&konto});
    EXPECT_EQ(konten(false, "Konto"), "1000,1200,4400,8400,9'1");
}

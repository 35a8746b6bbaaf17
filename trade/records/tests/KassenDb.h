/*
 * A fixture for tests of the till: after the shared database setup it requires the three tables,
 * and its helpers insert rows and return their new IDs. A test chains them, since a line needs the
 * ID of its receipt and of an article already stored. Results are compared as text, each row
 * flattened to one string by the statement helper.
 */
#pragma once
// The till's tables on the test server, with articles, receipts and receipt lines written
// straight into them.

#include "core/tests/CoreDb.h"
#include "trade/records/Kassenartikel.h"
#include "trade/records/Kassenbeleg.h"
#include "trade/records/Kassenposition.h"
#include "trade/tests/KassenDaten.h"

#include <string>
#include <vector>

class KassenTabellenTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CKassenartikel().Exists(1), 1);
        ASSERT_EQ(CKassenbeleg().Exists(1), 1);
        ASSERT_EQ(CKassenposition().Exists(1), 1);
    }
    static unsigned artikel(const char* name, const char* me, double vk, double ek = 0)
    {
        return kvtest::kassenartikel(name, me, vk, ek);
    }
    static unsigned beleg(const char* datumZeit)
    {
        CKassenbeleg b;
        b.DatumZeit = CString(datumZeit);
        return b.QuickInsert();
    }
    // The article is read back and assigned to the line first; receipt and quantity are set
    // afterwards so that the assignment cannot overwrite them.
    static unsigned zeile(unsigned idBeleg, unsigned idArtikel, double menge)
    {
        CKassenartikel a;
        EXPECT_TRUE(a.Seek(int(idArtikel)));
        CKassenposition p;
        p = &a;
        p.IDParent = idBeleg;
        p.Menge = menge;
        return p.QuickInsert();
    }
    // The rows of a statement as "field|field|..." in its order.
    static std::vector<std::string> zeilen(const std::string& sql, const std::vector<const char*>& felder)
    {
        std::vector<std::string> rows;
        CKassenbeleg b;
        MYSQL_RES* res = b.Query(sql.c_str());
        // A refused statement is recorded as a failure and gives no rows, so a test that expects
        // an empty list still fails.
        EXPECT_NE(res, nullptr) << sql;
        if (!res)
            return rows;
        while (MYSQL_ROW row = b.FetchRow(res))
        {
            std::string line;
            // The separator goes before every field but the first: two fields give "7|2.99".
            for (size_t i = 0; i < felder.size(); ++i)
                line += (i ? "|" : "") + b.GetField(row, felder[i]);
            rows.push_back(line);
        }
        b.FreeResult(res);
        return rows;
    }
    // 1.25 kg at 2.00 (EK 1.00) and 2 pieces at 1.00 (EK 0.50) on two receipts of the day.
    void einTag(const std::string& tag)
    {
        // The takings are 1.25 * 2.00 + 2 * 1.00 = 4.50. Each call stores two new articles, so
        // days share names but not article IDs.
        const unsigned kg = artikel("Kirschen", "kg", 2.00, 1.00);
        const unsigned stk = artikel("Brot", "Stk", 1.00, 0.50);
        zeile(beleg((tag + " 09:00:00").c_str()), kg, 1.25);
        zeile(beleg((tag + " 10:00:00").c_str()), stk, 2);
    }
};

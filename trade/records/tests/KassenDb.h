#pragma once
// The till's tables on the test server, with articles, receipts and receipt lines written
// straight into them.

#include "core/tests/CoreDb.h"
#include "trade/records/Kassenartikel.h"
#include "trade/records/Kassenbeleg.h"
#include "trade/records/Kassenposition.h"
#include "trade/tests/KassenDaten.h"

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
};

#pragma once
// The test database as the open data set, with the tables of the bookkeeping's lines, postings
// and chart, as the program has them after its start.

#include "core/Datenstamm.h"
#include "core/tests/CoreDb.h"
#include "family/kvdata/records/Buchung.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvimmoass/records/Konto.h"

class FibuRecordsDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetFibuDatabasePointer(&m_db);
        ASSERT_EQ(CKonto().Exists(1), 1);
        ASSERT_EQ(CBuchung().Exists(1), 1);
        ASSERT_EQ(CBuchungszeile().Exists(1), 1);
        // A write reads whether the data set is closed; inside a transaction a failed read
        // would fail the whole.
        ASSERT_EQ(CDatenstamm().Exists(1), 1);
    }
    void TearDown() override
    {
        SetFibuDatabasePointer(nullptr);
        CoreDbTest::TearDown();
    }
};

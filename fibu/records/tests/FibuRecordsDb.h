#pragma once
// The test database as the open data set, with the tables of the bookkeeping's lines, postings
// and chart, as the program has them after its start.

#include "core/Datenstamm.h"
#include "family/kvdata/records/Buchung.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvimmoass/records/Konto.h"
#include "family/kvimmoass/records/tests/FibuDb.h"

class FibuRecordsDbTest : public FibuDbTest
{
  protected:
    void SetUp() override
    {
        FibuDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CKonto().Exists(1), 1);
        ASSERT_EQ(CBuchung().Exists(1), 1);
        ASSERT_EQ(CBuchungszeile().Exists(1), 1);
        // A write reads whether the data set is closed; inside a transaction a failed read
        // would fail the whole.
        ASSERT_EQ(CDatenstamm().Exists(1), 1);
    }
};
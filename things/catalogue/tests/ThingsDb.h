/*
 * Readies the catalogue's tables before a test body runs, on top of the core database fixture. Its
 * helpers store entries through CThing but read back with plain SQL through value(), so a test
 * compares what the rows hold, not what an object in memory says.
 */
#pragma once
// A db test with every table of the catalogue and small helpers to plant entries.

#include "things/catalogue/ThingPic.h"
#include "controls/XPicture.h"
#include "core/RowReading.h"
#include "core/tests/CoreDb.h"
#include "things/catalogue/Thing.h"
#include "things/catalogue/ThingSel.h"
#include "things/catalogue/ThingValue.h"
#include "things/catalogue/ThingWord.h"
#include "things/catalogue/Word.h"
#include "things/catalogue/XSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ThingsDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A fatal failure or skip in the base SetUp only leaves that function, so it has to be
        // asked for here before the tables are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CThing().Exists(1), 1);
        ASSERT_EQ(CThingPC().Exists(1), 1);
        ASSERT_EQ(CThingRelated().Exists(1), 1);
        ASSERT_EQ(CThingDeal().Exists(1), 1);
        ASSERT_EQ(CThingPic().Exists(1), 1);
        ASSERT_EQ(CThingValDef().Exists(1), 1);
        ASSERT_EQ(CThingValue().Exists(1), 1);
        ASSERT_EQ(CThingAtt().Exists(1), 1);
        ASSERT_EQ(CWord().Exists(1), 1);
        ASSERT_EQ(CThingWord().Exists(1), 1);
        ASSERT_EQ(CThingSel().Exists(1), 1);
        ASSERT_EQ(CXSelection().Exists(1), 1);
        ASSERT_EQ(CXAttachment().Exists(1), 1);
        ASSERT_EQ(CXPicture().Exists(1), 1);
    }

    unsigned entry(const std::string& name, const std::string& text = "", const std::string& no = "")
    {
        CThing t;
        t.Name = name;
        t.Text = text;
        t.No = no;
        // Insert returns 0 on failure. ASSERT cannot be used in a function that returns a value,
        // so the test goes on with ID 0 after the failure is recorded.
        const unsigned id = unsigned(t.Insert());
        EXPECT_NE(id, 0u) << name;
        return id;
    }
    // Takes all that follows FROM, so a condition can come along: "words WHERE ID=5".
    int count(const std::string& sql) { return std::stoi(value("SELECT COUNT(*) FROM " + sql)); }
    // The entry's words, sorted, joined by blanks.
    std::string wordsOf(unsigned thing)
    {
        return value(
            "SELECT GROUP_CONCAT(W.Word ORDER BY W.Word SEPARATOR ' ') FROM thingswords TW JOIN words W "
            "ON W.ID=TW.IDWord WHERE TW.IDThing=" +
            std::to_string(thing));
    }
    std::string column(const std::string& table, const std::string& col, unsigned id)
    {
        return value("SELECT " + col + " FROM " + table + " WHERE ID=" + std::to_string(id));
    }
};

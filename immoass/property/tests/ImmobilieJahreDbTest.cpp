// Every yearly value of a saved property over forty years, loaded and calculated as a proposal
// does it, against a table written from an earlier run: any change in a figure, down to its last
// bit, or in a caption shows up here. To write the table anew (only when a figure is meant to
// change), run this test with KV_JAHRESTABELLE_SCHREIBEN=1.
#include "ImmobilieJahreBeispiel.h"
#include "core/tests/CoreDb.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const std::string kTabelle = std::string(KV_SOURCE_DIR) + "/immoass/property/tests/data/immobilie_jahre_40.txt";

class ImmobilieJahreDb : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(jahrebeispiel::tabellenAnlegen());
    }
};

// One line per value: year, name and the value with all its digits (%.17g gives a double back
// exactly) or the text.
struct Zeilen
{
    std::vector<std::string> zeilen;
    void operator()(int jahr, const std::string& name, double wert)
    {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", wert);
        zeilen.push_back(std::to_string(jahr) + "\t" + name + "\t" + buf);
    }
    void operator()(int jahr, const std::string& name, const std::string& text)
    {
        zeilen.push_back(std::to_string(jahr) + "\t" + name + "\t" + text);
    }
};

std::vector<std::string> lesen(const char* pfad)
{
    std::vector<std::string> zeilen;
    std::ifstream in(pfad);
    for (std::string zeile; std::getline(in, zeile);)
        zeilen.push_back(zeile);
    return zeilen;
}

Zeilen durchlauf(unsigned id)
{
    CImmobilie i;
    jahrebeispiel::laden(i, id);
    jahrebeispiel::fonds(i);
    Zeilen z;
    jahrebeispiel::jahre(i, z);
    jahrebeispiel::summen(i, z);
    return z;
}
} // namespace

TEST_F(ImmobilieJahreDb, FortyYearsOfASavedPropertyStayAsTabled)
{
    const unsigned id = jahrebeispiel::speichern(40);
    ASSERT_NE(id, 0u);
    const Zeilen erster = durchlauf(id);
    if (std::getenv("KV_JAHRESTABELLE_SCHREIBEN"))
    {
        std::ofstream out(kTabelle);
        for (const std::string& z : erster.zeilen)
            out << z << "\n";
        GTEST_SKIP() << "table written to " << kTabelle;
    }
    const std::vector<std::string> erwartet = lesen(kTabelle.c_str());
    ASSERT_FALSE(erwartet.empty()) << kTabelle;
    ASSERT_EQ(erster.zeilen.size(), erwartet.size());
    int abweichungen = 0;
    for (size_t n = 0; n < erwartet.size() && abweichungen < 20; ++n)
        if (erster.zeilen[n] != erwartet[n])
        {
            ++abweichungen;
            ADD_FAILURE() << "line " << n + 1 << ": got \"" << erster.zeilen[n] << "\", expected \""
                          << erwartet[n] << "\"";
        }

    // A second record loaded from the same rows gives the same table: nothing of the first run
    // is kept anywhere.
    const Zeilen zweiter = durchlauf(id);
    EXPECT_EQ(zweiter.zeilen, erster.zeilen);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ImmobilieJahreDb, TheSameRecordRunAgainGivesTheSameYears)
{
    const unsigned id = jahrebeispiel::speichern(40);
    ASSERT_NE(id, 0u);
    CImmobilie i;
    jahrebeispiel::laden(i, id);
    Zeilen laeufe[3];
    for (Zeilen& z : laeufe)
    {
        jahrebeispiel::fonds(i);
        // The last run asks for each year on its own, without totals carried in a year run.
        if (&z == &laeufe[2])
            jahrebeispiel::jahreEinzeln(i, z);
        else
            jahrebeispiel::jahre(i, z);
    }
    EXPECT_EQ(laeufe[1].zeilen, laeufe[0].zeilen);
    EXPECT_EQ(laeufe[2].zeilen, laeufe[0].zeilen);
}

TEST_F(ImmobilieJahreDb, AnEditBetweenTwoRunsReachesTheSecond)
{
    const unsigned id = jahrebeispiel::speichern(40);
    ASSERT_NE(id, 0u);
    // A dialog writes the loan's columns directly.
    auto aendern = [](CImmobilie& immobilie) {
        immobilie.Darlehensliste[0]->NominalProzent = 4.5;
        immobilie.Darlehensliste[0]->SetZinsstufen({});
    };
    auto rechnen = [](CImmobilie& immobilie, Zeilen& z) {
        jahrebeispiel::fonds(immobilie);
        jahrebeispiel::jahre(immobilie, z);
    };
    CImmobilie i;
    jahrebeispiel::laden(i, id);
    Zeilen vorher, nachher, frisch;
    rechnen(i, vorher);
    aendern(i);
    rechnen(i, nachher);
    EXPECT_NE(nachher.zeilen, vorher.zeilen);

    // The next run works with the written columns, as a record loaded afresh and changed alike.
    CImmobilie neu;
    jahrebeispiel::laden(neu, id);
    aendern(neu);
    rechnen(neu, frisch);
    EXPECT_EQ(nachher.zeilen, frisch.zeilen);
}

// The statements the server received on the test's connection so far, the asking one included.
TEST_F(ImmobilieJahreDb, TheSavingsAccountReadsOnceAndTheYearsNeverAsk)
{
    const unsigned id = jahrebeispiel::speichern(40);
    ASSERT_NE(id, 0u);
    auto fragen = [this] {
        return std::stol(value("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS "
                               "WHERE VARIABLE_NAME='Questions'"));
    };
    CImmobilie i;
    jahrebeispiel::laden(i, id);
    Zeilen z;
    const long vorFonds = fragen();
    jahrebeispiel::fonds(i);
    const long vorJahren = fragen();
    jahrebeispiel::jahre(i, z);
    const long danach = fragen();
    // One statement for the separate deposits of all years, then none while the years run.
    EXPECT_EQ(vorJahren - vorFonds - 1, 1);
    EXPECT_EQ(danach - vorJahren - 1, 0);
}

// The names of the rent guarantee fee offered for a property.
#include "core/tests/CoreDb.h"
#include "immoass/property/ImmobilienAngebot.h"
#include "immoass/property/MietgarantieTexte.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class MietgarantieTexteDb : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CImmobilie().Exists(1), 1);
        ASSERT_EQ(CImmobilienAngebot().Exists(1), 1);
    }
    // Works for properties and proposals alike, since both have the two fields set here. The
    // object name is the same throughout, so the records differ in the guarantee text alone.
    template <class Satz> static void mitText(const char* text)
    {
        Satz s;
        s.Bezeichnung = "Lindenhof";
        s.MietgarantieText = text;
        ASSERT_NE(s.QuickInsert(false), 0u);
    }
};

using Texte = std::vector<std::string>;
} // namespace

// Texts are compared without regard to case: "mietgarantiegebühr" merges into the standard name
// and "GARANTIE" into the property's "Garantie". Empty and blank texts are dropped. The property
// texts are sorted, which puts "Garantie" before the earlier stored "Zuschlag Garantie", and
// proposals follow after them.
TEST_F(MietgarantieTexteDb, StandardNameFirstThenPropertiesThenProposalsEachOnce)
{
    mitText<CImmobilie>("Zuschlag Garantie");
    mitText<CImmobilie>("mietgarantiegebühr");
    mitText<CImmobilie>("   ");
    mitText<CImmobilie>("Garantie");
    mitText<CImmobilie>("Garantie");
    mitText<CImmobilienAngebot>("GARANTIE");
    mitText<CImmobilienAngebot>("");
    mitText<CImmobilienAngebot>("Angebotsgarantie");
    EXPECT_EQ(MietgarantieTexte(&m_db),
              (Texte{"Mietgarantiegebühr", "Garantie", "Zuschlag Garantie", "Angebotsgarantie"}));
}

// A table that cannot be read costs just its own texts: without immobilien the proposal's name is
// still offered, and without both the standard name remains.
TEST_F(MietgarantieTexteDb, WithoutStoredTextsOrReadableTablesOnlyTheStandardName)
{
    EXPECT_EQ(MietgarantieTexte(&m_db), Texte{"Mietgarantiegebühr"});
    mitText<CImmobilienAngebot>("Angebotsgarantie");
    exec("DROP TABLE immobilien");
    EXPECT_EQ(MietgarantieTexte(&m_db), (Texte{"Mietgarantiegebühr", "Angebotsgarantie"}));
    exec("DROP TABLE immobilienangebote");
    EXPECT_EQ(MietgarantieTexte(&m_db), Texte{"Mietgarantiegebühr"});
}

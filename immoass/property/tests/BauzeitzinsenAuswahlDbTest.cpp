// The building-period interest handed to selected units that were saved without any date.
#include "ProjektFixture.h"

#include "core/Escape.h"

namespace
{
class BauzeitzinsenAuswahlDb : public ProjektDb
{
  protected:
    unsigned ohneDaten(const char* name, int selected)
    {
        CImmobilie i;
        i.Bezeichnung = name;
        i.selected = selected;
        return i.QuickInsert(false);
    }
    std::string bauzeit(unsigned id)
    {
        // CONCAT_WS skips NULL arguments, so IFNULL turns a missing due date into '-' and keeps it
        // visible as a third part.
        return value(Format(
            "SELECT CONCAT_WS(':', BauzeitzinsenArt, BauzeitzinsenBetrag, IFNULL(BzFaelligkeit1, '-')) "
            "FROM immobilien WHERE ID=%u",
            id));
    }
};
} // namespace

TEST_F(BauzeitzinsenAuswahlDb, UnitsSavedWithoutDatesTakeTheInterestUnderTheProgramsSessionMode)
{
    const unsigned quelle = ohneDaten("Quelle", 1);
    const unsigned ziel = ohneDaten("Ziel", 1);
    exec(Format("UPDATE immobilien SET BauzeitzinsenArt=3, BauzeitzinsenBetrag=800 WHERE ID=%u", quelle));
    CImmobilie q;
    // Loaded after the UPDATE, so q carries the type 3 and the amount 800 that the other selected
    // unit has to take over.
    ASSERT_EQ(q.Seek(int(quelle)), 1);
    // Shown with a failure because the SQL mode decides whether MySQL accepts empty dates; the
    // session's mode may differ from this one.
    const std::string modus = value("SELECT @@GLOBAL.sql_mode");
    SCOPED_TRACE("server mode " + modus);
    EXPECT_TRUE(q.BauzeitzinsenAnAuswahl());
    EXPECT_EQ(bauzeit(ziel), bauzeit(quelle));
}

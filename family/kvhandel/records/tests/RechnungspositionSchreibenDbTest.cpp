// Writing an invoice line while another desk works on the same line.
#include "core/tests/ZweiterArbeitsplatz.h"
#include "family/kvhandel/records/RechnungspositionSchreiben.h"
#include "family/kvhandel/records/tests/HandelDb.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
class RechnungspositionSchreibenDbTest : public HandelDbTest
{
  protected:
    std::string zeile(unsigned id)
    {
        return value("SELECT CONCAT(Bezeichnung,' ',Menge,' ',Einzelpreis) FROM rechnungspositionen WHERE ID=" +
                     std::to_string(id));
    }
};
} // namespace

// A stored line gets only this desk's changes: another desk's work on other columns stays; the
// same column changed or the line deleted meanwhile is told, nothing of this desk is written
// and the record holds the line as it now is.
TEST_F(RechnungspositionSchreibenDbTest, AStoredLineGetsOnlyThisDesksChangesOverWhatItRead)
{
    struct Case
    {
        const char* name;
        std::function<bool(CRechnungsposition&)> andererPlatz;
        const char* zeile; // Bezeichnung, Menge and Einzelpreis afterwards; nullptr: the line is gone
        const char* meldung;
    } cases[] = {
        {"other column",
         [](CRechnungsposition& p) {
             p.Bezeichnung = "Tisch";
             return p.UpdateChanged() == 1;
         },
         "Tisch 3.000000 10.00", ""},
        {"same column",
         [](CRechnungsposition& p) {
             p.Menge = 2;
             return p.UpdateChanged() == 1;
         },
         "Stuhl 2.000000 10.00", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"deleted", [](CRechnungsposition& p) { return p.Delete() != 0; }, nullptr,
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRechnungsposition neu;
        neu.IDParent = 4;
        neu.Bezeichnung = "Stuhl";
        neu.Einzelpreis = 10;
        ASSERT_TRUE(RechnungspositionSchreiben(neu));
        CRechnungsposition hier;
        ASSERT_EQ(hier.Seek(int(neu.ID)), 1);
        CRechnungsposition dort;
        ASSERT_TRUE(zweiter.Lesen(dort, hier.ID));
        ASSERT_TRUE(c.andererPlatz(dort));
        boxes.clear();

        hier.Menge = 3;
        EXPECT_EQ(RechnungspositionSchreiben(hier), c.meldung[0] == 0);
        if (c.zeile)
        {
            EXPECT_EQ(zeile(hier.ID), c.zeile);
            EXPECT_EQ(hier.Bezeichnung + Format(" %.6f %.2f", hier.Menge.value, hier.Einzelpreis.value),
                      std::string(c.zeile));
        }
        else
            EXPECT_EQ(value("SELECT COUNT(*) FROM rechnungspositionen WHERE ID=" + std::to_string(hier.ID)), "0");
        kvtest::expectToldOnly(boxes, c.meldung);
    }
}

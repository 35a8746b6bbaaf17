// A project's record multiplied into numbered units.
#include "ProjektFixture.h"

#include <set>
#include <vector>

namespace
{
// Adds to the project fixture a way to find the rows that a call of EinheitenAnlegen has put into
// immobilien beside the template.
class EinheitenDb : public ProjektDb
{
  protected:
    // Reads the IDs from one text separated by semicolons, so "5;6;7" gives 5, 6 and 7. The
    // ascending order lets a test pair the n-th ID with the n-th expected name, and the first and
    // last with firstID and lastID.
    std::vector<unsigned> neueIDs(unsigned vorlage)
    {
        std::vector<unsigned> ids;
        const std::string text = liste("SELECT ID FROM immobilien WHERE ID<>" + std::to_string(vorlage) + " ORDER BY ID");
        size_t pos = 0;
        while (!text.empty() && pos <= text.size())
        {
            size_t ende = text.find(';', pos);
            ids.push_back(unsigned(std::stoul(text.substr(pos, ende - pos))));
            // The last ID has no semicolon after it. Without this exit pos would become npos + 1,
            // which wraps to 0, and the loop would start over for good.
            if (ende == std::string::npos)
                break;
            pos = ende + 1;
        }
        return ids;
    }
};

const std::set<std::string> kGeleert = {"KpAltbau", "KpAussenanlagen", "KpGrund",        "KpNeubau",
                                        "KpNeubauGewerbe", "Sanierung",   "Denkmal",        "KpErhaltungsaufwand",
                                        "Wohnflaeche",     "BauzeitzinsenBetrag"};

// The length counts characters: in UTF-8 each ä takes two bytes, so lang(48, " 9") has 50
// characters but 98 bytes.
std::string lang(int zeichen, const char* rest)
{
    std::string s;
    for (int i = 0; i < zeichen; ++i)
        s += "ä";
    return s + rest;
}
} // namespace

TEST_F(EinheitenDb, UnitsAreNumberedFromTheTemplatesNameWithTheirAmountsCleared)
{
    // The template's last number gives way to the running one and its width is kept with zeros, so
    // "WE 01" leads to "WE 02", while 9 may grow to 10. Without a number the new one is appended
    // directly. In the long case " 10" and " 11" are both cut to " 1", so two units may share a
    // name.
    struct Fall
    {
        std::string vorlage;
        unsigned anzahl;
        int erste;
        bool quick;
        std::vector<std::string> namen;
    } const faelle[] = {
        {"WE 01", 3, 2, true, {"WE 02", "WE 03", "WE 04"}},
        {"Haus 7 links", 1, 8, false, {"Haus 8 links"}},
        {"WE 9", 3, 9, true, {"WE 9", "WE 10", "WE 11"}},
        {"WE 099", 2, 999, true, {"WE 999", "WE 1000"}},
        {"Haus", 2, 2, true, {"Haus2", "Haus3"}},
        // Longer than the column: cut to 50 characters, never inside a character.
        {lang(48, " 9"), 2, 10, true, {lang(48, " 1"), lang(48, " 1")}},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.vorlage);
        exec("DELETE FROM immobilien");
        const unsigned vorlage = einheit(1, 1, 0, f.vorlage.c_str());
        const auto vorlageZeile = zeile("immobilien", vorlage);
        CImmobilie i;
        ASSERT_EQ(i.Seek(int(vorlage)), 1);
        unsigned firstID = 4711, lastID = 4712;
        ASSERT_TRUE(i.EinheitenAnlegen(f.anzahl, f.erste, firstID, lastID, f.quick));

        const std::vector<unsigned> ids = neueIDs(vorlage);
        ASSERT_EQ(ids.size(), f.namen.size());
        EXPECT_EQ(firstID, ids.front());
        EXPECT_EQ(lastID, ids.back());
        for (size_t n = 0; n < ids.size(); ++n)
        {
            const auto neu = zeile("immobilien", ids[n]);
            for (const auto& [spalte, wert] : vorlageZeile)
            {
                if (spalte == "ID")
                    continue;
                // Three kinds of column: the unit's own name, the cleared amounts, and the rest,
                // which must equal the template's. The template holds 12.5 in amounts such as
                // KpGrund, so a missed clearing shows.
                const std::string erwartet =
                    spalte == "Einheit" ? f.namen[n] : kGeleert.count(spalte) ? std::string("0.00") : wert;
                EXPECT_EQ(neu.at(spalte), erwartet) << "unit " << n << " column " << spalte;
            }
        }
        EXPECT_EQ(zeile("immobilien", vorlage), vorlageZeile);
        EXPECT_EQ(i.ID, vorlage);
        EXPECT_EQ(i.Einheit, f.vorlage);
        EXPECT_EQ(i.KpGrund.value, 12.5);
        EXPECT_EQ(i.Wohnflaeche.value, 12.5);
        EXPECT_EQ(i.HasUndoData(), !f.quick);
    }
}

TEST_F(EinheitenDb, NoUnitsLeaveTheKeysAsTheCallerSetThem)
{
    const unsigned vorlage = einheit(1, 1, 0, "WE 01");
    CImmobilie i;
    ASSERT_EQ(i.Seek(int(vorlage)), 1);
    unsigned firstID = 4711, lastID = 4712;
    EXPECT_TRUE(i.EinheitenAnlegen(0, 2, firstID, lastID, false));
    EXPECT_EQ(firstID, 4711u);
    EXPECT_EQ(lastID, 4712u);
    EXPECT_EQ(value("SELECT COUNT(*) FROM immobilien"), "1");
}

TEST_F(EinheitenDb, TheUndoRecordsRemoveTheCreatedUnits)
{
    const unsigned vorlage = einheit(1, 1, 0, "WE 01");
    CImmobilie i;
    ASSERT_EQ(i.Seek(int(vorlage)), 1);
    unsigned firstID = 0, lastID = 0;
    ASSERT_TRUE(i.EinheitenAnlegen(3, 2, firstID, lastID, false));
    ASSERT_EQ(value("SELECT COUNT(*) FROM immobilien"), "4");
    i.UndoChanges();
    EXPECT_EQ(liste("SELECT ID, Einheit FROM immobilien"), std::to_string(vorlage) + "|WE 01");
}

// The units would be WE 02, WE 03 and WE 04. The trigger stops the last one, so two inserts have
// gone through by then and must be taken back, with and without undo records.
TEST_F(EinheitenDb, AFailedThirdInsertCreatesNoUnit)
{
    for (bool quick : {true, false})
    {
        SCOPED_TRACE(quick ? "quick" : "with undo");
        exec("DELETE FROM immobilien");
        const unsigned vorlage = einheit(1, 1, 0, "WE 01");
        sperren("immobilien", "BEFORE INSERT", "NEW.Einheit='WE 04'");
        const std::string vorher = alleTabellen();
        CImmobilie i;
        ASSERT_EQ(i.Seek(int(vorlage)), 1);
        unsigned firstID = 4711, lastID = 4712;
        EXPECT_FALSE(i.EinheitenAnlegen(3, 2, firstID, lastID, quick));
        // Dropped within the pass, because the next one sets the same lock again.
        exec("DROP TRIGGER sperre_immobilien");
        EXPECT_EQ(alleTabellen(), vorher);
        EXPECT_EQ(firstID, 4711u);
        EXPECT_EQ(lastID, 4712u);
        EXPECT_EQ(i.ID, vorlage);
        EXPECT_EQ(i.Einheit, "WE 01");
        EXPECT_EQ(i.KpNeubau.value, 12.5);
        EXPECT_FALSE(i.HasUndoData());
    }
}

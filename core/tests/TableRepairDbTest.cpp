// The repair of tables by their engine: what each engine can do and what the user reads.
#include "CoreDb.h"
#include "core/TableRepair.h"

#include <gtest/gtest.h>

namespace
{
// The table name comes from the caller, so the four probes of the test share one layout but stand
// for four tables.
class RepairProbe : public CTabelle
{
  public:
    std::string Name;
    explicit RepairProbe(const char* table)
    {
        m_strTable = table;
        m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
        m_Felder.Add("Name", &Name, 's', 40, 0, 0);
    }
};

using TableRepairDbTest = CoreDbTest;
} // namespace

TEST_F(TableRepairDbTest, EachEngineGetsWhatItCanAndEachTableIsReported)
{
    // fehlt is left out of the loop below, so its table is not created and the repair has to
    // report it as missing.
    RepairProbe innodb("repinnodb"), myisam("repmyisam"), aria("reparia"), fehlt("repfehlt");
    for (RepairProbe* p : {&innodb, &myisam, &aria})
    {
        ASSERT_EQ(p->Exists(1), 1);
        exec("INSERT INTO " + p->GetTableName() + " (Name) VALUES ('bleibt')");
    }
    // The tables are switched after the row is in, so the row is carried into the new engine and
    // can be looked for after the repair.
    exec("ALTER TABLE repmyisam ENGINE=MyISAM");
    exec("ALTER TABLE reparia ENGINE=Aria");

    const std::vector<TableRepairResult> r = RepairTables({&innodb, &myisam, &aria, &fehlt});
    // Has to stop the test on a mismatch, because the loop below indexes the four expected entries
    // by the size of the result.
    ASSERT_EQ(r.size(), 4u);
    const struct
    {
        const char* table;
        bool ok;
        const char* text;
    } erwartet[] = {
        {"repinnodb", true, "geprüft, in Ordnung"},
        {"repmyisam", true, "repariert"},
        {"reparia", true, "repariert"},
        {"repfehlt", false, "nicht vorhanden"},
    };
    for (size_t i = 0; i < r.size(); ++i)
    {
        // Results are compared by position: they come back in the order in which the tables were
        // passed.
        EXPECT_EQ(r[i].table, erwartet[i].table);
        EXPECT_EQ(r[i].ok, erwartet[i].ok) << erwartet[i].table;
        EXPECT_EQ(r[i].text, erwartet[i].text) << erwartet[i].table;
    }
    EXPECT_EQ(TableRepairReport(r),
              "Tabellen reparieren:\n\nrepinnodb: geprüft, in Ordnung\nrepmyisam: repariert\n"
              "reparia: repariert\nrepfehlt: nicht vorhanden");
    for (const char* t : {"repinnodb", "repmyisam", "reparia"})
        EXPECT_EQ(value(std::string("SELECT GROUP_CONCAT(Name) FROM ") + t), "bleibt") << t;
    EXPECT_TRUE(boxes.empty());
}

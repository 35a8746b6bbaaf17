// Two desks on one row, each with a connection of its own: a store writes only the columns this
// desk changed and only while the row still holds what it read; a Cancel takes back only its
// own columns where they still hold what it wrote, and never brings back a deleted row.
#include "core/Tabelle.h"
#include "core/tests/ConcurrentClients.h"
#include "core/tests/CoreDb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace
{
// A record of the table objekte. The constructor gives m_Felder the address of each member
// together with its column name and a type letter, so a store made after setting a member takes
// its value from there.
class CObjekt : public CTabelle
{
  public:
    std::string Bezeichnung;
    double KpGrund = 0;
    CDatum Kauf;

    CObjekt()
    {
        m_strTable = "objekte";
        m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
        m_Felder.Add("Bezeichnung", &Bezeichnung, 'S', 60, 0, 0);
        m_Felder.Add("KpGrund", &KpGrund, 'd', 12, 2, 0);
        m_Felder.Add("Kauf", &Kauf, 'D', 0, 0, 0);
    }
};

// The order of the three names is the column numbering used throughout: 0 Bezeichnung, 1 KpGrund,
// 2 Kauf. werteVon, setze, kStart and the model's value lists must keep to it.
constexpr size_t kSpalten = 3;
const char* const kSpaltenNamen[kSpalten] = {"Bezeichnung", "KpGrund", "Kauf"};
using Werte = std::array<std::string, kSpalten>;

// The values as the test writes and compares them: text, whole euros, a date's yyyymmdd.
Werte werteVon(const CObjekt& o)
{
    // The cast to long drops cents, so 1000.0 gives "1000". That matches only as long as the tests
    // write whole euros.
    return {o.Bezeichnung, std::to_string(long(o.KpGrund)), std::to_string(o.Kauf.Long())};
}

void setze(CObjekt& o, size_t spalte, const std::string& wert)
{
    // The reverse of werteVon. Any index other than 0 or 1 goes to the date, and std::stod and
    // std::stol throw on text that is no number.
    if (spalte == 0)
        o.Bezeichnung = wert;
    else if (spalte == 1)
        o.KpGrund = std::stod(wert);
    else
        o.Kauf = std::stol(wert);
}

const Werte kStart = {"Haus am See", "1000", "20240115"};

// These are beginnings of messages, not whole ones: the tests look for them at the start of a box
// and accept further text behind.
const std::string kGeaendert = "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert";
const std::string kGeloescht = "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht";
const std::string kNichtAlles = "Nicht alles konnte zurückgenommen werden";

// desk[0] works on the fixture's own connection, desk[1] on m_zweite through m_db2. The desks
// share only the server's row, as two workplaces would.
class DesksDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or a fatal failure in the base class ends only its own SetUp, so it has to be
        // asked for here before the server is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        std::string error;
        m_zweite = kvtest::connectTestServer(databaseName(), &error);
        ASSERT_NE(m_zweite, nullptr) << error;
        m_db2.m_strName = databaseName();
        ASSERT_EQ(m_db2.OpenDatabase(m_zweite), 1);
        ASSERT_EQ(CObjekt().Exists(1), 1);
        // Must come before neueZeile, which already reads the row through both desks.
        desk[1].SetDatabase(&m_db2);
        neueZeile();
    }
    void TearDown() override
    {
        // Still null when SetUp stopped before connecting.
        if (m_zweite)
            mysql_close(m_zweite);
        CoreDbTest::TearDown();
    }

    // A row with the start values, and both desks open on it.
    void neueZeile()
    {
        CObjekt o;
        for (size_t s = 0; s < kSpalten; ++s)
            setze(o, s, kStart[s]);
        // QuickInsert gives the new row's ID, and 0 when it failed. Rows of earlier calls stay in
        // the table, but from here on id names only the new one.
        id = o.QuickInsert(false);
        ASSERT_NE(id, 0u);
        for (CObjekt& d : desk)
        {
            // Without this a later cancel could still take back stores that belong to the row used
            // before.
            d.ClearUndoList();
            ASSERT_EQ(d.Seek(int(id)), 1);
        }
    }

    // The row as a third desk reads it; empty when it is gone.
    std::vector<std::string> zeile()
    {
        // A new object carries nothing over from either desk, so it shows what the server holds
        // and not what a desk has in its members.
        CObjekt o;
        if (!o.Seek(int(id)))
            return {};
        const Werte w = werteVon(o);
        return {w.begin(), w.end()};
    }

    // Declared before desk, so it is destroyed after it: desk[1] was given its address.
    CDatenbank m_db2;
    MYSQL* m_zweite = nullptr;
    CObjekt desk[2];
    // ID of the row that both desks work on, set anew by each neueZeile.
    unsigned id = 0;
};
} // namespace

TEST_F(DesksDbTest, StoresAndCancelsKeepTheOtherDesksWork)
{
    // A step: desk 'A' or 'B' does op: 's'tore a column (only what changed), 'q': the same
    // silently, 'w'rite the whole record (the old editor store), 'o'pen, 'c'ancel, 'd'elete.
    // `ergebnis` is what the call gives.
    struct Schritt
    {
        char desk, op;
        // Column and value count only for 's', 'q' and 'w'; the other steps carry 0 and an empty
        // text as fillers.
        size_t spalte;
        const char* wert;
        int ergebnis;
    };
    struct Fall
    {
        const char* name;
        std::vector<Schritt> schritte;
        Werte danach; // the row at the end; a first value "-" for a deleted row
        // Beginnings of the boxes expected over all steps of the case, in the order they appear.
        std::vector<std::string> meldungen;
        // What desk A's record shows at the end (its members), when it still has the row.
        Werte anzeigeA;
    } const faelle[] = {
        {"a store after another desk stored another column keeps both",
         {{'B', 's', 1, "1111", 1}, {'A', 's', 0, "Stadthaus", 1}},
         {"Stadthaus", "1111", "20240115"},
         {},
         {"Stadthaus", "1111", "20240115"}},
        {"a store over another desk's store of that column writes nothing and shows the row",
         {{'B', 's', 1, "1111", 1}, {'A', 's', 1, "3333", 0}},
         {"Haus am See", "1111", "20240115"},
         {kGeaendert},
         {"Haus am See", "1111", "20240115"}},
        {"after that refusal the next store of the desk goes through",
         {{'B', 's', 1, "1111", 1}, {'A', 's', 1, "3333", 0}, {'A', 's', 1, "4444", 1}},
         {"Haus am See", "4444", "20240115"},
         {kGeaendert},
         {"Haus am See", "4444", "20240115"}},
        {"both desks storing the same value is no conflict",
         {{'B', 's', 1, "1111", 1}, {'A', 's', 1, "1111", 1}},
         {"Haus am See", "1111", "20240115"},
         {},
         {"Haus am See", "1111", "20240115"}},
        {"a store into a row another desk deleted writes nothing, told once",
         {{'B', 'd', 0, "", 1}, {'A', 's', 2, "20250101", 0}, {'A', 's', 0, "Neu", 0}},
         {"-", "", ""},
         {kGeloescht},
         {"Neu", "1000", "20250101"}},
        {"a silent store after another desk stored another column keeps both",
         {{'B', 's', 1, "1111", 1}, {'A', 'q', 0, "Stadthaus", 1}},
         {"Stadthaus", "1111", "20240115"},
         {},
         {"Stadthaus", "1111", "20240115"}},
        {"a silent store over another desk's store of that column writes nothing, tells nothing and "
         "shows the row",
         {{'B', 's', 1, "1111", 1}, {'A', 'q', 1, "3333", 0}},
         {"Haus am See", "1111", "20240115"},
         {},
         {"Haus am See", "1111", "20240115"}},
        {"a silent store into a row another desk deleted writes nothing and tells nothing",
         {{'B', 'd', 0, "", 1}, {'A', 'q', 0, "Neu", 0}},
         {"-", "", ""},
         {},
         {"Neu", "1000", "20240115"}},
        {"a cancel after another desk renamed keeps the name",
         {{'A', 's', 1, "1111", 1},
          {'B', 'o', 0, "", 1},
          {'B', 's', 0, "Umbenannt", 1},
          {'A', 'c', 0, "", 1}},
         {"Umbenannt", "1000", "20240115"},
         {},
         {"Umbenannt", "1000", "20240115"}},
        {"a cancel leaves a column another desk stored since, and says so",
         {{'A', 's', 1, "1111", 1},
          {'A', 's', 0, "Eigen", 1},
          {'B', 'o', 0, "", 1},
          {'B', 's', 1, "2222", 1},
          {'A', 'c', 0, "", 1}},
         {"Haus am See", "2222", "20240115"},
         {kNichtAlles},
         {"Haus am See", "2222", "20240115"}},
        {"two stores of one column are taken back to the first value",
         {{'A', 's', 1, "1111", 1}, {'A', 's', 1, "2222", 1}, {'A', 'c', 0, "", 1}},
         {"Haus am See", "1000", "20240115"},
         {},
         {"Haus am See", "1000", "20240115"}},
        {"a cancel never brings back a row another desk deleted",
         {{'A', 's', 1, "1111", 1}, {'B', 'd', 0, "", 1}, {'A', 'c', 0, "", 1}},
         {"-", "", ""},
         {kNichtAlles},
         {}},
        {"a whole-record write is taken back column by column",
         {{'A', 'w', 1, "1111", 1},
          {'B', 'o', 0, "", 1},
          {'B', 's', 0, "Umbenannt", 1},
          {'A', 'c', 0, "", 1}},
         {"Umbenannt", "1000", "20240115"},
         {},
         {"Umbenannt", "1000", "20240115"}},
        {"a whole-record write is not taken back into a deleted row",
         {{'A', 'w', 1, "1111", 1}, {'B', 'd', 0, "", 1}, {'A', 'c', 0, "", 1}},
         {"-", "", ""},
         {kNichtAlles},
         {}},
    };
    // Example, the cancel that leaves a column: A stores 1111 and "Eigen", B reopens and stores
    // 2222. A's cancel finds "Eigen" unchanged and puts back "Haus am See", but finds 2222 where
    // it wrote 1111, leaves it and shows kNichtAlles.
    for (const Fall& fall : faelle)
    {
        SCOPED_TRACE(fall.name);
        boxes.clear();
        // Each case gets a row with a new ID and empty undo lists, so a row deleted or changed by
        // one case has no effect on the next.
        neueZeile();
        for (const Schritt& s : fall.schritte)
        {
            CObjekt& d = desk[s.desk == 'A' ? 0 : 1];
            int ergebnis = 1;
            switch (s.op)
            {
            case 's':
                setze(d, s.spalte, s.wert);
                // Gives 1 when the store went through and 0 when it was refused. After a conflict
                // the members show the row again (1111 instead of the typed 3333); after a
                // deletion they keep what was typed.
                ergebnis = d.UpdateChanged();
                break;
            case 'q':
                setze(d, s.spalte, s.wert);
                ergebnis = d.UpdateChangedSilently();
                // No box tells of a silent refusal, so OthersChangedRow is how the caller learns
                // of the conflict. It is not asked where the case ends with a deleted row.
                if (ergebnis == 0 && fall.danach[0] != "-")
                {
                    EXPECT_TRUE(d.OthersChangedRow());
                }
                break;
            case 'w':
                setze(d, s.spalte, s.wert);
                // Writes all columns, yet a later cancel must still work column by column: B's
                // "Umbenannt" stays while A's 1111 goes back to 1000.
                ergebnis = d.Update("");
                break;
            case 'o':
                // The undo list is emptied before reading, so a cancel reaches back only to this
                // opening.
                d.ClearUndoList();
                ergebnis = d.Seek(int(id));
                break;
            case 'c':
                // UndoChanges gives true even when it had to leave something; only the box tells
                // of that.
                ergebnis = d.UndoChanges() ? 1 : 0;
                // Reads the row as it is after the cancel, for the comparison with anzeigeA. The
                // result is not checked, because the row may be gone.
                d.Seek(int(id));
                break;
            case 'd':
                ergebnis = d.Delete("");
                d.ClearUndoList();
                break;
            }
            EXPECT_EQ(ergebnis, s.ergebnis) << s.desk << " " << s.op << " " << s.wert;
        }
        const std::vector<std::string> danach = zeile();
        if (fall.danach[0] == "-")
        {
            EXPECT_TRUE(danach.empty());
        }
        else
        {
            EXPECT_EQ(danach, std::vector<std::string>(fall.danach.begin(), fall.danach.end()));
        }
        // Fatal on purpose: the loop below indexes both lists by the same i and needs them equally
        // long.
        ASSERT_EQ(boxes.size(), fall.meldungen.size()) << ::testing::PrintToString(boxes);
        for (size_t i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(boxes[i].rfind(fall.meldungen[i], 0), 0u) << boxes[i];
        // A case with {} here is one where A's cancel met a deleted row, so there is nothing to
        // compare.
        if (!fall.anzeigeA[0].empty())
        {
            EXPECT_EQ(werteVon(desk[0]), fall.anzeigeA);
        }
    }
}

// Random steps of two desks, checked after each against a model of the rule: a store writes the
// changed columns where the row still holds what the desk read, else nothing (and the desk sees
// the row); a cancel gives back each column that still holds what the desk wrote.
TEST_F(DesksDbTest, RandomStepsOfTwoDesksFollowTheRule)
{
    // One store of one column as the undo list would hold it: the value before and the value
    // written.
    struct Eintrag
    {
        size_t spalte;
        std::string alt, geschrieben;
    };
    struct Modell
    {
        // anzeige is what the desk's members show, gelesen what the row held when the desk last
        // read it. The columns in which they differ are the ones a store has to write.
        Werte anzeige, gelesen;
        std::vector<Eintrag> rueckgaengig;
        // ID of the row whose deletion this desk has already been told of. It holds the ID and not
        // a flag, so a new row can be reported again without a reset.
        unsigned geloeschtGemeldet = 0;
        bool zu = false; // the desk found its row gone after a cancel
    };
    const unsigned seed = kvtest::runSeed();
    std::mt19937 rng(seed);
    auto zufall = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    // Only three values per column, the start value first, so that the desks often meet in the
    // same column and sometimes store the same value.
    const std::vector<std::vector<std::string>> werte = {{"Haus am See", "Stadthaus", "Villa"},
                                                         {"1000", "1111", "2222"},
                                                         {"20240115", "20250101", "20260301"}};

    bool vorhanden = true;
    // What the server's row should hold; it means something only while vorhanden is true.
    Werte zeilenModell = kStart;
    Modell modell[2];
    // The model's side of ClearUndoList followed by Seek. It copies zeilenModell, so it may be
    // called only while the row exists.
    auto oeffnen = [&](int k) {
        modell[k].anzeige = modell[k].gelesen = zeilenModell;
        modell[k].rueckgaengig.clear();
        modell[k].zu = false;
    };
    oeffnen(0);
    oeffnen(1);
    // Stops at the first failure, since after it the model and the database no longer agree and
    // later steps would only report the same fault again.
    for (int schritt = 0; schritt < 300 && !HasFailure(); ++schritt)
    {
        const int k = zufall(2);
        CObjekt& d = desk[k];
        Modell& m = modell[k];
        boxes.clear();
        std::vector<std::string> erwartet;
        std::string was;
        // With the row gone a desk may still store and cancel, until a new row comes.
        const int op = vorhanden ? zufall(20) : m.zu ? 19 : 3 + zufall(20);
        // With a row, op is 0 to 19: 0-2 open, 3-13 store, 14-17 cancel, 18 delete, 19 new row.
        // With the row gone it is 3 to 22, so no open comes up, 18 counts as a cancel and 19-22
        // make a new row. A desk marked zu gets 19 at once.
        if (op < 3)
        {
            was = "open";
            d.ClearUndoList();
            d.Seek(int(id));
            oeffnen(k);
        }
        else if (op < 14)
        {
            const size_t s = size_t(zufall(int(kSpalten)));
            const std::string wert = werte[s][size_t(zufall(3))];
            was = std::string("store ") + kSpaltenNamen[s] + "=" + wert;
            setze(d, s, wert);
            m.anzeige[s] = wert;
            int soll = 1;
            // Compared with what was read, not with the row. Setting a column back to its read
            // value leaves the list empty, and the store then gives 1 without a box, even when the
            // row is gone.
            std::vector<size_t> geaendert;
            for (size_t c = 0; c < kSpalten; ++c)
                if (m.anzeige[c] != m.gelesen[c])
                    geaendert.push_back(c);
            if (!geaendert.empty() && !vorhanden)
            {
                soll = 0;
                // Further stores into the same deleted row fail without another box.
                if (m.geloeschtGemeldet != id)
                    erwartet.push_back(kGeloescht);
                m.geloeschtGemeldet = id;
            }
            else if (std::any_of(geaendert.begin(), geaendert.end(), [&](size_t c) {
                         return zeilenModell[c] != m.gelesen[c] && zeilenModell[c] != m.anzeige[c];
                     }))
            {
                // One such column refuses the whole store. With 1000 read and 1111 in the row,
                // storing 2222 is refused, while storing 1111 is no conflict. The desk then takes
                // over the row, so its next store is measured against that.
                soll = 0;
                erwartet.push_back(kGeaendert);
                m.anzeige = m.gelesen = zeilenModell;
            }
            else
            {
                // A column that already holds the wanted value gets no undo entry: the other desk
                // wrote it, and this desk's cancel must not take it away.
                for (size_t c : geaendert)
                    if (zeilenModell[c] != m.anzeige[c])
                    {
                        m.rueckgaengig.push_back({c, zeilenModell[c], m.anzeige[c]});
                        zeilenModell[c] = m.anzeige[c];
                    }
                // A store that wrote or matched something also brings in the other desk's columns.
                // Without changed columns nothing is read, and the desk goes on showing its old
                // values.
                if (!geaendert.empty())
                    m.anzeige = m.gelesen = zeilenModell;
            }
            EXPECT_EQ(d.UpdateChanged(), soll) << was;
        }
        else if (op < 18 || (op == 18 && !vorhanden))
        {
            was = "cancel";
            bool gelassen = false;
            // Newest entry first. After 1000, 1111, 2222 the entry for 2222 puts back 1111, and
            // only then does the entry for 1111 find its own value and put back 1000. With the row
            // gone each entry counts as left; an empty list gives no box.
            for (auto e = m.rueckgaengig.rbegin(); e != m.rueckgaengig.rend(); ++e)
                if (vorhanden && zeilenModell[e->spalte] == e->geschrieben)
                    zeilenModell[e->spalte] = e->alt;
                else
                    gelassen = true;
            if (gelassen)
                erwartet.push_back(kNichtAlles);
            m.rueckgaengig.clear();
            EXPECT_TRUE(d.UndoChanges()) << was;
            if (d.Seek(int(id)))
                oeffnen(k);
            else
            {
                // A Seek that finds no row is expected to leave the members empty. The desk has
                // nothing to store from then on, so zu makes its next turn a new row.
                m.anzeige = {"", "0", "0"};
                m.zu = true;
            }
        }
        else if (op == 18 && vorhanden)
        {
            was = "delete";
            EXPECT_EQ(d.Delete(""), 1);
            d.ClearUndoList();
            m.rueckgaengig.clear();
            // The model's anzeige stays as it is: the members of the deleting desk are expected to
            // keep their values after Delete.
            vorhanden = false;
        }
        else
        {
            was = "new row";
            neueZeile();
            vorhanden = true;
            zeilenModell = kStart;
            oeffnen(0);
            oeffnen(1);
        }
        // Put in place after the step, when was is known; it covers the comparisons below, while
        // the checks inside the branches print was themselves.
        SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(schritt) + ": desk " +
                     std::to_string(k) + " " + was);
        const std::vector<std::string> ist = zeile();
        if (vorhanden)
        {
            EXPECT_EQ(ist, std::vector<std::string>(zeilenModell.begin(), zeilenModell.end()));
        }
        else
        {
            EXPECT_TRUE(ist.empty());
        }
        // Only the desk that made the step is compared, as the other one notices nothing until its
        // own next call.
        EXPECT_EQ(werteVon(d), m.anzeige);
        ASSERT_EQ(boxes.size(), erwartet.size()) << ::testing::PrintToString(boxes);
        for (size_t i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(boxes[i].rfind(erwartet[i], 0), 0u) << boxes[i];
    }
}

// Four desks at once, each a process with its own connection, storing, cancelling and now and
// then deleting rows they share. The server logs every change of a row (a trigger, with the
// connection that made it); each desk notes beforehand which changes it may make: a store from
// the value it read to its own, a cancel from the value it wrote back to the one before. Any
// logged change not noted so overwrote what that desk never saw, and no row may come back.
TEST_F(DesksDbTest, DesksAtOnceChangeOnlyWhatTheyRead)
{
    constexpr int kClients = 4;
    constexpr int kZeilen = 12;
    // The row from SetUp plus eleven more. They are inserted before the triggers exist and so do
    // not appear in protokoll.
    std::vector<unsigned> zeilen{id};
    for (int n = 1; n < kZeilen; ++n)
    {
        CObjekt o;
        o.Bezeichnung = "Haus " + std::to_string(n);
        o.KpGrund = 1000;
        zeilen.push_back(o.QuickInsert(false));
        ASSERT_NE(zeilen.back(), 0u);
    }
    exec("CREATE TABLE protokoll (ID INT AUTO_INCREMENT PRIMARY KEY, verbindung BIGINT, zeile INT, "
         "spalte VARCHAR(20), alt TEXT, neu TEXT) ENGINE=InnoDB");
    exec("CREATE TABLE erlaubt (verbindung BIGINT, zeile INT, spalte VARCHAR(20), alt TEXT, neu TEXT) "
         "ENGINE=InnoDB");
    // The <=> operator also compares NULL, so a change from or to NULL is logged too. ROUND brings
    // the amount to the whole-euro text that werteVon gives, without which no note would match.
    // Kauf is not logged, and the desks below do not change it.
    exec(
        "CREATE TRIGGER objekte_geaendert AFTER UPDATE ON objekte FOR EACH ROW BEGIN "
        "IF NOT (OLD.Bezeichnung <=> NEW.Bezeichnung) THEN INSERT INTO protokoll (verbindung, zeile, spalte, "
        "alt, neu) VALUES (CONNECTION_ID(), NEW.ID, 'Bezeichnung', OLD.Bezeichnung, NEW.Bezeichnung); END "
        "IF; "
        "IF NOT (OLD.KpGrund <=> NEW.KpGrund) THEN INSERT INTO protokoll (verbindung, zeile, spalte, alt, "
        "neu) "
        "VALUES (CONNECTION_ID(), NEW.ID, 'KpGrund', ROUND(OLD.KpGrund), ROUND(NEW.KpGrund)); END IF; END");
    // From here on any insert into objekte would be a deleted row brought back, so the final query
    // reports each one.
    exec("CREATE TRIGGER objekte_neu AFTER INSERT ON objekte FOR EACH ROW INSERT INTO protokoll (verbindung, "
         "zeile, spalte) VALUES (CONNECTION_ID(), NEW.ID, 'INSERT')");

    const unsigned seed = kvtest::runSeed();
    const kvtest::ClientsResult result =
        kvtest::runClients(databaseName(), kClients, seed, [&](kvtest::ClientContext& c) {
            CObjekt o;
            // Asked through o itself, because the trigger logs the connection that o writes with,
            // and notes and log entries are matched by it.
            std::string verbindung;
            if (MYSQL_RES* res = o.NewQuery("SELECT CONNECTION_ID()"))
            {
                if (MYSQL_ROW row = o.FetchRow(res))
                    verbindung = row[0];
                o.FreeResult(res);
            }
            // A note for a store that is then refused does no harm, since the final query goes
            // from the logged changes to the notes and not the other way round.
            auto erlauben = [&](size_t spalte, const std::string& alt, const std::string& neu) {
                if (!o.Execute(Format("INSERT INTO erlaubt VALUES (%s, %u, '%s', '%s', '%s')",
                                      verbindung.c_str(), o.ID, kSpaltenNamen[spalte], Escape(alt).c_str(),
                                      Escape(neu).c_str())))
                    c.fail("no note of an allowed change");
            };
            struct Eintrag
            {
                size_t spalte;
                std::string alt, neu;
            };
            // The stores that went through since the undo list was last emptied, which are the
            // ones a cancel may take back.
            std::vector<Eintrag> eigene;
            bool offen = false;
            auto oeffnen = [&] {
                o.ClearUndoList();
                eigene.clear();
                // False when another desk has deleted the row; the next round then picks a row
                // again.
                offen = o.Seek(int(zeilen[size_t(c.random(0, kZeilen - 1))])) == 1;
            };
            for (int runde = 0; runde < 60; ++runde)
            {
                // Of 40 numbers 0-3 open another row, 4-29 store, 30-34 cancel, 35-38 keep the
                // changes, and 39 deletes.
                const int op = c.random(0, 39);
                if (!offen || op < 4)
                    oeffnen();
                else if (op < 30)
                {
                    const size_t spalte = size_t(c.random(0, 1));
                    // Has to be taken before setze overwrites the member.
                    const std::string alt = werteVon(o)[spalte];
                    // Desk and round are part of the value, so stores do not repeat one another:
                    // desk 2 in round 17 writes "Platz 2/17" or 2217. With 60 rounds the steps of
                    // 100 per desk do not overlap.
                    const std::string neu =
                        spalte == 0 ? "Platz " + std::to_string(c.index) + "/" + std::to_string(runde)
                                    : std::to_string(2000 + 100 * c.index + runde);
                    erlauben(spalte, alt, neu);
                    setze(o, spalte, neu);
                    if (o.UpdateChanged())
                        eigene.push_back({spalte, alt, neu});
                }
                else if (op < 35)
                {
                    // The store's values the other way round, one note per step. After 1000, 2201,
                    // 2205 a cancel may change 2205 to 2201 and 2201 to 1000, but not 2205 to 1000
                    // in one go.
                    for (const Eintrag& e : eigene)
                        erlauben(e.spalte, e.neu, e.alt);
                    if (!o.UndoChanges())
                        c.fail("a cancel failed");
                    oeffnen();
                }
                else if (op < 39)
                {
                    // Keeps the row open but gives up the way back. Both lists must go together,
                    // or later notes would allow changes that this desk can no longer take back.
                    o.ClearUndoList();
                    eigene.clear();
                }
                else
                {
                    // The result is not checked, since another desk may have deleted the row
                    // first.
                    o.Delete("");
                    oeffnen();
                }
            }
        });
    EXPECT_TRUE(result.faults.empty()) << "seed " << seed << ": " << ::testing::PrintToString(result.faults);
    for (const std::string& box : result.boxes)
    {
        // Cuts off what stands before the message, up to the first colon and blank.
        const std::string text = box.substr(box.find(": ") + 2);
        // Which messages come, and how many, depends on how the desks happen to overlap, so only
        // their kind is checked.
        EXPECT_TRUE(text.rfind(kGeaendert, 0) == 0 || text.rfind(kGeloescht, 0) == 0 ||
                    text.rfind(kNichtAlles, 0) == 0)
            << "seed " << seed << ": " << box;
    }
    // Lists each logged insert and each change without a note of the same connection, row, column,
    // old and new value; the list has to be empty.
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(CONCAT_WS(' ', verbindung, zeile, spalte, alt, '->', neu) SEPARATOR '; ') "
              "FROM protokoll p WHERE spalte='INSERT' OR NOT EXISTS (SELECT 1 FROM erlaubt e WHERE "
              "e.verbindung=p.verbindung AND e.zeile=p.zeile AND e.spalte=p.spalte AND e.alt <=> p.alt AND "
              "e.neu <=> p.neu)"),
        "")
        << "seed " << seed;
    // With an empty log the check above would pass without having tested anything.
    EXPECT_NE(value("SELECT COUNT(*) FROM protokoll"), "0") << "the desks changed rows";
}

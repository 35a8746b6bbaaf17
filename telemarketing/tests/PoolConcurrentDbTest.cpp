// Four desks moving prospects through the pool at once: assigning, handing out, taking back,
// releasing locks and setting or undoing the done state on the same few prospects, while the
// customer card saves what a setter typed. Each desk reads a prospect as its list or dialog
// would and writes a little later. At the end every prospect's history, replayed from its
// first line, must be a sequence of moves that could have happened one after the other and
// must end in the state the row holds: no prospect taken by two setters, no move lost, no
// line for a move that was not made.
#include "core/tests/ConcurrentClients.h"
#include "telemarketing/tests/TelemarketingDb.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// The desks pass this period when they assign, and the replay judges the lock by it, so both must
// use the same value.
constexpr int kSperrtage = 90;
// Twice the four starting states, so each state occurs on two prospects. So few of them make the
// desks meet often.
constexpr int kProspects = 8;
// The desk's index picks its setter, its user and its card field, so a further desk needs an entry
// in each of those lists.
constexpr int kDesks = 4;
constexpr int kMovesPerDesk = 60;
// The field of the customer card each desk types into.
std::string CPotentiellerKunde::*const kKartenfeld[kDesks] = {
    &CPotentiellerKunde::Branche, &CPotentiellerKunde::Motiv, &CPotentiellerKunde::Situation,
    &CPotentiellerKunde::Huerde};

// What the history says about one prospect, move by move.
struct Replay
{
    // Zero stands for no setter or no agent, as in the row.
    unsigned tl = 0, vm = 0;
    int ki = 0, vmStatus = 0;
    bool zugewiesen = false;
    CDatum lastContact;
    // The done and no-interest moves are followed by their own hand-back line.
    bool expectBack = false;
};

// The remainder is written to rest when the head matches and is left alone otherwise. A text
// shorter than the head does not match.
bool startsWith(const std::string& text, const std::string& head, std::string* rest)
{
    if (text.compare(0, head.size(), head) != 0)
        return false;
    *rest = text.substr(head.size());
    return true;
}

// The text before the tail; a text that matches no name when it does not end with it.
std::string beforeTail(const std::string& rest, const std::string& tail)
{
    // The length is compared first because the subtraction would wrap around for a shorter text.
    // An empty result would not do for a mismatch: nameOf() gives an empty name when nobody holds
    // the prospect, and the two would then be equal.
    if (rest.size() < tail.size() || rest.compare(rest.size() - tail.size(), tail.size(), tail) != 0)
        return "\x01";
    return rest.substr(0, rest.size() - tail.size());
}
} // namespace

// Gives each desk a setter, stores the prospects and keeps their starting rows, then replays the
// history from those rows with apply(). The name maps tie the texts of the history back to IDs.
class PoolConcurrent : public TelemarketingDbTest
{
  protected:
    void SetUp() override
    {
        TelemarketingDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The order must match the list of users in the test, since a desk logs in as the user and
        // acts as the setter of the same index.
        setters = {tina, otto, addSetter(addUser("Paula Pohl")), addSetter(addUser("Sven Sauer"))};
        setterNames = {{tina, "Tina Terminleger"},
                       {otto, "Otto Anders"},
                       {setters[2], "Paula Pohl"},
                       {setters[3], "Sven Sauer"}};
        CVermittler vm;
        vm.Vorname = "Willi";
        vm.Name = "Werber";
        willi = vm.Add();
        ASSERT_NE(willi, 0u);
        agentNames = {{vera, "Vera Vermittler"}, {willi, "Willi Werber"}};
    }

    // The prospects' starting states: never contacted, free, locked and done.
    void addProspects()
    {
        for (int i = 0; i < kProspects; ++i)
        {
            CPotentiellerKunde pk;
            // The persons 500 to 507 are just numbers; no person record is stored for them. The
            // history is read back by this number.
            pk.IDPerson = unsigned(500 + i);
            switch (i % 4)
            {
            // 120 days since the last contact is beyond the lock period, so this prospect can be
            // assigned at once.
            case 1:
                pk.LastContact = today(-kSperrtage - 30);
                pk.KI = CPotentiellerKunde::kZurueck;
                break;
            // Ten days ago is within the lock period, so it cannot be assigned before the lock is
            // released.
            case 2:
                pk.LastContact = today(-10);
                pk.KI = CPotentiellerKunde::kKeinInteresse;
                break;
            // The contact is old enough, but the done state itself bars an assignment until it is
            // undone.
            case 3:
                pk.LastContact = today(-200);
                pk.KI = CPotentiellerKunde::kErledigt;
                break;
            default:
                break;
            }
            ASSERT_NE(pk.QuickInsert(false), 0u);
            // Copied after the insert, so the kept record has its ID and can serve as the starting
            // point of the replay.
            starts[pk.IDPerson] = pk;
        }
    }

    // Gives 0 for a name not in the map, which the callers report as an unknown setter or agent.
    // The names must differ for this to be exact.
    unsigned idByName(const std::map<unsigned, std::string>& names, const std::string& name) const
    {
        for (const auto& [id, n] : names)
            if (n == name)
                return id;
        return 0;
    }
    // An ID of 0 is not in the map and gives an empty name, so a history line that names somebody
    // cannot match a prospect nobody holds.
    std::string nameOf(const std::map<unsigned, std::string>& names, unsigned id) const
    {
        const auto it = names.find(id);
        return it == names.end() ? "" : it->second;
    }

    // Applies one history line to the replayed state; the reason when the move could not
    // have happened from that state.
    std::string apply(Replay& r, const std::string& line) const
    {
        // Each branch recognises one kind of line by its beginning, checks that the move was
        // possible in state r, and then carries it out on r. The caller stops at the first reason
        // returned, so r need not be usable after one.
        std::string rest;
        // Tested before the others because after a done or no-interest line nothing but the
        // hand-back may follow.
        const bool back = startsWith(line, "PK zurück von Terminleger ", &rest);
        if (r.expectBack && !back)
            return "no hand-back after the done or no-interest line";
        if (back)
        {
            if (rest != nameOf(setterNames, r.tl))
                return "taken back from a setter who did not hold it";
            // With no setter the name compared above is empty on both sides, so this case needs a
            // check of its own. It is allowed directly after a done or no-interest line.
            if (r.tl == 0 && !r.expectBack)
                return "taken back with no setter";
            r.expectBack = false;
            // The hand-back keeps done and no interest as they are; any other state becomes the
            // returned one.
            if (r.ki != CPotentiellerKunde::kKeinInteresse && r.ki != CPotentiellerKunde::kErledigt)
                r.ki = CPotentiellerKunde::kZurueck;
            r.zugewiesen = false;
            r.tl = 0;
            return "";
        }
        if (startsWith(line, "PK zugewiesen an Terminleger ", &rest))
        {
            // Three things bar an assignment: another setter, the done state and the lock. No
            // interest is not among them; such a prospect is held back by its contact date alone.
            if (r.tl != 0)
                return "assigned while another setter held it";
            if (r.ki == CPotentiellerKunde::kErledigt)
                return "assigned while done";
            // A contact exactly 90 days ago still locks, one 91 days ago no longer does. A
            // prospect never contacted has no date and no lock.
            if (!r.lastContact.IsUnset() && r.lastContact >= today(-kSperrtage))
                return "assigned while locked";
            r.tl = idByName(setterNames, rest);
            r.ki = CPotentiellerKunde::kZugewiesen;
            // A new assignment starts without a hand-out and clears the agent status; the agent
            // itself stays.
            r.zugewiesen = false;
            r.vmStatus = 0;
            return r.tl ? "" : "assigned to an unknown setter";
        }
        if (startsWith(line, "PK ausgegeben an Terminleger ", &rest))
        {
            // The test for 0 is needed besides the name, as without a setter the expected name
            // would be empty.
            if (r.tl == 0 || rest != nameOf(setterNames, r.tl))
                return "handed out for a setter who did not hold it";
            r.zugewiesen = true;
            return "";
        }
        if (startsWith(line, "Zuweisung an Terminleger ", &rest))
        {
            if (!r.zugewiesen || beforeTail(rest, " aufgehoben") != nameOf(setterNames, r.tl))
                return "hand-out undone that was not there";
            r.zugewiesen = false;
            return "";
        }
        if (startsWith(line, "Sperre aufgehoben, Letzter Kontakt war am ", &rest))
        {
            // The line must quote the date the replay holds at this point. A desk that released
            // the lock on the strength of an older reading would quote another one.
            if (rest != r.lastContact.StandardText())
                return "lock released from another last contact than the one held";
            r.lastContact = CDatum();
            return "";
        }
        if (startsWith(line, "PK von Terminleger ", &rest))
        {
            // The head ends and the tail begins with a blank, so a line without a name yields an
            // empty one, which equals that of a prospect nobody holds. Such a line is accepted,
            // and so is the nameless hand-back after it.
            if (beforeTail(rest, " auf Status erledigt gesetzt") != nameOf(setterNames, r.tl))
                return "set done by a setter who did not hold it";
            r.ki = CPotentiellerKunde::kErledigt;
            // Today's date starts the lock anew, so undoing the done state does not by itself make
            // the prospect assignable.
            r.lastContact = today();
            r.expectBack = true;
            return "";
        }
        if (startsWith(line, "PK hat laut Terminleger ", &rest))
        {
            if (beforeTail(rest, " kein Interesse") != nameOf(setterNames, r.tl))
                return "no interest by a setter who did not hold it";
            r.ki = CPotentiellerKunde::kKeinInteresse;
            r.lastContact = today();
            r.expectBack = true;
            return "";
        }
        if (startsWith(line, "Status Erledigt aufgehoben, Letzter Kontakt war am ", &rest))
        {
            // Only the state changes here; the contact date stays, and with it the lock.
            if (r.ki != CPotentiellerKunde::kErledigt)
                return "done state undone that was not there";
            r.ki = CPotentiellerKunde::kZurueck;
            return "";
        }
        if (startsWith(line, "Termin am ", &rest))
        {
            const size_t at = rest.find(" ausgegeben an Vermittler ");
            if (at == std::string::npos)
                return "unknown line";
            // 26 is the length of the text searched for above, blanks included, so what remains is
            // the agent's name. An agent already entered is simply replaced.
            r.vm = idByName(agentNames, rest.substr(at + 26));
            r.vmStatus = 0;
            return r.vm ? "" : "issued to an unknown agent";
        }
        if (startsWith(line, "PK zurück von Vermittler ", &rest))
        {
            if (r.vm == 0 || rest != nameOf(agentNames, r.vm))
                return "taken back from an agent who did not hold it";
            r.vm = 0;
            r.vmStatus = 0;
            return "";
        }
        // A text no branch knows counts as an error, so a new kind of history line needs its own
        // branch here.
        return "unknown line";
    }

    // Indexed by desk, in the order of the users who log in.
    std::vector<unsigned> setters;
    std::map<unsigned, std::string> setterNames, agentNames;
    unsigned willi = 0;
    std::map<unsigned, CPotentiellerKunde> starts; // by IDPerson
};

TEST_F(PoolConcurrent, DesksMovingTheSameProspectsLeaveAHistoryThatReplaysToEachRow)
{
    addProspects();
    ASSERT_FALSE(HasFatalFailure());
    std::vector<unsigned> ids;
    for (auto& [idPerson, pk] : starts)
        ids.push_back(pk.ID);
    const std::vector<std::string> users = {"Tina Terminleger", "Otto Anders", "Paula Pohl", "Sven Sauer"};
    const std::vector<unsigned> agents = {vera, willi};
    // Handed to the clients for their random choices and named in the failure messages, so a
    // failing run can be told from others.
    const unsigned seed = kvtest::runSeed();

    const kvtest::ClientsResult result =
        kvtest::runClients(databaseName(), kDesks, seed, [&](kvtest::ClientContext& c) {
            if (!CKvApp::SetUser(users[size_t(c.index)].c_str()))
                c.fail("no user " + users[size_t(c.index)]);
            CTerminleger tl;
            if (!tl.Seek(int(setters[size_t(c.index)])))
                c.fail("no setter");
            // Four desks share two agents: 0 and 2 work with Vera, 1 and 3 with Willi. Two desks
            // can therefore issue to and take back from the same agent.
            const unsigned agent = agents[size_t(c.index) % agents.size()];
            for (int n = 0; n < kMovesPerDesk; ++n)
            {
                CPotentiellerKunde pk;
                const unsigned id = ids[size_t(c.random(0, kProspects - 1))];
                // Read afresh for each move, so the record is as old as the pause below and no
                // older. None of the moves deletes a prospect, so a missing one is a fault.
                if (!pk.Seek(int(id)))
                {
                    c.fail("prospect " + std::to_string(id) + " is gone");
                    continue;
                }
                // Judged by the record as read. Another desk may have changed the holder by the
                // time of the write, and the move then has to cope with that.
                const bool mine = pk.IDTerminleger == tl.ID;
                // The desk writes a moment after it read, as after a look at its list.
                ::usleep(useconds_t(c.random(0, 3000)));
                bool ok = true;
                // Eleven equally likely values; two of them assign, so that enough prospects find
                // a setter for the moves that need one.
                switch (c.random(0, 10))
                {
                case 0:
                case 1:
                    // The result is not looked at, because an assignment may rightly be refused:
                    // the prospect may be held, locked or done. Every other move has to report
                    // success.
                    pk.AssignToTerminleger(tl, kSperrtage);
                    break;
                case 2:
                    if (mine)
                        ok = pk.IssueToTerminleger(tl);
                    break;
                case 3:
                    if (mine)
                        ok = pk.UnassignTerminleger();
                    break;
                case 4:
                    if (mine)
                        ok = pk.ReturnFromTerminleger();
                    break;
                case 5:
                    // Not tied to the desk's own prospects: any desk may release a lock, which
                    // sets it against assignments made at the same moment.
                    ok = pk.ClearSperre();
                    break;
                case 6:
                    if (mine)
                        ok = c.random(0, 1) ? pk.SetErledigt(false) : pk.SetKeinInteresse();
                    break;
                case 7:
                    ok = pk.ClearErledigt();
                    break;
                case 8:
                    ok = pk.IssueToVermittler(agent);
                    break;
                case 9:
                    // Asks for the agent as read, so the other desk with the same agent may have
                    // taken the prospect back already.
                    if (pk.IDVermittler == agent)
                        ok = pk.ReturnFromVermittler(0);
                    break;
                default:
                    // The customer card saves what the setter typed into the record it read,
                    // each desk into a field of its own: a field two desks type into at once is
                    // told to the second, as its store is over what it read.
                    pk.*kKartenfeld[c.index] = "Feld " + std::to_string(c.index) + "/" + std::to_string(n);
                    ok = pk.UpdateKeepingPool();
                    break;
                }
                if (!ok)
                    c.fail("a move of prospect " + std::to_string(id) + " failed");
            }
        });
    EXPECT_TRUE(result.faults.empty()) << "seed " << seed << ": " << ::testing::PrintToString(result.faults);
    EXPECT_TRUE(result.boxes.empty()) << "seed " << seed << ": " << ::testing::PrintToString(result.boxes);

    // The moves must neither add nor remove a prospect; a different count would make the
    // comparison row by row pointless.
    ASSERT_EQ(value("SELECT COUNT(*) FROM potentiellerkunde"), std::to_string(kProspects)) << "seed " << seed;
    std::map<unsigned, std::vector<std::string>> lines;
    MYSQL_RES* res = nullptr;
    // The ID gives the order in which the lines were written, which is the order the replay
    // depends on.
    if (mysql_query(connection(), "SELECT IDPerson, Text FROM pkhistory ORDER BY ID") == 0)
        res = mysql_store_result(connection());
    ASSERT_NE(res, nullptr);
    while (MYSQL_ROW row = mysql_fetch_row(res))
        lines[unsigned(std::stoul(row[0]))].push_back(row[1] ? row[1] : "");
    mysql_free_result(res);

    size_t moves = 0;
    for (auto& [idPerson, start] : starts)
    {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", person " + std::to_string(idPerson));
        Replay r;
        // State and last contact are all that addProspects() sets, so the other fields of the
        // replay start at zero as in the row.
        r.ki = start.KI;
        r.lastContact = start.LastContact;
        // A prospect nobody moved gets an empty list here, and its row must then still equal its
        // starting state.
        const std::vector<std::string>& history = lines[idPerson];
        moves += history.size();
        for (size_t i = 0; i < history.size(); ++i)
        {
            const std::string why = apply(r, history[i]);
            if (!why.empty())
            {
                ADD_FAILURE() << "line " << i + 1 << " \"" << history[i] << "\": " << why << "\n"
                              << ::testing::PrintToString(history);
                // Further lines would be judged against a state that is already wrong and would
                // add misleading errors.
                break;
            }
        }
        EXPECT_FALSE(r.expectBack) << "a done or no-interest line without its hand-back";
        CPotentiellerKunde now;
        // Reads the row as it stands after all desks have finished; from here on it is compared
        // field by field with the replayed state.
        ASSERT_NE(now.GetByPerson(idPerson), 0u);
        EXPECT_EQ(now.IDTerminleger, r.tl) << ::testing::PrintToString(history);
        EXPECT_EQ(now.KI, r.ki) << ::testing::PrintToString(history);
        // The row keeps a date where the replay keeps a yes or no, so an unset date must go with a
        // prospect not handed out.
        EXPECT_EQ(now.Zugewiesen.IsUnset(), !r.zugewiesen) << ::testing::PrintToString(history);
        EXPECT_EQ(now.LastContact.Long(), r.lastContact.Long()) << ::testing::PrintToString(history);
        EXPECT_EQ(now.IDVermittler, r.vm) << ::testing::PrintToString(history);
        EXPECT_EQ(now.VMStatus, r.vmStatus) << ::testing::PrintToString(history);
    }
    // If nearly all moves had been refused or skipped, the comparisons above would pass without
    // having tested anything.
    EXPECT_GT(moves, size_t(kDesks)) << "the desks made hardly any move; seed " << seed;
}

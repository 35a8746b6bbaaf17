// The bank-connection combo of the payment orders on a real drop-down list over a fresh
// database: which connections it lists, how it finds a chosen one, and when it marks its
// dialog changed.
#include "core/tests/CoreDb.h"
#include "fibu/ComboBankverbindung.h"
#include "family/kvimmoass/windows/tests/ComboFrame.h"

#include <gtest/gtest.h>

namespace
{
constexpr UINT kComboId = 1643;

// The fixture opens the combo in a frame of its own, so the tests can pick entries by index and
// read the dialog's buttons.
class ComboBankverbindung : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A return inside the base SetUp ends just that call, so a skip or fatal failure there
        // must be asked for before the table is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CBankverbindung().Exists(1), 1);
        // Address 7 gets the first and third row and address 8 the one between, so a combo index
        // is no offset into m_ids: index 1 of address 7 is m_ids[2].
        m_ids[0] = add(7, "Sparkasse Bonn", "12345", "37050198", "");
        m_ids[1] = add(8, "Fremde Bank", "999", "10000000", "");
        m_ids[2] = add(7, "Volksbank Köln", "", "", "DE02120300000000202051");
        m_frame.Open(m_combo, kComboId, "Zahlungsauftrag im Test");
    }
    void TearDown() override
    {
        m_frame.Close();
        CoreDbTest::TearDown();
    }
    int add(int idAdr, const char* bank, const char* kontonummer, const char* blz, const char* iban)
    {
        CBankverbindung b;
        b.IDAdr = idAdr;
        b.Bank = bank;
        b.Kontonummer = kontonummer;
        b.Bankleitzahl = blz;
        b.IBAN = iban;
        return int(b.QuickInsert());
    }
    std::string text(int id)
    {
        CBankverbindung b;
        b.Seek(id);
        return b.Getstring();
    }
    CString entries() const { return m_frame.Entries(); }
    void choose(int index) { m_frame.Choose(index); }
    CString okText() { return m_frame.OkText(); }
    bool cancelEnabled() { return m_frame.CancelEnabled(); }

    int m_ids[3] = {};
    CComboBankverbindung m_combo;
    ComboFrame m_frame;
};
} // namespace

TEST_F(ComboBankverbindung, ListsTheConnectionsOfTheAddressInTheOrderTheyWereMade)
{
    struct Case
    {
        int idAdr;
        // The texts in list order joined with a bar; empty for an address without connections.
        std::string items;
    } cases[] = {
        {7, text(m_ids[0]) + "|" + text(m_ids[2])},
        {8, text(m_ids[1])},
        {0, ""},
        {99, ""},
    };
    for (const Case& c : cases)
    {
        m_combo.Fill(c.idAdr);
        EXPECT_EQ(entries(), CString(c.items.c_str())) << c.idAdr;
    }
}

TEST_F(ComboBankverbindung, SelectingByIDKeepsAnUnknownIDButClearsTheChoice)
{
    m_combo.Fill(7);
    struct Case
    {
        int id;
        // The expected selection, -1 for none. 4711 is not in the list, so nothing is selected
        // although the member still takes the 4711.
        int index;
    } cases[] = {{m_ids[2], 1}, {4711, -1}, {m_ids[0], 0}, {0, -1}};
    for (const Case& c : cases)
    {
        m_combo.SelectBankverbindung(c.id);
        EXPECT_EQ(m_combo.GetCurSel(), c.index) << c.id;
        EXPECT_EQ(m_combo.m_IDBankverbindung, c.id);
    }
}

TEST_F(ComboBankverbindung, OnlyAnotherConnectionMarksTheDialogChanged)
{
    m_combo.Fill(7);
    m_combo.SelectBankverbindung(m_ids[2]);
    // Index 1 is the connection just set by its ID, so picking it leaves the buttons as they were.
    choose(1);
    EXPECT_EQ(okText(), CString("OK")) << "the same connection again";
    EXPECT_FALSE(cancelEnabled());
    choose(0);
    EXPECT_EQ(m_combo.m_IDBankverbindung, m_ids[0]);
    EXPECT_EQ(okText(), CString("S&peichern"));
    EXPECT_TRUE(cancelEnabled());
}

TEST_F(ComboBankverbindung, ARefillFollowsTheTable)
{
    m_combo.Fill(7);
    // The row is deleted by SQL, past the combo, so the second Fill is what moves m_ids[2] from
    // index 1 to index 0.
    exec("DELETE FROM bankverbindung WHERE ID=" + std::to_string(m_ids[0]));
    m_combo.Fill(7);
    choose(0);
    EXPECT_EQ(m_combo.m_IDBankverbindung, m_ids[2]) << "the index finds the row of the latest fill";
}

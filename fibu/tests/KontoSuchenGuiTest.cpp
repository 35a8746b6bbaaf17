// The account field and the account search, driven as a user types.
#include "fibu/EditKonto.h"
#include "fibu/Kontoauszug.h"
#include "fibu/KontoSuchen.h"
#include "fibu/resource.h"
#include "fibu/tests/FibuGui.h"
#include "fibu/tests/fibutestres.h"

#include <wx/event.h>

#include <functional>
#include <vector>

using kvafx::TestScript;

namespace
{
// Drives the account field inside the account statement and the search dialog that opens from it,
// with scripts that TestScript::OnDialog runs once the dialog of the given ID is up. A script
// therefore has to be registered before the step that opens its dialog, and it has to close the
// dialog, or DoModal would not return. SetUp creates five accounts and books all but 1210, which
// the tests use to tell booked accounts from unbooked ones. The last test puts the same field into
// a small dialog of its own to see which keys it passes on to its owner.
class KontoSuchen : public FibuGuiTest
{
  protected:
    void SetUp() override
    {
        FibuGuiTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        konto("1000", "Kasse");
        konto("1200", "Merkur Bank");
        konto("1210", "Mittelbank");
        konto("4400", "Miete");
        konto("8400", "Erlöse");
        ASSERT_NE(buchen("1200", "8400", 10, 0, "05.01.2026"), 0u);
        ASSERT_NE(buchen("4400", "1000", 10, 0, "05.01.2026"), 0u);
    }
    static std::vector<std::string> entries(CKontoSuchen& s)
    {
        std::vector<std::string> all;
        for (int i = 0; i < s.m_ctrlListe.GetCount(); ++i)
        {
            CString text;
            s.m_ctrlListe.GetText(i, text);
            all.push_back(text.str());
        }
        return all;
    }
    // Sends the key to the search text box and not to the list, because the arrows are meant to
    // move the list's selection while the user is typing. ProcessEvent runs the handlers at once,
    // so the selection can be checked right after the call.
    static void key(CKontoSuchen& s, int code)
    {
        wxKeyEvent e(wxEVT_KEY_DOWN);
        e.m_keyCode = code;
        e.SetEventObject(s.m_ctrlSuchtext.GetWx());
        s.m_ctrlSuchtext.GetWx()->GetEventHandler()->ProcessEvent(e);
    }
    // Runs the account statement with its account field, which is a CEditKonto.
    static void withField(std::function<void(CKontoauszug&)> steps)
    {
        TestScript::OnDialog(IDD_KONTOAUSZUG, [steps](CDialog& d) {
            auto& k = dynamic_cast<CKontoauszug&>(d);
            // If an ASSERT in the steps fails, it leaves only the steps; Cancel is still clicked
            // and the modal dialog ends.
            steps(k);
            TestScript::Click(k, IDCANCEL);
        });
        CKontoauszug dlg;
        dlg.SetKonto("");
        dlg.DoModal();
    }
};
} // namespace

TEST(BareKonto, KeepsFiveCharactersElseTheLastFour)
{
    // Six or seven characters are cut to the last four ("4008400" gives "8400"), exactly five stay
    // whole, and shorter texts, the empty one included, are returned unchanged.
    const struct
    {
        const char* text;
        const char* konto;
    } cases[] = {{"901200", "1200"}, {"10001", "10001"}, {"123", "123"}, {"1200", "1200"}, {"", ""}, {"4008400", "8400"}};
    for (const auto& c : cases)
        EXPECT_EQ(BareKonto(c.text), CString(c.konto)) << c.text;
}

TEST_F(KontoSuchen, TheFieldKeepsTheBareAccountOfWhatWasTyped)
{
    const struct
    {
        const char* typed;
        const char* konto;
    } cases[] = {{"901200", "1200"}, {"10001", "10001"}, {"123", "123"}};
    for (const auto& c : cases)
        withField([&](CKontoauszug& k) {
            TestScript::Type(k, IDC_KONTOAUSZUG_KONTO, c.typed);
            // Moves the focus out of the field before the account is read, as a user does who has
            // finished typing.
            TestScript::Focus(k, IDOK);
            EXPECT_EQ(k.m_ctrlKonto.GetKonto(), CString(c.konto)) << c.typed;
        });
}

TEST_F(KontoSuchen, ALetterOrABlankOpensTheSearchAndTheChoiceLandsInTheField)
{
    // A letter goes into the search as its text and is replaced by the choice. A blank opens the
    // search with an empty text, and the choice is appended to what stands there: "12" and "4400"
    // become "124400", whose last four characters are again the chosen account.
    const struct
    {
        const char* name;
        const char* keys;
        const char* suchtext;
        const char* choose; // the entry to choose, null to cancel
        const char* field;
    } cases[] = {
        {"a letter searches by it", "M", "M", "1200", "1200"},
        {"a blank appends the choice", "12 ", "", "4400", "124400"},
        {"cancel keeps the letter", "M", "M", nullptr, "M"},
        {"cancel drops the blank", "12 ", "", nullptr, "12"},
    };
    for (const auto& c : cases)
        withField([&](CKontoauszug& k) {
            SCOPED_TRACE(c.name);
            bool opened = false;
            // Registered while the account statement is already open and before the keys are
            // typed, since typing is what brings the search up. The flag shows that it really
            // came; without it a search that never opened could pass the "M" case with cancel.
            TestScript::OnDialog(IDD_KONTO_SUCHEN, [&](CDialog& d) {
                auto& s = dynamic_cast<CKontoSuchen&>(d);
                opened = true;
                EXPECT_EQ(s.m_strSuchtext, CString(c.suchtext)) << c.name;
                if (!c.choose)
                {
                    TestScript::Click(s, IDCANCEL);
                    return;
                }
                const std::vector<std::string> all = entries(s);
                // rfind with position 0 matches only at the start, so the number is compared with
                // the beginning of an entry such as "1200 Merkur Bank".
                for (size_t i = 0; i < all.size(); ++i)
                    if (all[i].rfind(c.choose, 0) == 0)
                        s.m_ctrlListe.SetCurSel(int(i));
                // In MFC, selecting an entry from code sends no selection notice, so the account
                // is taken over by an explicit call before OK.
                s.UpdateKonto();
                TestScript::Click(s, IDOK);
            });
            TestScript::TypeKeys(k, IDC_KONTOAUSZUG_KONTO, c.keys);
            EXPECT_TRUE(opened) << c.name;
            EXPECT_EQ(TestScript::Text(k, IDC_KONTOAUSZUG_KONTO), CString(c.field)) << c.name;
            if (c.choose)
            {
                EXPECT_NE(CWnd::GetFocus(), k.GetDlgItem(IDC_KONTOAUSZUG_KONTO)) << c.name << ": the focus moves on";
            }
        });
}

TEST_F(KontoSuchen, AnAccountTextThatTheProgramShowsOpensNoSearch)
{
    // No search is scripted: one coming up would fail the test.
    TestScript::OnDialog(IDD_KONTOAUSZUG, [](CDialog& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_KONTOAUSZUG_KONTO), CString("M"));
        TestScript::Click(d, IDCANCEL);
    });
    CKontoauszug dlg;
    // The same "M" opens the search when it is typed; here it reaches the field through SetKonto.
    dlg.SetKonto("M");
    dlg.DoModal();
}

TEST_F(KontoSuchen, TheListFollowsTheTextAndTheBookedChoiceAndTheArrowsStopAtTheEnds)
{
    TestScript::OnDialog(IDD_KONTO_SUCHEN, [&](CDialog& d) {
        auto& s = dynamic_cast<CKontoSuchen&>(d);
        // Only booked accounts at first; "Mittelbank" was never booked.
        EXPECT_EQ(entries(s), (std::vector<std::string>{"1200 Merkur Bank", "4400 Miete"}));
        // The first entry is selected as soon as the dialog opens, without any key.
        EXPECT_EQ(s.m_strKonto.str(), "1200");
        TestScript::Click(s, IDC_KONTO_SUCHEN_NUR_BEBUCHTE);
        // The entries follow the account names, not the numbers: 1210 comes last because
        // Mittelbank sorts after Miete.
        EXPECT_EQ(entries(s), (std::vector<std::string>{"1200 Merkur Bank", "4400 Miete", "1210 Mittelbank"}));

        // Down stops on the last entry, Up on the first.
        for (int i = 0; i < 4; ++i)
            key(s, WXK_DOWN);
        // With three entries, two presses reach index 2 and the other two must leave the selection
        // there.
        EXPECT_EQ(s.m_ctrlListe.GetCurSel(), 2);
        EXPECT_EQ(s.m_strKonto.str(), "1210");
        for (int i = 0; i < 4; ++i)
            key(s, WXK_UP);
        EXPECT_EQ(s.m_ctrlListe.GetCurSel(), 0);
        EXPECT_EQ(s.m_strKonto.str(), "1200");

        // Blanks do not go into the search text; wildcards and quotes match only themselves.
        TestScript::Type(s, IDC_KONTO_SUCHEN_TEXT, "");
        TestScript::TypeKeys(s, IDC_KONTO_SUCHEN_TEXT, "Mi t");
        EXPECT_EQ(TestScript::Text(s, IDC_KONTO_SUCHEN_TEXT), CString("Mit"));
        // Mittelbank can be found only because the restriction to booked accounts was switched off
        // above.
        EXPECT_EQ(entries(s), (std::vector<std::string>{"1210 Mittelbank"}));
        // If these acted as LIKE wildcards, "%" would list every account and "M%n" could find
        // "Merkur Bank".
        for (const char* hostile : {"%", "_", "'", "M%n"})
        {
            TestScript::Type(s, IDC_KONTO_SUCHEN_TEXT, hostile);
            EXPECT_TRUE(entries(s).empty()) << hostile;
            EXPECT_FALSE(s.GetDlgItem(IDOK)->IsWindowEnabled()) << hostile;
            // Without a match the account is a single blank, not an empty string, and OK is
            // disabled.
            EXPECT_EQ(s.m_strKonto.str(), " ");
        }
        TestScript::Click(s, IDCANCEL);
    });
    CKontoSuchen dlg;
    dlg.m_strSuchtext = "M";
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

namespace
{
// A dialog that forwards "+" from its account field, as the booking entry does.
class KontoFeldDlg : public CDialog
{
  public:
    // The forwarded keys are set before the dialog exists; '+' takes the first slot.
    KontoFeldDlg() : CDialog(IDD_FIBUTEST_KONTOFELD, nullptr) { m_ctrlKonto.m_nForwardKeys[0] = '+'; }
    CEditKonto m_ctrlKonto;
    std::vector<std::pair<WPARAM, LPARAM>> m_Chars;

  protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        CDialog::DoDataExchange(dx);
        // Binds the member to the control of the dialog; until this has run, the control on screen
        // is not connected to m_ctrlKonto and its key handling.
        DDX_Control(dx, IDC_FIBUTEST_KONTO, m_ctrlKonto);
    }
    LRESULT OnChar(WPARAM ch, LPARAM from)
    {
        m_Chars.emplace_back(ch, from);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
// ON_MESSAGE hands over both parameters unchanged. That matters because the field sends its
// control ID in the second one, where an ordinary WM_CHAR carries key flags that ON_WM_CHAR would
// split up.
BEGIN_MESSAGE_MAP(KontoFeldDlg, CDialog)
ON_MESSAGE(WM_CHAR, OnChar)
END_MESSAGE_MAP()
} // namespace

TEST_F(KontoSuchen, ForwardedKeysGoToTheOwnerAndEnterMovesOn)
{
    TestScript::OnDialog(IDD_FIBUTEST_KONTOFELD, [](CDialog& d) {
        auto& dlg = dynamic_cast<KontoFeldDlg&>(d);
        TestScript::TypeKeys(dlg, IDC_FIBUTEST_KONTO, "12+00");
        // The '+' goes to the owner and is not inserted, while the digits on both sides of it stay
        // in the field.
        EXPECT_EQ(TestScript::Text(dlg, IDC_FIBUTEST_KONTO), CString("1200"));
        ASSERT_EQ(dlg.m_Chars.size(), 1u);
        EXPECT_EQ(dlg.m_Chars[0].first, WPARAM('+'));
        EXPECT_EQ(dlg.m_Chars[0].second, LPARAM(IDC_FIBUTEST_KONTO));
        TestScript::TypeKeys(dlg, IDC_FIBUTEST_KONTO, "\r");
        EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_FIBUTEST_WEITER));
        TestScript::Click(dlg, IDOK);
    });
    KontoFeldDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

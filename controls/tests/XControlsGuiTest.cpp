// The firm's controls on a real dialog, driven as a user would: typing completes, changes and
// focus losses reach the dialog, and rights keep a control shut.
#include "controls/HinweisDlg.h"
#include "controls/XComboBox.h"
#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/resource.h"
#include "platform/afx/Rights.h"
#include "platform/afx/Script.h"
#include "platform/image/Image.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/windows/KVKalender.h"
#include "family/kvdata/windows/KVKalenderRes.h"
#include "resource.h"
#include "testsupport/DateField.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using kvafx::TestScript;

namespace
{
class CXTestDlg : public CDialog, public CXHost
{
  public:
    CXTestDlg() : CDialog(IDD_XTEST, nullptr) {}

    CXEdit m_editDatum, m_editZeit, m_editBetrag, m_editAnzahl, m_editText;
    CXComboBox m_comboArt;
    CXLink m_linkLoeschen, m_linkWeiter;
    CKvButton m_checkAktiv;
    int m_changes = 0, m_killFocus = 0, m_parentChanges = 0, m_loeschen = 0, m_weiter = 0, m_aktiv = 0;
    int m_killFocusAtOk = -1;
    std::vector<LPARAM> m_linkIds;

    CXFont* GetXFont() override { return &m_font; }
    CXFont* GetEditXFont() override { return &m_editFont; }
    COLORREF GetTextColor() override { return 0; }
    COLORREF GetEditBordercolor() override { return RGB(120, 120, 120); }
    COLORREF GetXLinkcolor() override { return 0; }
    bool GetEditUnderline() override { return false; }
    void OnChangeHandler() override { ++m_changes; }
    void OnKillFocusHandler() override { ++m_killFocus; }

  protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, IDC_X_DATUM, m_editDatum);
        DDX_Control(dx, IDC_X_ZEIT, m_editZeit);
        DDX_Control(dx, IDC_X_BETRAG, m_editBetrag);
        DDX_Control(dx, IDC_X_ANZAHL, m_editAnzahl);
        DDX_Control(dx, IDC_X_TEXT, m_editText);
        DDX_Control(dx, IDC_X_ART, m_comboArt);
        DDX_Control(dx, IDC_X_LOESCHEN, m_linkLoeschen);
        DDX_Control(dx, IDC_X_LINK, m_linkWeiter);
        DDX_Control(dx, IDC_X_CHECK, m_checkAktiv);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_editDatum.SetType(CVal::T_DATUM);
        m_editZeit.SetType(CVal::T_ZEIT);
        m_editBetrag.SetType(CVal::T_MONEY);
        m_editAnzahl.SetType(CVal::T_ULONG);
        m_comboArt.AddString("Brief");
        m_comboArt.AddString("Telefonat");
        m_linkWeiter.m_nID = 7;
        return TRUE;
    }
    void OnOK() override
    {
        m_killFocusAtOk = m_killFocus;
        CDialog::OnOK();
    }
    void OnTextChange() { ++m_parentChanges; }
    void OnLoeschen() { ++m_loeschen; }
    void OnWeiter() { ++m_weiter; }
    void OnAktiv() { ++m_aktiv; }
    LRESULT OnLinkClicked(WPARAM, LPARAM id)
    {
        m_linkIds.push_back(id);
        return 0;
    }

    CXFont m_font, m_editFont;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CXTestDlg, CDialog)
ON_EN_CHANGE(IDC_X_TEXT, OnTextChange)
ON_BN_CLICKED(IDC_X_LOESCHEN, OnLoeschen)
ON_BN_CLICKED(IDC_X_LINK, OnWeiter)
ON_BN_CLICKED(IDC_X_CHECK, OnAktiv)
ON_MESSAGE(WM_XLINK_CLICKED, OnLinkClicked)
END_MESSAGE_MAP()

// Rights of a test: the user's level and the levels that the controls of IDD_XTEST need.
struct Rights
{
    Rights(UINT user, std::map<UINT, UINT> needs)
    {
        kvafx::SetUserRightsSource([user] { return user; });
        kvafx::SetElementRightsSource([needs](UINT control, UINT dialog) {
            auto it = needs.find(control);
            return dialog == IDD_XTEST && it != needs.end() ? it->second : 0u;
        });
    }
    ~Rights()
    {
        kvafx::SetUserRightsSource(nullptr);
        kvafx::SetElementRightsSource(nullptr);
    }
};

struct Running
{
    Running()
    {
        EXPECT_TRUE(dlg.CreateForRun(false));
        dlg.ShowWindow(SW_SHOW);
        EXPECT_TRUE(kvtest::waitForPainted(dlg.GetWx()));
    }
    ~Running() { dlg.DestroyWindow(); }
    CXTestDlg dlg;
};
} // namespace

TEST(XControls, TypingCompletesDatesTimesAmountsAndNumbers)
{
    Running r;
    CXTestDlg& d = r.dlg;
    struct Case
    {
        int id;
        const char* keys;
        const char* shown;
    } cases[] = {
        {IDC_X_DATUM, "251205", "25.12.2005"},
        {IDC_X_ZEIT, "97", "09:07"},
        {IDC_X_BETRAG, "5000", "5.000,00"},
        {IDC_X_ANZAHL, "12a-3,", "123"},
        {IDC_X_TEXT, "Müller-Lüdenscheidt\b", "Müller-Lüdenscheid"},
    };
    for (const auto& c : cases)
    {
        TestScript::TypeKeys(d, c.id, c.keys);
        EXPECT_STREQ(TestScript::Text(d, c.id), c.shown) << c.keys;
    }
    EXPECT_STREQ(d.m_editBetrag.Val().GetMoney().Str(2, false), "5.000,00");
    EXPECT_EQ(d.m_editAnzahl.Val().GetULong(), 123u);
    EXPECT_EQ(d.m_editDatum.Val().GetDatum().Long(), 20051225);

    // Money: the comma moves on, the decimals are typed over, the sign toggles.
    d.m_editBetrag.SetText("5,00");
    d.m_editBetrag.SetSel(4, 4);
    TestScript::TypeKeys(d, IDC_X_BETRAG, ",12-");
    EXPECT_STREQ(TestScript::Text(d, IDC_X_BETRAG), "-5,12");

    // A complete date that is no date is kept, with the warning.
    TestScript::OnMessageBox(IDOK, "Ungültiges Datum");
    d.m_editDatum.SetText("");
    TestScript::TypeKeys(d, IDC_X_DATUM, "310205");
    EXPECT_STREQ(TestScript::Text(d, IDC_X_DATUM), "31.02.2005");
    ASSERT_FALSE(TestScript::MessageBoxTexts().empty());
    EXPECT_EQ(TestScript::MessageBoxTexts().back(), "Ungültiges Datum");
}

TEST(XControls, SpaceInADateFieldOpensTheCalendar)
{
    Running r;
    CXTestDlg& d = r.dlg;
    struct Case
    {
        const char* name;
        int button;
        const char* shown;
    } cases[] = {
        {"OK keeps the date", IDOK, "24.12.2025"},
        {"Abbrechen changes nothing", IDCANCEL, "24.12.2025"},
        {"Entfernen empties the field", IDC_KALENDER_ENTFERNEN, ""},
    };
    for (const auto& c : cases)
    {
        d.m_editDatum.SetText("24.12.2025");
        TestScript::OnDialog(IDD_KVKALENDER, [&](CDialog& k) {
            EXPECT_EQ(dynamic_cast<CKVKalender&>(k).m_Datum.Long(), 20251224)
                << c.name << ": the field's date";
            TestScript::Click(k, c.button);
        });
        TestScript::TypeKeys(d, IDC_X_DATUM, " ");
        EXPECT_STREQ(TestScript::Text(d, IDC_X_DATUM), c.shown) << c.name;
    }
}

// The calendar shows the field's date as a German user reads it and takes a German date typed
// over it, whatever locale the program was started in.
TEST(XControls, TheCalendarShowsAndTakesGermanDates)
{
    Running r;
    CXTestDlg& d = r.dlg;
    d.m_editDatum.SetText("24.12.2025");
    TestScript::OnDialog(IDD_KVKALENDER, [](CDialog& k) {
        wxTextCtrl* field = kvtest::dateField(k.GetDlgItem(IDC_KALENDER_DATUM)->GetWx());
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetValue().ToStdString(wxConvUTF8), "24.12.2025");
        kvtest::typeDate(field, "21.12.2026");
        TestScript::Click(k, IDOK);
    });
    TestScript::TypeKeys(d, IDC_X_DATUM, " ");
    EXPECT_STREQ(TestScript::Text(d, IDC_X_DATUM), "21.12.2026");
}

// A field typed and left for OK at once reaches the dialog before OK closes it: the timer that
// lets the focus settle would run only after the dialog had gone.
TEST(XControls, AFieldLeftForOkReachesTheDialogBeforeItCloses)
{
    CXTestDlg dlg;
    TestScript::OnDialog(IDD_XTEST, [](CDialog& d) {
        TestScript::Type(d, IDC_X_TEXT, "Meier");
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_killFocusAtOk, 1);
}

TEST(XControls, ChangesReachTheDialogAtOnceAndFocusLossesLater)
{
    Running r;
    CXTestDlg& d = r.dlg;
    d.m_editText.SetText("Meier");
    EXPECT_EQ(d.m_changes, 0) << "a text set by the program is no change";
    EXPECT_EQ(d.m_parentChanges, 0);
    EXPECT_FALSE(d.m_editText.IsModified());

    TestScript::TypeKeys(d, IDC_X_TEXT, "s");
    EXPECT_EQ(d.m_changes, 1) << "the change handler runs at once";
    EXPECT_EQ(d.m_parentChanges, 1) << "the dialog's own change handler runs too";
    EXPECT_FALSE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled());

    TestScript::Focus(d, IDC_X_ANZAHL);
    EXPECT_EQ(d.GetDlgItem(IDOK)->GetWindowText(), "S&peichern");
    EXPECT_TRUE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled());
    EXPECT_EQ(d.m_killFocus, 0) << "the focus settles first";
    kvtest::waitFor([&] { return d.m_killFocus != 0; });
    EXPECT_EQ(d.m_killFocus, 1);

    // In and out again without a change: nothing, unless the edit is told to send always.
    TestScript::Focus(d, IDC_X_TEXT);
    TestScript::Focus(d, IDC_X_ANZAHL);
    // No notification must come (nor a late second one from before): only a fixed wait shows that.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(d.m_killFocus, 1);
    d.m_editText.SetSendKillfocusAlways(true);
    TestScript::Focus(d, IDC_X_TEXT);
    TestScript::Focus(d, IDC_X_ANZAHL);
    kvtest::waitFor([&] { return d.m_killFocus != 1; });
    EXPECT_EQ(d.m_killFocus, 2);
    d.m_editText.SetSendKillfocusAlways(false);

    // The combo: a chosen entry that differs counts, the same one again does not.
    TestScript::Type(d, IDC_X_ART, "Telefonat");
    EXPECT_EQ(d.m_changes, 2);
    EXPECT_TRUE(d.m_comboArt.IsModified());
    TestScript::Type(d, IDC_X_ART, "Telefonat");
    EXPECT_EQ(d.m_changes, 2);
    TestScript::Focus(d, IDC_X_TEXT);
    kvtest::waitFor([&] { return d.m_killFocus != 2; });
    // Exactly one more: no late second one of the focus changes before may come.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(d.m_killFocus, 3);
    d.m_comboArt = CString("Brief");
    EXPECT_EQ(d.m_comboArt.String(), "Brief");
    EXPECT_EQ(d.m_changes, 2) << "a text set by the program is no change";
    // An editable box shows a text that is none of its entries.
    d.m_comboArt = CString("Besuch");
    EXPECT_EQ(d.m_comboArt.String(), "Besuch");
    d.m_comboArt.SetText("");
    EXPECT_EQ(d.m_comboArt.String(), "");
    EXPECT_EQ(d.m_changes, 2);

    // The value outlives the window.
    d.m_editText.SetText("Schulze");
    d.DestroyWindow();
    EXPECT_EQ(d.m_editText.Str(), "Schulze");
}

TEST(XControls, RightsKeepAControlShutAndRefuseItsCommand)
{
    struct Case
    {
        const char* name;
        UINT user;
        bool allowed;
    } cases[] = {{"low rights", 1, false}, {"enough rights", 5, true}};
    for (const auto& c : cases)
    {
        Rights rights(c.user, {{IDC_X_LOESCHEN, 5}, {IDC_X_CHECK, 5}});
        Running r;
        CXTestDlg& d = r.dlg;
        for (int id : {IDC_X_LOESCHEN, IDC_X_CHECK})
        {
            CWnd* w = d.GetDlgItem(id);
            w->EnableWindow(TRUE);
            EXPECT_EQ(bool(w->IsWindowEnabled()), c.allowed) << c.name << ", control " << id;
        }
        EXPECT_TRUE(d.GetDlgItem(IDC_X_LINK)->IsWindowEnabled()) << c.name << ": no row, every user";
        // However the command comes (a key, an accelerator, a stray click), it is refused.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_X_LOESCHEN, BN_CLICKED), 0);
        CWnd::Notify(d.GetDlgItem(IDC_X_CHECK)->GetWx(), WM_COMMAND, BN_CLICKED);
        EXPECT_EQ(d.m_loeschen, c.allowed ? 1 : 0) << c.name;
        EXPECT_EQ(d.m_aktiv, c.allowed ? 1 : 0) << c.name;
    }

    Rights rights(0, {});
    kvafx::SetCommandRights(IDC_X_LINK, 9);
    Running r;
    r.dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_X_LINK, BN_CLICKED), 0);
    EXPECT_EQ(r.dlg.m_weiter, 0) << "a command gated by itself";
    kvafx::SetCommandRights(IDC_X_LINK, 0);
}

TEST(XControls, LinkClicksReachTheDialogAndPostTheirId)
{
    Running r;
    CXTestDlg& d = r.dlg;
    TestScript::Click(d, IDC_X_LINK);
    kvtest::waitFor([&] { return !d.m_linkIds.empty(); });
    EXPECT_EQ(d.m_weiter, 1) << "the ordinary click command";
    EXPECT_EQ(d.m_linkIds, std::vector<LPARAM>{7}) << "message 1511 with the link's id";
    TestScript::Click(d, IDC_X_LOESCHEN);
    // The link without id must post nothing: only a fixed wait shows that.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(d.m_loeschen, 1);
    EXPECT_EQ(d.m_linkIds.size(), 1u) << "a link without id posts nothing";

    // The right-aligned link keeps its right edge when its text grows.
    CRect before, after;
    d.m_linkWeiter.GetWindowRect(&before);
    d.m_linkWeiter.SetText("Weiter zur nächsten Seite");
    d.m_linkWeiter.GetWindowRect(&after);
    EXPECT_EQ(after.right, before.right);
    EXPECT_LT(after.left, before.left);

    // A row of links: left to right, 5 pixels apart; cutting back makes room again.
    CXLinkList list;
    list.SubclassDlgItem(IDC_X_LISTE, &d);
    CXLink* a = list.Add(1, "Alle");
    CXLink* b = list.Add(2, "Möbel");
    CXLink* c = list.Add(3, "Stühle");
    CRect ra, rb, rc;
    a->GetWindowRect(&ra), b->GetWindowRect(&rb), c->GetWindowRect(&rc);
    EXPECT_EQ(rb.left, ra.right + 5);
    EXPECT_EQ(rc.left, rb.right + 5);
    EXPECT_TRUE(list.DeleteUntil(1));
    ASSERT_EQ(list.Links().size(), 1u);
    CXLink* d2 = list.Add(4, "Tische");
    CRect rd;
    d2->GetWindowRect(&rd);
    EXPECT_EQ(rd.left, ra.right + 5);
}

TEST(NoticeDialog, ShowsTheNoticeAndReportsTheBox)
{
    struct Case
    {
        bool tick;
        int flag;
    } cases[] = {{false, 0}, {true, 1}};
    for (const auto& c : cases)
    {
        CHinweisDlg dlg;
        dlg.m_strHinweis = "Die Liste wird neu aufgebaut.";
        TestScript::OnDialog(IDD_HINWEIS, [&](CDialog& d) {
            EXPECT_EQ(TestScript::Text(d, IDC_HINWEIS_TEXT), "Die Liste wird neu aufgebaut.");
            TestScript::Focus(d, IDC_HINWEIS_NICHTMEHR);
            TestScript::Focus(d, IDC_HINWEIS_TEXT);
            EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), IDOK) << "the notice cannot be edited";
            if (c.tick)
                TestScript::Click(d, IDC_HINWEIS_NICHTMEHR);
            TestScript::Click(d, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_bNichtMehrAnzeigen, c.flag) << (c.tick ? "ticked" : "not ticked");
    }
}

// The control test dialog as the X server shows it.
TEST(XControls, Screenshot)
{
    Running r;
    CXTestDlg& d = r.dlg;
    d.SetWindowPos(nullptr, 30, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    TestScript::TypeKeys(d, IDC_X_DATUM, "240526");
    TestScript::TypeKeys(d, IDC_X_BETRAG, "125050");
    TestScript::TypeKeys(d, IDC_X_TEXT, "Müller");
    ASSERT_TRUE(kvtest::waitForPainted(d.GetWx()));
    std::filesystem::path artefacts = std::filesystem::path(KV_BINARY_DIR) / "test-artifacts";
    std::filesystem::create_directories(artefacts);
    std::filesystem::path shot = artefacts / "xcontrols.png";
    std::string cmd = "import -window 'Steuerelemente korvane' '" + shot.string() + "' >/dev/null 2>&1";
    CImage captured;
    std::set<COLORREF> colours;
    // On a busy machine the server may show the window a moment later: capture until it is drawn.
    auto drawn = [&] {
        std::filesystem::remove(shot);
        if (std::system(cmd.c_str()) != 0 || !captured.Load(shot.c_str()))
            return false;
        colours.clear();
        for (int y = 0; y < captured.Height(); y += 2)
            for (int x = 0; x < captured.Width(); x += 2)
                colours.insert(captured.GetPixel(x, y));
        return colours.size() > 10;
    };
    kvtest::waitFor(drawn);
    ASSERT_TRUE(std::filesystem::exists(shot)) << "import could not capture the dialog";
    EXPECT_GT(colours.size(), 10u) << "the controls and their texts are drawn";
}

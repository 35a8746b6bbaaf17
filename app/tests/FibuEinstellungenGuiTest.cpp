// The bookkeeping page of the settings sheet, from korvdesk's menu "&?" > "Einstellungen...":
// its place among the pages, each value stored when its field is left, Cancel taking the
// stored values back, the spin's range and Enter.
#include "core/Escape.h"
#include "core/Global.h"
#include "fibu/FibuEinstellungenDlg.h"
#include "fibu/FibuEinstellungenRes.h"
#include "platform/afx/Controls.h"
#include "shell/EinstellungenDlg.h"
#include "shell/MainFrameRes.h"

#include "KorvdeskAppFixture.h"

#include <wx/notebook.h>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
class FibuEinstellungen : public KorvdeskApp
{
  protected:
    void SetUp() override
    {
        KorvdeskApp::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createAdministratorOnStart();
        closeBirthdayListOnStart();
        ASSERT_TRUE(start());
        ASSERT_NE(frame(), nullptr);
    }
    // Runs the sheet from the menu on the bookkeeping page; the action must close the sheet.
    void openPage(std::function<void(CEinstellungenDlg&, CFibuEinstellungenDlg&)> action)
    {
        bool opened = false;
        TestScript::OnDialog<CEinstellungenDlg>([&](CEinstellungenDlg& sheet) {
            opened = true;
            auto* page = dynamic_cast<CFibuEinstellungenDlg*>(sheet.m_pFibuEinstellungen.get());
            ASSERT_NE(page, nullptr);
            auto* book = dynamic_cast<wxNotebook*>(sheet.GetTabControl()->GetWx());
            ASSERT_NE(book, nullptr);
            for (int i = 0; i < sheet.GetPageCount(); ++i)
                if (sheet.GetPage(i) == page)
                    book->SetSelection(size_t(i));
            ASSERT_EQ(sheet.GetActivePage(), page);
            action(sheet, *page);
        });
        sendCommand(ID_EINSTELLUNGEN);
        EXPECT_TRUE(opened);
    }
    // The stored rows of the page's keys as "key=text/number", in the page's order.
    std::string gespeichert()
    {
        std::string out;
        for (const auto& f : CFibuEinstellungenDlg::kFelder)
            out +=
                std::string(f.key).substr(12) + "=" +
                value("SELECT IFNULL(MAX(CONCAT(IFNULL(Text,''),'/',IFNULL(Zahl,''))),'-') FROM global WHERE "
                      "IDOwner=0 AND Wert='" +
                      Escape(f.key) + "'") +
                ";";
        return out;
    }
};
} // namespace

TEST_F(FibuEinstellungen, TheThirdTabShowsFreshValuesAndStoresEachOnLeavingUntilCancel)
{
    const std::string frisch = gespeichert();
    openPage([&](CEinstellungenDlg& sheet, CFibuEinstellungenDlg& page) {
        // After the address page and the assistant's page where it is installed.
        auto* book = dynamic_cast<wxNotebook*>(sheet.GetTabControl()->GetWx());
        const size_t third = sheet.m_pImmobilienEinstellungen ? 2 : 1;
        ASSERT_GT(book->GetPageCount(), third);
        EXPECT_EQ(book->GetPageText(third), wxString("Buchhaltung"));
        for (const auto& f : CFibuEinstellungenDlg::kFelder)
            EXPECT_EQ(TestScript::Text(page, f.id), CString(f.zahl ? "0" : "")) << f.key;
        int lower = -1, upper = -1;
        page.m_ctrlPeriodeSpin.GetRange(lower, upper);
        EXPECT_EQ(lower, 0);
        EXPECT_EQ(upper, 12);

        // Each value is in the store as soon as its field is left.
        TestScript::Type(page, IDC_FIBU_EINST_PERIODE, "7");
        TestScript::Type(page, IDC_FIBU_EINST_ANLEGEN_ZUORDNEN, "Mitglied");
        TestScript::Type(page, IDC_FIBU_EINST_BEWIRTUNG_20, "4654");
        TestScript::Focus(page, IDC_FIBU_EINST_STEUERSCHLUESSEL);
        CGlobal g;
        EXPECT_EQ(g.GetZahl(CFibuEinstellungenDlg::kFelder[0].key), 7);
        EXPECT_EQ(g.GetText(CFibuEinstellungenDlg::kFelder[2].key), "Mitglied");
        EXPECT_EQ(g.GetText(CFibuEinstellungenDlg::kFelder[9].key), "4654");

        // Enter moves on and leaves the sheet open.
        struct Fall
        {
            int from, to;
        } faelle[] = {{IDC_FIBU_EINST_ANLEGEN_ZUORDNEN, IDC_FIBU_EINST_ANLEGEN_ENTFERNEN},
                      {IDC_FIBU_EINST_BEWIRTUNG, IDC_FIBU_EINST_BEWIRTUNG_80}};
        for (const Fall& f : faelle)
        {
            TestScript::Focus(page, f.from);
            TestScript::PressKey(sheet, 0x0D);
            EXPECT_FALSE(sheet.IsEnded());
            CWnd* focus = CWnd::GetFocus();
            ASSERT_NE(focus, nullptr);
            EXPECT_EQ(focus->GetDlgCtrlID(), f.to);
        }
        TestScript::Click(sheet, IDCANCEL);
    });
    // Cancel removed the rows the first stores inserted.
    EXPECT_EQ(gespeichert(), frisch);

    // Stored values come back into the fields; a change is restored by Cancel and kept by OK.
    CGlobal g;
    g.Set(CFibuEinstellungenDlg::kFelder[7].key, std::string("4650"));
    g.Set(CFibuEinstellungenDlg::kFelder[1].key, 3);
    g.ClearUndoList();
    const std::string vorher = gespeichert();
    openPage([&](CEinstellungenDlg& sheet, CFibuEinstellungenDlg& page) {
        EXPECT_EQ(TestScript::Text(page, IDC_FIBU_EINST_BEWIRTUNG), CString("4650"));
        EXPECT_EQ(TestScript::Text(page, IDC_FIBU_EINST_STEUERSCHLUESSEL), CString("3"));
        TestScript::Type(page, IDC_FIBU_EINST_BEWIRTUNG, "4660");
        TestScript::Type(page, IDC_FIBU_EINST_STEUERSCHLUESSEL, "4");
        TestScript::Focus(page, IDC_FIBU_EINST_KUENDIGEN_VORGANG);
        EXPECT_EQ(CGlobal().GetText(CFibuEinstellungenDlg::kFelder[7].key), "4660");
        TestScript::Click(sheet, IDCANCEL);
    });
    EXPECT_EQ(gespeichert(), vorher);
    openPage([&](CEinstellungenDlg& sheet, CFibuEinstellungenDlg& page) {
        TestScript::Type(page, IDC_FIBU_EINST_KUENDIGEN_VORGANG, "Kündigung");
        TestScript::Focus(page, IDC_FIBU_EINST_BEWIRTUNG);
        TestScript::Click(sheet, IDOK);
    });
    EXPECT_EQ(CGlobal().GetText(CFibuEinstellungenDlg::kFelder[6].key), "Kündigung");
}

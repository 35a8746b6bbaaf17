// The bank panel reached from the program: Module, Finanzbuchhaltung, "Bankkonto" on the start
// page, a statement line booked in its posting panel, and bank files imported and linked.
#include "core/Datenstamm.h"
#include "core/Global.h"
#include "fibu/BankImportRes.h"
#include "fibu/BerichteRes.h"
#include "fibu/BankRes.h"
#include "fibu/Bankkonto.h"
#include "fibu/FibuBankBuchenDlg.h"
#include "fibu/FibuBankkontoDlg.h"
#include "fibu/FibuUmbuchenDlg.h"
#include "fibu/FibuView.h"
#include "fibu/records/DatenstammAnlegen.h"
#include "fibu/resource.h"
#include "fibu/tests/FibuGui.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/Screen.h"
#include "platform/afxbase/Resource.h"
#include "family/kvimmoass/records/Konto.h"
#include "family/kvimmoass/records/Bankverbindung.h"
#include "shell/MainFrameRes.h"
#include "shell/TableBrowserDlg.h"
#include "shell/ToolsRes.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "testsupport/ListRow.h"

#include <wx/listctrl.h>

#include <fstream>
#include <functional>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
class FibuBankRoute : public KorvdeskApp
{
  protected:
    // Starts the program, lets the caller put its data in place, then opens bookkeeping.
    CFibuView* openFibu(const std::function<void()>& before)
    {
        createAdministratorOnStart();
        closeBirthdayListOnStart();
        if (!start() || !frame())
            return nullptr;
        CDatenstamm d;
        d.DatabaseName = m_datenstamm.c_str();
        d.CompanyName = "Prüf GmbH";
        d.City = "Köln";
        d.QuickInsert();
        if (before)
            before();
        frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FINANZBUCHHALTUNG, 0), 0);
        return openedView<CFibuView>(m_app->m_pFibuTemplate);
    }
    static unsigned zeile(double nummer, const char* name, double betrag, double saldo, const char* datum)
    {
        return fibutest::bankzeile("1200", nummer, name, betrag, saldo, datum);
    }
    std::string lastMessage()
    {
        const auto& texts = TestScript::MessageBoxTexts();
        return texts.empty() ? std::string() : texts.back().str();
    }
    // "Bankkonto" on the start page, with the first bookkeeping account of the bank connections
    // typed into the account choice; null when the panel does not come up.
    CFibuBankkontoDlg* bankkonto(CFibuView& view)
    {
        TestScript::Click(view, IDC_FIBU_BANKKONTO);
        CFibuBankkontoDlg* dlg = view.m_pBankkontoDlg;
        if (!dlg || !dlg->IsWindowVisible() || dlg->m_ctrlKonto.GetCount() == 0)
            return nullptr;
        CString eintrag;
        dlg->m_ctrlKonto.GetLBText(0, eintrag);
        TestScript::Type(*dlg, IDC_BANKKONTO_KONTO, eintrag.GetString());
        return kvtest::waitFor([&] { return dlg->m_ctrlImportieren.IsWindowEnabled(); }) ? dlg : nullptr;
    }
    // Bookkeeping with one bank connection on account 1200, and its bank panel open.
    CFibuBankkontoDlg* bankPanelOnAccount1200()
    {
        CFibuView* view = openFibu([] {
            CBankverbindung v;
            v.Fibukonto = "1200";
            v.QuickInsert();
        });
        if (!view)
            return nullptr;
        fibutest::konto("1200", "Bank");
        return bankkonto(*view);
    }
    // The statement line taken into the posting panel as a user does it: a double click on its
    // row through the screen.
    static void doubleClickRow(CFibuBankkontoDlg& dlg, unsigned zeile)
    {
        int row = -1;
        for (int i = 0; i < dlg.m_Liste.GetCount() && row < 0; ++i)
            if (dlg.m_Liste.GetRowID(i) == zeile)
                row = i;
        ASSERT_GE(row, 0) << "line " << zeile << " is not listed";
        auto* liste = dynamic_cast<wxListCtrl*>(dlg.m_Liste.GetWx());
        ASSERT_NE(liste, nullptr);
        kvtest::clickListRow(liste, row, true);
    }
    std::string names(CFibuBankkontoDlg& dlg)
    {
        std::string all;
        for (int i = 0; i < dlg.m_Liste.GetCount(); ++i)
            all += (i ? "|" : "") + dlg.m_Liste.GetCellText(i, 1);
        return all;
    }
};
} // namespace

TEST_F(FibuBankRoute, WithoutBankConnectionsTheAccountChoiceIsEmpty)
{
    CFibuView* view = openFibu(nullptr);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->m_pBankkontoDlg, nullptr);
    CFibuBankkontoDlg& dlg = *view->m_pBankkontoDlg;
    EXPECT_FALSE(dlg.IsWindowVisible()) << "made hidden with the view";
    TestScript::Click(*view, IDC_FIBU_BANKKONTO);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_TRUE(dlg.GetBuchenDlg()->IsWindowVisible());
    EXPECT_EQ(dlg.m_ctrlKonto.GetCount(), 0);
    EXPECT_EQ(dlg.m_Liste.GetCount(), 0);
}

TEST_F(FibuBankRoute, ALineIsBookedFromTheBankPanelAndThePanelKeepsItsChoice)
{
    unsigned meier = 0;
    CFibuView* view = openFibu([&] {
        ASSERT_EQ(CBankkonto().Exists(0), 1) << "made by the start";
        CBankverbindung v;
        v.Fibukonto = "1200";
        v.QuickInsert();
        meier = zeile(1, "Meier", -50, -50, "03.03.2026");
        zeile(2, "Abel", 200, 150, "05.03.2026");
        zeile(3, "Alt", 10, 10, "20.01.2026");
    });
    ASSERT_NE(view, nullptr);
    fibutest::konto("1200", "Bank");
    fibutest::konto("4400", "Porto");
    fibutest::konto("8400", "Erlöse");

    TestScript::Click(*view, IDC_FIBU_BANKKONTO);
    CFibuBankkontoDlg& dlg = *view->m_pBankkontoDlg;
    ASSERT_TRUE(dlg.IsWindowVisible());
    ASSERT_EQ(dlg.m_ctrlKonto.GetCount(), 1);
    dlg.m_ctrlKonto.SetCurSel(0);
    wxWindow* combo = dlg.m_ctrlKonto.GetWx();
    wxCommandEvent choice(wxEVT_COMBOBOX, combo->GetId());
    choice.SetEventObject(combo);
    combo->GetEventHandler()->ProcessEvent(choice);
    TestScript::Type(dlg, IDC_BANKKONTO_VON, "01.03.2026");
    TestScript::Focus(dlg, IDC_BANKKONTO_BIS);
    KV_ASSERT_EQ_SOON(names(dlg), "Meier|Abel");

    // A double click takes the line into the posting panel; "+" books it.
    ASSERT_NO_FATAL_FAILURE(doubleClickRow(dlg, meier));
    CFibuBankBuchenDlg& panel = *dlg.GetBuchenDlg();
    KV_ASSERT_EQ_SOON(TestScript::Text(panel, IDC_BANKBUCHEN_BETRAG), CString("-50,00"));
    TestScript::TypeKeys(panel, IDC_BANKBUCHEN_KONTO, "Po+");
    EXPECT_EQ(value("SELECT CONCAT_WS('|',Konto,Gegenkonto,SollHaben,Betrag,Periode) FROM `" +
                    m_datenstammDb + "`.buchungszeile WHERE IDBankkonto=" + std::to_string(meier)),
              "4400|1200|1|50.00|3");
    EXPECT_EQ(panel.m_ListeBuchungen.GetCount(), 1);
    EXPECT_EQ(panel.m_ListeBuchungen.GetCellText(0, 6), "-50,00");
    EXPECT_EQ(dlg.m_Liste.GetCellText(1, 1), "Abel") << "on to the next line";

    // "Schließen", then "Bankkonto": the same account and filter.
    TestScript::Click(dlg, IDC_BANKKONTO_CLOSE);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_FALSE(panel.IsWindowVisible());
    TestScript::Click(*view, IDC_FIBU_BANKKONTO);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.m_ctrlKonto.GetWindowText(), CString("1200"));
    EXPECT_EQ(TestScript::Text(dlg, IDC_BANKKONTO_VON), CString("01.03.2026"));
    EXPECT_EQ(names(dlg), "Meier|Abel");
    EXPECT_EQ(CGlobal().GetText("FIBU Bankdaten Fibukonto"), "1200");
}

// The posting panel comes up beside the statement window, not over it: a click reaches every
// corner of the statement list and of the purpose field, also where a window manager frames
// and places the windows.
TEST_F(FibuBankRoute, ThePostingPanelLeavesTheStatementsAndThePurposeFree)
{
    CFibuBankkontoDlg* panel = bankPanelOnAccount1200();
    ASSERT_NE(panel, nullptr);
    CFibuBankkontoDlg& dlg = *panel;
    ASSERT_TRUE(kvafx::screen::WaitShown(dlg.GetBuchenDlg()->GetWx()));
    for (int id : {IDC_BANKKONTO_LISTE, IDC_BANKKONTO_VERWENDUNG})
    {
        wxWindow* feld = dlg.GetDlgItem(id)->GetWx();
        const wxSize halb = feld->GetSize() / 2 - wxSize(4, 4);
        for (const wxPoint ecke : {wxPoint(-1, -1), wxPoint(1, -1), wxPoint(-1, 1), wxPoint(1, 1)})
        {
            wxPoint at;
            std::string error;
            const wxPoint offset(ecke.x * halb.x, ecke.y * halb.y);
            EXPECT_TRUE(kvafx::screen::Reachable(feld, at, error, offset)) << error;
        }
    }
}

// "Importieren", "NZ" and "UB" of the bank panel.
TEST_F(FibuBankRoute, AnExportIsImportedLinkedToItsBookingsAndMoved)
{
    CFibuView* view = openFibu([] {
        ASSERT_EQ(CBankkonto().Exists(0), 1) << "made by the start";
        CBankverbindung v;
        v.Fibukonto = "1200";
        v.QuickInsert();
    });
    ASSERT_NE(view, nullptr);
    fibutest::konto("1200", "Bank");
    fibutest::konto("4400", "Porto");
    fibutest::konto("4920", "Telefon");
    TestScript::Click(*view, IDC_FIBU_BANKKONTO);
    CFibuBankkontoDlg& dlg = *view->m_pBankkontoDlg;
    ASSERT_TRUE(dlg.IsWindowVisible());
    dlg.m_ctrlKonto.SetCurSel(0);
    wxWindow* combo = dlg.m_ctrlKonto.GetWx();
    wxCommandEvent choice(wxEVT_COMBOBOX, combo->GetId());
    choice.SetEventObject(combo);
    combo->GetEventHandler()->ProcessEvent(choice);
    for (CXLink* link : {&dlg.m_ctrlImportieren, &dlg.m_ctrlNZ, &dlg.m_ctrlNS})
        EXPECT_TRUE(link->IsWindowEnabled());

    const std::string path = (m_dir / "export.csv").string();
    std::ofstream(path, std::ios::binary)
        << "Laufende Nummer;Buchung;Empf\xE4nger/Absender;Betrag;Saldo;StarMoney\n"
           "1;03.03.2026;Post;-50,00;950,00;\n";
    TestScript::OnFileDialog([path](CFileDialog& d) {
        d.SetPathName(path.c_str());
        return IDOK;
    });
    TestScript::OnDialog<CTableBrowserDlg>([](CTableBrowserDlg& b) {
        b.m_List.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_TRUE(kvtest::waitFor([&] { return b.m_Table.GetMarkedCount() == 1; }));
        TestScript::Click(b, IDOK);
    });
    TestScript::OnMessageBox(IDOK);
    TestScript::Click(dlg, IDC_BANKKONTO_IMPORTIEREN);
    EXPECT_EQ(lastMessage().rfind("Es wurde 1 neue Zeile importiert", 0), 0u) << lastMessage();
    ASSERT_EQ(dlg.m_Liste.GetCount(), 1);
    EXPECT_EQ(dlg.m_Liste.GetCellText(0, 1), "Post");

    // Booked outside the panel; "NZ" links the line to it.
    CBankkonto b;
    ASSERT_NE(b.GetByNummer("1200", 1), 0);
    const unsigned line = unsigned(std::stoul(value("SELECT ID FROM " + std::string(b.GetFullTableName()))));
    ASSERT_TRUE(b.Seek(int(line)));
    b.FibuGegenkonto = "4400";
    b.QuickUpdate();
    fibutest::buchen("4400", "1200", 50, 1, "03.03.2026");
    TestScript::Type(dlg, IDC_BANKKONTO_VON, "01.03.2026");
    TestScript::Type(dlg, IDC_BANKKONTO_BIS, "31.03.2026");
    TestScript::Focus(dlg, IDC_BANKKONTO_KONTO);
    TestScript::OnMessageBox(IDOK);
    TestScript::Click(dlg, IDC_BANKKONTO_NZ);
    EXPECT_EQ(lastMessage(), "1 Buchungen der Fibu wurden zugeordnet.");
    const std::string zeilen = "`" + m_datenstammDb + "`.buchungszeile";
    EXPECT_EQ(value("SELECT CONCAT_WS('|',Konto,IDBankkonto) FROM " + zeilen),
              "4400|" + std::to_string(line));

    // "UB" with the line selected moves its booking.
    ASSERT_TRUE(dlg.m_Liste.SelectRowByID(line));
    ASSERT_TRUE(kvtest::waitFor([&] { return dlg.m_ctrlUB.IsWindowEnabled(); }));
    TestScript::OnDialog<CFibuUmbuchenDlg>([](CFibuUmbuchenDlg& d) {
        TestScript::Type(d, IDC_FIBU_UMBUCHEN_KONTO, "4920");
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(dlg, IDC_BANKKONTO_UB);
    EXPECT_EQ(value("SELECT Konto FROM " + zeilen), "4920");
    EXPECT_EQ(value("SELECT COUNT(*) FROM `" + m_datenstammDb +
                    "`.buchung WHERE Konto='4400' OR Gegenkonto='4400'"),
              "0");
    EXPECT_EQ(dlg.m_ctrlKonto.GetWindowText(), CString("1200")) << "the panel keeps its account";
}

// "Importieren" twice in a row, through the screen: three rows chosen with Shift and the
// arrow keys are three rows imported; Ctrl+A the second time chooses all, of which only the
// new one is taken.
TEST_F(FibuBankRoute, ImportingTwiceTakesTheRowsChosenWithTheKeyboard)
{
    CFibuBankkontoDlg* panel = bankPanelOnAccount1200();
    ASSERT_NE(panel, nullptr);
    CFibuBankkontoDlg& dlg = *panel;

    const std::string path = (m_dir / "umsaetze.csv").string();
    std::ofstream(path, std::ios::binary) << "Laufende Nummer;Buchung;Empf\xE4nger/Absender;Betrag;Saldo;StarMoney\n"
                                             "1;02.03.2026;Post;-50,00;950,00;\n"
                                             "2;03.03.2026;Telekom;-40,00;910,00;\n"
                                             "3;04.03.2026;Meier;100,00;1010,00;\n"
                                             "4;05.03.2026;Schulze;20,00;1030,00;\n";
    auto taste = [](wxWindow* w, unsigned long sym, int modifiers) {
        std::string error;
        EXPECT_TRUE(kvafx::screen::PressKeysym(w, sym, modifiers, error)) << error;
    };
    auto importieren = [&](std::function<void(CTableBrowserDlg&)> waehlen) {
        TestScript::OnFileDialog([path](CFileDialog& d) {
            d.SetPathName(path.c_str());
            return IDOK;
        });
        TestScript::OnDialog<CTableBrowserDlg>([&](CTableBrowserDlg& b) {
            waehlen(b);
            TestScript::Click(b, IDOK);
        });
        TestScript::OnMessageBox(IDOK);
        TestScript::Click(dlg, IDC_BANKKONTO_IMPORTIEREN);
    };
    // The first row clicked, two more with Shift and the arrow key.
    importieren([&](CTableBrowserDlg& b) {
        auto* liste = dynamic_cast<wxListCtrl*>(b.m_List.GetWx());
        ASSERT_NE(liste, nullptr);
        kvtest::clickListRow(liste, 0);
        taste(liste, 0xff54, wxMOD_SHIFT); // Down
        taste(liste, 0xff54, wxMOD_SHIFT);
    });
    EXPECT_EQ(dlg.m_Liste.GetCount(), 3) << TestScript::MessageBoxTexts().back().str();
    // Once more: Ctrl+A chooses every row; the three known ones are left out.
    importieren([&](CTableBrowserDlg& b) {
        TestScript::Click(b, IDC_TABLEBROWSER_LISTE);
        taste(b.m_List.GetWx(), 'a', wxMOD_CONTROL);
        EXPECT_EQ(b.m_List.GetSelectedCount(), 4u);
    });
    EXPECT_EQ(dlg.m_Liste.GetCount(), 4) << TestScript::MessageBoxTexts().back().str();
    EXPECT_EQ(TestScript::MessageBoxTexts().back().Find("Es wurde 1 neue Zeile importiert"), 0)
        << TestScript::MessageBoxTexts().back().str();
}

// An ordinary bank export (semicolons, German amounts and dates, the Windows code page) is
// neither of the files "Importieren" reads: it is named so, with the formats that are read,
// and nothing is imported or booked.
TEST_F(FibuBankRoute, AFileOfNoKnownFormatIsNamedAndNothingIsBooked)
{
    CFibuBankkontoDlg* panel = bankPanelOnAccount1200();
    ASSERT_NE(panel, nullptr);
    CFibuBankkontoDlg& dlg = *panel;

    const std::string path = (m_dir / "umsaetze_girokonto.csv").string();
    std::ofstream(path, std::ios::binary)
        << "Buchungstag;Valuta;Auftraggeber/Empf\xE4nger;Verwendungszweck;Betrag;W\xE4hrung\r\n"
           "03.12.2026;03.12.2026;M\xFCller GmbH;Rechnung 2026-001;1.234,56;EUR\r\n"
           "04.12.2026;04.12.2026;B\xFCromarkt;B\xFCrom\xF6" "bel;-89,90;EUR\r\n";
    TestScript::OnFileDialog([path](CFileDialog& d) {
        d.SetPathName(path.c_str());
        return IDOK;
    });
    // No table browser comes up: an unexpected one would fail the test.
    TestScript::OnMessageBox(IDOK, ("Die Datei " + path +
                                    " ist weder ein Export von StarMoney noch das Protokoll von Sammelaufträgen.")
                                       .c_str());
    TestScript::Click(dlg, IDC_BANKKONTO_IMPORTIEREN);
    const std::string meldung = lastMessage();
    EXPECT_NE(meldung.find("CSV-Export von StarMoney"), std::string::npos) << meldung;
    EXPECT_NE(meldung.find("Sammellastschrift, Sammelüberweisung"), std::string::npos) << meldung;
    EXPECT_NE(meldung.find("Es wurde nichts gebucht."), std::string::npos) << meldung;
    EXPECT_EQ(meldung.find("Sammelaufträge mit insgesamt"), std::string::npos) << meldung;
    EXPECT_EQ(dlg.m_Liste.GetCount(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + std::string(CBankkonto().GetFullTableName())), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM `" + m_datenstammDb + "`.buchungszeile"), "0");
}

// On the chart that ships with the program a bank receipt booked on "Erlöse 19 % USt" books its
// VAT by the account's automatic key, onto the account that the VAT return offers at first.
TEST_F(FibuBankRoute, AReceiptOnRevenueOfTheShippedChartBooksItsVatForTheReturn)
{
    unsigned kunde = 0;
    CFibuView* view = openFibu([&] {
        CBankverbindung v;
        v.Fibukonto = "1200";
        v.QuickInsert();
        kunde = zeile(1, "Kunde", 119, 119, "03.12.2026");
    });
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(StandardKontenrahmenUebernehmen(CString(m_datenstammDb.c_str()),
                                              kvafx::ResourceFolder() + "/kontenrahmen/SKR03.csv"),
              KontenrahmenErgebnis::uebernommen);
    CFibuBankkontoDlg* panel = bankkonto(*view);
    ASSERT_NE(panel, nullptr);
    CFibuBankkontoDlg& dlg = *panel;
    KV_ASSERT_EQ_SOON(names(dlg), "Kunde");
    // A double click takes the line into the posting panel.
    ASSERT_NO_FATAL_FAILURE(doubleClickRow(dlg, kunde));
    KV_ASSERT_EQ_SOON(TestScript::Text(*dlg.GetBuchenDlg(), IDC_BANKBUCHEN_BETRAG), CString("119,00"));
    TestScript::TypeKeys(*dlg.GetBuchenDlg(), IDC_BANKBUCHEN_KONTO, "8400+");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT_WS('|',Konto,SollHaben,Betrag) ORDER BY Konto SEPARATOR ';') FROM `" +
                    m_datenstammDb + "`.buchung"),
              "1200|0|119.00;1775|1|19.00;8400|1|100.00")
        << "the bank debited, revenue and VAT credited";

    std::string angeboten;
    TestScript::OnDialog(IDD_UMSATZSTEUERVORANMELDUNG, [&](CDialog& d) {
        for (int id : {IDC_USTVA_UST19, IDC_USTVA_UST16, IDC_USTVA_UST7, IDC_USTVA_VST19, IDC_USTVA_VST16,
                       IDC_USTVA_VST7})
        {
            const CString nummer = TestScript::Text(d, id);
            CKonto k;
            EXPECT_NE(k.FindKonto(nummer), 0u) << nummer.str() << " is offered but not in the chart";
            angeboten += std::string(angeboten.empty() ? "" : "|") + nummer.str();
        }
        TestScript::Click(d, IDCANCEL);
    });
    TestScript::Click(*view, IDC_FIBU_UMSATZSTEUER);
    EXPECT_EQ(angeboten, "1775|1777|1771|1579|1577|1571");
}

#pragma once
// CFibuBankkontoDlg: the bank panel of bookkeeping. The statement lines of one bank account
// (chosen by its bookkeeping account) within a date range, the purpose text of the selected
// line, and the posting panel beside it in which the lines are booked. It lives as long as
// the bookkeeping view; "Schließen" only hides it.

#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "core/Global.h"
#include "fibu/Bankkonto.h"
#include "fibu/ListeBankkonto.h"
#include "shell/BkDialog.h"

#include <memory>

class CFibuBankBuchenDlg;
class CTable;

class CFibuBankkontoDlg : public CBkDialog
{
  public:
    // Creates the window at once, hidden.
    explicit CFibuBankkontoDlg(CWnd* parent);
    ~CFibuBankkontoDlg() override;

    void Show() override;
    // The next line whose amount is not zero, stopping at the last line.
    void SelectNextBankzeile();
    CFibuBankBuchenDlg* GetBuchenDlg() const { return m_pBuchenDlg.get(); }
    // The marked rows of a bank program's export as new lines of the chosen account.
    std::string ImportStarMoney(CTable& table);
    // The orders of a protocol split into their items; the user picks among several lines.
    std::string ImportSammelauftraege(CTable& table);
    // The current line: the selected one.
    CBankkonto m_Bankkonto;

    CXLink m_ctrlUB;
    CXLink m_ctrlNS;
    CXLink m_ctrlNZ;
    CXLink m_ctrlImportieren;
    CXEdit m_ctrlVon;
    CXEdit m_ctrlBis;
    CXEdit m_ctrlVerwendung;
    CComboBox m_ctrlKonto;
    CListeBankkonto m_Liste;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnSelendokKonto();
    void OnKillfocusVon();
    void OnKillfocusBis();
    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    void OnSchliessen();
    void OnImportieren();
    void OnZuordnen();
    void OnNeuSortieren();
    void OnUmbuchen();
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

  private:
    void fillKonten();
    void setKonto(const std::string& konto);
    // The dialog's date range as numbers; an empty field gives 0.
    long von();
    long bis();
    // Puts the posting panel right under the dialog's window.
    void platzierePanel();
    // True once the window is taller than its client area: a window manager's frame is known.
    bool gerahmt() const;

    CGlobal m_Global{0};
    std::unique_ptr<CFibuBankBuchenDlg> m_pBuchenDlg;
    bool m_bSizeKnown = false;
    bool m_bPanelPlaced = false;
    // Shown before a window manager framed it: the panel is placed again once the frame is there.
    bool m_bRahmenAbwarten = false;
};

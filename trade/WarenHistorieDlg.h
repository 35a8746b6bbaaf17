#pragma once
// CWarenHistorieDlg: where one stock item has been. The user types its serial or case number;
// the dialog shows the item and every document it was booked onto, in the order of its goods
// history, and prints a listed document or the history itself.

#include "platform/afx/CommonControls.h"
#include "platform/afx/Dialog.h"
#include "family/kvhandel/records/Ware.h"
#include "family/kvhandel/records/Warengeschichte.h"

#include <vector>

class CWarenHistorieDlg : public CDialog
{
  public:
    explicit CWarenHistorieDlg(CWnd* parent = nullptr);

    CString m_strSeriennummer;
    CString m_strReferenz;
    CString m_strBezeichnung;
    CString m_strText;
    BOOL m_bService = FALSE;
    BOOL m_bBriefpapier = FALSE;

    CWare m_Ware;
    CWarengeschichte m_Warengeschichte;
    // The rows shown, in the order of the history.
    std::vector<GoodsHistoryRow> m_Zeilen;
    // The row last clicked; -1 for none.
    int m_nZeile = -1;
    CListCtrl m_Liste;

    void ShowWare();
    void LoadHistorie();

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnKillfocusSeriennummer();
    void OnClickList(NMHDR* hdr, LRESULT* result);
    void OnMonitorBeleg();
    void OnMonitorHistorie();
    DECLARE_MESSAGE_MAP()
};

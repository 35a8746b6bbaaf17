#pragma once
// CIMCopyDlg: a pane that creates further units as copies of one unit, each with its own number
// counted up from a first number. The unit list creates it once and shows it with Load.

#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "propadmin/records/IMEinheit.h"
#include "shell/BkDialog.h"

class CIMCopyDlg : public CBkDialog
{
  public:
    explicit CIMCopyDlg(CWnd* parent);
    ~CIMCopyDlg() override;

    // The window that hears of the copies (message WM_IM_RELOAD with the copied unit).
    void SetListDlg(CWnd* list) { m_pListDlg = list; }
    void Load(int idEinheit);

    CIMEinheit m_Einheit;
    CXEdit m_Titel, m_Anzahl, m_Erste;
    CXWnd m_AnzahlLabel, m_ErsteLabel;
    CXLink m_Anlegen, m_Schliessen;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnAnlegen();
    void OnSchliessen();

    CWnd* m_pListDlg = nullptr;

    DECLARE_MESSAGE_MAP()
};

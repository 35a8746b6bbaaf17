#pragma once
// CIMListVertriebeDlg: the sales partners one unit is assigned to through a commission row,
// each with the partner's general rate. Read-only; the unit list shows it for its current unit
// and keeps it on that unit while it is open.

#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "lists/MyList.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMTabellen.h"
#include "shell/BkDialog.h"

class CIMListVertriebeDlg : public CBkDialog
{
  public:
    explicit CIMListVertriebeDlg(CWnd* parent);
    ~CIMListVertriebeDlg() override;

    void LoadEinheit(int idIMEinheit);
    void Reload();

    CIMEinheit m_Einheit;
    CIMVertriebskond m_Kondition;
    CIMVertrieb m_Vertrieb;

    CXWnd m_Ueberschrift;
    CXEdit m_Titel;
    CMyList m_Liste;
    CXLink m_Schliessen;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSchliessen();

    DECLARE_MESSAGE_MAP()
};

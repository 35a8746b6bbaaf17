#pragma once
// CTelefonanrufeListDlg: every recorded call, newest first; "Drucken" writes the call list of
// the selected call's address.

#include "controls/KVCtrlActiveText.h"
#include "lists/MyList.h"
#include "family/kvimmoass/records/Telefonanruf.h"
#include "shell/BkDialog.h"

class CTelefonanrufeListDlg : public CBkDialog
{
  public:
    explicit CTelefonanrufeListDlg(CWnd* parent = nullptr);
    ~CTelefonanrufeListDlg() override;

    CMyList m_Liste;
    CKVCtrlActiveText m_ctrlDrucken;
    CKVCtrlActiveText m_ctrlSchliessen;
    CTelefonanruf m_Anruf;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnDrucken();
    void OnSchliessen();
    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);

    DECLARE_MESSAGE_MAP()

  private:
    // The address of the selected call; 0 when none is selected or it has none.
    int selectedAdresse();
};

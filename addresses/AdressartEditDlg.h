#pragma once
// "Art der Adresse festlegen": the kind in which a person belongs to an address (a free word
// of the person-to-address link). The kinds already used are offered; a new one can be typed.
// After IDOK the caller reads m_strArt and hands it to CPAZ::Add.

#include "lists/MyEdit.h"
#include "lists/MyList.h"
#include "platform/afx/Dialog.h"
#include "family/kvimmoass/records/PAZ.h"

class CAdressartEditDlg : public CDialog
{
  public:
    explicit CAdressartEditDlg(CWnd* parent = nullptr);
    ~CAdressartEditDlg() override;

    CString m_strArt;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);
    void OnChangeArt();

    CMyList m_Liste;
    CMyEdit m_Edit;
    CPAZ m_PAZ;

    DECLARE_MESSAGE_MAP()
};

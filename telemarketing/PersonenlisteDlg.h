#pragma once
// CPersonenlisteDlg: before a person is entered whose first name and name exist already, the
// list of up to 20 such persons with their business firm. Result 1 ("Übernehmen" or a double
// click): m_Person holds the chosen person; 5 ("Ignorieren"): enter the new one all the same;
// 2 ("Verwerfen" or closing): drop the entry.

#include "lists/MyList.h"
#include "platform/afx/BitmapButton.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/PAZ.h"
#include "family/kvimmoass/records/Person.h"
#include "shell/BkDialog.h"

class CPersonenlisteDlg : public CBkDialog
{
  public:
    explicit CPersonenlisteDlg(CWnd* parent = nullptr);
    ~CPersonenlisteDlg() override;

    // Set by the caller: the names to look for.
    CString m_strVorname;
    CString m_strName;

    CPerson m_Person;
    CAdresse m_Adresse;
    CPAZ m_PAZ;
    CStatic m_ctrlTitel;
    CBitmapButton m_btnUebernehmen;
    CBitmapButton m_btnIgnorieren;
    CBitmapButton m_btnVerwerfen;
    CMyList m_Liste;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnIgnorieren();
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);

    DECLARE_MESSAGE_MAP()
};

#pragma once
// CKassenartikelEditDlg ("Kassenartikel bearbeiten"): creates or edits one article of the till.
// Enter walks through the fields; only OK (or Enter on it) saves.

#include "lists/MyComboBox.h"
#include "platform/afx/Dialog.h"
#include "trade/records/Kassenartikel.h"

class CKassenartikelEditDlg : public CDialog
{
  public:
    explicit CKassenartikelEditDlg(CWnd* parent = nullptr);

    // Loaded by the caller with Seek; its ID is read after OK.
    CKassenartikel m_Artikel;
    CMyComboBox m_ctrlME;

    void Save();

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

  private:
    CString m_strBezeichnung1, m_strBezeichnung2, m_strText1, m_strText2, m_strEK, m_strVK;
};

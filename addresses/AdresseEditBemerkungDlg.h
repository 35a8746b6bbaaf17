#pragma once
// The remark editor of an address: one multi-line field on its remark, or on its red remark
// when m_nSelection is 1. "OK" writes the text to the address; "Abbrechen" writes nothing.

#include "platform/afx/Dialog.h"
#include "family/kvimmoass/records/Adresse.h"

class CAdresseEditBemerkungDlg : public CDialog
{
  public:
    explicit CAdresseEditBemerkungDlg(CWnd* parent = nullptr);

    CAdresse m_Adresse;
    // 0: the remark (Bemerkung), 1: the red remark (BemerkungRot).
    int m_nSelection = 0;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

    CString m_strText;

  private:
    std::string& remark(CAdresse& adresse) const
    {
        return m_nSelection == 1 ? adresse.BemerkungRot : adresse.Bemerkung;
    }
};

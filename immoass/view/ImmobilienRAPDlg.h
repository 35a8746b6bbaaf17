#pragma once
// CImmobilienRAPDlg: the company's fund assumptions of the pension-building variant of the
// proposal. OK writes all six settings; only a user with the maximum rights may change them,
// for everybody else the fields are shown disabled and OK writes nothing.

#include "core/Global.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

class CImmobilienRAPDlg : public CDialog
{
  public:
    explicit CImmobilienRAPDlg(CWnd* parent = nullptr);

    CString m_strFondsBezeichnung;
    CString m_strFondsZinssatz;
    CString m_strFondsAufschlag;
    CString m_strRenteZinssatz;
    CString m_strRenteAufschlag;
    int m_nRenteJahre = 0;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    CGlobal m_Global;
    CEditStandard m_editFondsBezeichnung;
    CEditMoney m_editFondsZinssatz;
    CEditMoney m_editFondsAufschlag;
    CEditMoney m_editRenteZinssatz;
    CEditMoney m_editRenteAufschlag;
    CEditStandard m_editRenteJahre;
    CSpinButtonCtrl m_spinRenteJahre;
};

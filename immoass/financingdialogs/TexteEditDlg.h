#pragma once
// CTexteEditDlg edits one named hint text (table "texte"), writing it whenever a field is left;
// Cancel takes back every write since it opened.

#include "family/kvdata/windows/FieldControls.h"
#include "immoass/property/Texte.h"
#include "platform/afx/Dialog.h"

class CTexteEditDlg : public CDialog
{
  public:
    explicit CTexteEditDlg(CWnd* parent = nullptr);

    CTexte m_Texte;
    CEditAutokorrektur m_editTitel;
    CEditAutokorrektur m_editText;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnKillfocusFeld();

    DECLARE_MESSAGE_MAP()
};

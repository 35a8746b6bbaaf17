#pragma once
// Two small text dialogs. CTextEditDlgStd edits one free text under a caption the opener
// chooses and hands it back on OK. CTexteEditDlg edits one named hint text (table "texte"),
// writing it whenever a field is left; Cancel takes back every write since it opened.

#include "immoass/property/Texte.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

class CTextEditDlgStd : public CDialog
{
  public:
    explicit CTextEditDlgStd(CWnd* parent = nullptr);

    CString m_strCaption;
    CString m_strText;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};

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

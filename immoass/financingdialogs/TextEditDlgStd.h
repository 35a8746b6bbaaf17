#pragma once
// CTextEditDlgStd edits one free text under a caption the opener chooses and hands it back on
// OK.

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

#pragma once
// The last page of Instwiz: the result, and whether the program starts.

#include "installer/AutoSizeLabel.h"
#include "platform/afx/Dialog.h"

class CFinishDlg : public CDialog
{
  public:
    explicit CFinishDlg(CWnd* parent = nullptr);

    int m_bRun = 0;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    CAutoSizeLabel m_Result1;
    CAutoSizeLabel m_Result2;
};

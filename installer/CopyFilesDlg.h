#pragma once
// The page of Instwiz that copies the files, with the progress of the whole and of each step.

#include "installer/InstallProgress.h"
#include "installer/WizardPages.h"
#include "platform/afx/Controls.h"

class CCopyFilesDlg : public CWizardPage
{
  public:
    explicit CCopyFilesDlg(CWnd* parent = nullptr);

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBack();

    CProgressCtrl m_Overall;
    CProgressCtrl m_Step;
    CEdit m_Status;
    CInstallProgress m_Progress;

    DECLARE_MESSAGE_MAP()
};

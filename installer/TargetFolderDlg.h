#pragma once
// The page of Instwiz that chooses the install folder.

#include "installer/AutoSizeLabel.h"
#include "installer/WizardPages.h"

class CTargetFolderDlg : public CWizardPage
{
  public:
    explicit CTargetFolderDlg(CWnd* parent = nullptr);

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBack();
    void OnChange();

    CAutoSizeLabel m_Folder;

    DECLARE_MESSAGE_MAP()
};

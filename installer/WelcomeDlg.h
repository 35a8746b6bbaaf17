#pragma once
// The first page of Instwiz: the product and its version.

#include "installer/AutoSizeLabel.h"
#include "installer/WizardPages.h"

class CWelcomeDlg : public CWizardPage
{
  public:
    explicit CWelcomeDlg(CWnd* parent = nullptr);

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    CAutoSizeLabel m_Product;
    CAutoSizeLabel m_Version;
};

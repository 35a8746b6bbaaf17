#pragma once
// The four pages of Instwiz. Each ends with the result that names the next page: 2 ends the
// wizard, 20 welcome, 21 target folder, 22 copy, 23 finish.

#include "installer/AutoSizeLabel.h"
#include "installer/InstallProgress.h"

#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"

class CInstallPackage;

enum : int
{
    WIZ_END = 2,
    WIZ_WELCOME = 20,
    WIZ_TARGETFOLDER = 21,
    WIZ_COPY = 22,
    WIZ_FINISH = 23,
};

// The one package of the program run.
CInstallPackage& ThePackage();

// The install folder chosen for a product, kept in the registry stand-in under
// "Software\Quillmark\Instwiz\Settings"; empty when none was chosen.
CString LoadInstallFolder(const CString& product);
void SaveInstallFolder(const CString& product, const CString& folder);

// A page whose Cancel, Esc and close box ask before the wizard ends.
class CWizardPage : public CDialog
{
  public:
    using CDialog::CDialog;

  protected:
    void OnCancel() override;
};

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

// Runs the pages from the welcome page until one ends the wizard.
void RunWizard(CWnd* parent);

#pragma once
// The pages of Instwiz and how they follow each other. Each page ends with the result that names
// the next page: 2 ends the wizard, 20 welcome, 21 target folder, 22 copy, 23 finish.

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

// Runs the pages from the welcome page until one ends the wizard.
void RunWizard(CWnd* parent);

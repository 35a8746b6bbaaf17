/*
 * Runs the installer's pages as a loop of modal dialogs: RunWizard shows one page, and the code
 * that page hands to EndDialog picks the next one or ends the run. The pages work on the one
 * package from ThePackage, and the install folder travels between them through the registry: the
 * folder page stores it, then the copy page and the finish page load it again. The page objects
 * outlive their dialogs, so Back shows the same object with its controls filled anew.
 */
#include "installer/WizardPages.h"

#include "installer/CopyFilesDlg.h"
#include "installer/DatabaseServerCheck.h"
#include "installer/FinishDlg.h"
#include "installer/InstallPackage.h"
#include "installer/TargetFolderDlg.h"
#include "installer/WelcomeDlg.h"
#include "installer/resource.h"

#include "platform/afx/FolderDialog.h"
#include "platform/afx/MessageMap.h"
#include "platform/winbase/Registry.h"

namespace
{
const char* const kSettingsKey = "Software\\Quillmark\\Instwiz\\Settings";

CString cancelHint()
{
    CString text;
    text.Format("Wenn Sie %s nicht installieren möchten, können Sie durch Klicken auf Abbrechen die Installation "
                "beenden.",
                ThePackage().GetProductName().GetString());
    return text;
}
} // namespace

// Built at the first call and kept until the program ends, so what Install noted in the package,
// such as errors, is still there for the finish page.
CInstallPackage& ThePackage()
{
    static CInstallPackage package;
    return package;
}

CString LoadInstallFolder(const CString& product)
{
    auto value = kvwin::Registry::Get(kSettingsKey, product);
    return value && !value->isDword ? value->text : CString();
}

void SaveInstallFolder(const CString& product, const CString& folder)
{
    kvwin::Registry::SetString(kSettingsKey, product, folder);
}

void CWizardPage::OnCancel()
{
    if (AfxMessageBox("Soll die Installation wirklich abgebrochen werden?", MB_YESNO | MB_ICONQUESTION) == IDYES)
        EndDialog(WIZ_END);
}

// Welcome

CWelcomeDlg::CWelcomeDlg(CWnd* parent) : CWizardPage(IDD_WELCOME, parent) {}

void CWelcomeDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PRODUCT, m_Product);
    DDX_Control(dx, IDC_VERSION, m_Version);
}

BOOL CWelcomeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CInstallPackage& package = ThePackage();
    m_Product.SetTextFont("Arial", 32, FW_BOLD);
    m_Product.SetText(package.GetProductName());
    // A long product name is written smaller rather than run out of its frame.
    const CRect room = MapDialogRect(CRect(96, 0, 314, 0));
    // The limit comes last because the width of the text depends on the font and the words set
    // above; the room is 314 - 96 = 218 horizontal dialog units turned into pixels, so it follows
    // the dialog's font.
    m_Product.LimitWidth(room.Width());
    const CString version = package.m_strHeader[2];
    if (version.IsEmpty())
        m_Version.ShowWindow(SW_HIDE);
    m_Version.SetText("Version: " + version);
    m_Version.SetTextFont("Arial", 16, FW_BOLD);
    return TRUE;
}

void CWelcomeDlg::OnOK()
{
    EndDialog(WIZ_TARGETFOLDER);
}

// Target folder

BEGIN_MESSAGE_MAP(CTargetFolderDlg, CDialog)
ON_BN_CLICKED(IDC_BACK, OnBack)
ON_BN_CLICKED(IDC_CHANGE, OnChange)
END_MESSAGE_MAP()

CTargetFolderDlg::CTargetFolderDlg(CWnd* parent) : CWizardPage(IDD_TARGETFOLDER, parent) {}

void CTargetFolderDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FOLDER, m_Folder);
}

BOOL CTargetFolderDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CInstallPackage& package = ThePackage();
    CString text;
    text.Format("Der Installationsmanager speichert %s im unten angegebenen Ordner.",
                package.GetProductName().GetString());
    SetDlgItemText(IDC_STORES_IN, text);
    SetDlgItemText(IDC_CANCEL_HINT, cancelHint());
    CString folder = LoadInstallFolder(package.GetProductName());
    if (folder.IsEmpty())
        folder = InstallPlaces::DefaultInstallFolder(package.m_strHeader[1]);
    m_Folder.SetTextFont("Arial", 8, FW_NORMAL);
    m_Folder.SetText(folder);
    return TRUE;
}

void CTargetFolderDlg::OnChange()
{
    CFolderDialog dlg(m_Folder.GetText(), this);
    if (dlg.DoModal() != IDOK)
        return;
    m_Folder.SetText(dlg.GetPathName());
    // Stored at once and not only on leaving the page, so the choice holds even if the user goes
    // back or cancels now.
    SaveInstallFolder(ThePackage().GetProductName(), dlg.GetPathName());
}

void CTargetFolderDlg::OnBack()
{
    EndDialog(WIZ_WELCOME);
}

void CTargetFolderDlg::OnOK()
{
    // The copy page takes the folder from the registry, not from this page, so it must be stored
    // before the page ends; this also stores a default the user never changed.
    SaveInstallFolder(ThePackage().GetProductName(), m_Folder.GetText());
    EndDialog(WIZ_COPY);
}

// Copy

BEGIN_MESSAGE_MAP(CCopyFilesDlg, CDialog)
ON_BN_CLICKED(IDC_BACK, OnBack)
END_MESSAGE_MAP()

CCopyFilesDlg::CCopyFilesDlg(CWnd* parent) : CWizardPage(IDD_COPYFILES, parent), m_Progress(&m_Overall, &m_Step, &m_Status) {}

void CCopyFilesDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_OVERALL, m_Overall);
    DDX_Control(dx, IDC_STEP, m_Step);
    DDX_Control(dx, IDC_STATUS, m_Status);
}

BOOL CCopyFilesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_CANCEL_HINT, cancelHint());
    m_Progress.AppendStatus("Bereit zum Kopieren");
    return TRUE;
}

void CCopyFilesDlg::OnOK()
{
    m_Progress.AppendStatus("Starte Kopiervorgang");
    CInstallPackage& package = ThePackage();
    // Install runs inside this handler while the page stays up. When it returns false the page is
    // not ended, so the user can start again or go back; a missing database server is only
    // reported and does not hold up the finish page.
    if (package.Install(LoadInstallFolder(package.GetProductName()), &m_Progress, this))
    {
        // The program would find no database server to start at its first run.
        if (DatabaseServerCheck::PackageNeedsServer(package) && !DatabaseServerCheck::ServerInstalled())
            AfxMessageBox(DatabaseServerCheck::MissingServerText(package.GetProductName()), MB_ICONINFORMATION);
        EndDialog(WIZ_FINISH);
    }
    else
        m_Progress.AppendStatus("Bereit zum Kopieren");
}

void CCopyFilesDlg::OnBack()
{
    EndDialog(WIZ_TARGETFOLDER);
}

// Finish

CFinishDlg::CFinishDlg(CWnd* parent) : CDialog(IDD_FINISH, parent) {}

void CFinishDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_RESULT1, m_Result1);
    DDX_Control(dx, IDC_RESULT2, m_Result2);
    DDX_Check(dx, IDC_RUN, m_bRun);
}

BOOL CFinishDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CInstallPackage& package = ThePackage();
    m_Result1.SetText("Ihre Installation war");
    // Install can return true and still have noted errors, such as a service that could not be set
    // up, so reaching this page does not by itself mean success.
    m_Result2.SetText(package.HadErrors() ? "mit Fehlern abgeschlossen." : "erfolgreich!");
    m_Result1.SetTextFont("Times", 18, FW_BOLD);
    m_Result2.SetTextFont("Times", 18, FW_BOLD);
    m_bRun = package.HasFinishPageProgram() ? 1 : 0;
    if (m_bRun)
    {
        CString text;
        text.Format("%s jetzt ausführen", package.GetProductName().GetString());
        SetDlgItemText(IDC_RUN, text);
    }
    else if (CWnd* box = GetDlgItem(IDC_RUN))
        box->ShowWindow(SW_HIDE);
    // m_bRun is set after the base class has done its own transfer, so the box needs this second
    // one to show the tick.
    UpdateData(FALSE);
    return TRUE;
}

void CFinishDlg::OnOK()
{
    // Brings the user's tick into m_bRun before it is used. RunPrograms is called without the tick
    // too, since programs flagged to run after the installation do not depend on it.
    UpdateData(TRUE);
    CInstallPackage& package = ThePackage();
    package.RunPrograms(LoadInstallFolder(package.GetProductName()), m_bRun != 0);
    EndDialog(WIZ_END);
}

// Esc and the close box end the wizard without starting anything.
void CFinishDlg::OnCancel()
{
    EndDialog(WIZ_END);
}

void RunWizard(CWnd* parent)
{
    CWelcomeDlg welcome(parent);
    CTargetFolderDlg target(parent);
    CCopyFilesDlg copy(parent);
    CFinishDlg finish(parent);
    CDialog* pages[] = {&welcome, &target, &copy, &finish};
    int current = WIZ_WELCOME;
    for (;;)
    {
        // The array must stand in the order of the WIZ_ values: code 22 gives index 22 - 20 = 2,
        // the copy page. A code that is neither the end nor one of the four pages leaves current
        // as it is, and the same page opens again.
        const int result = int(pages[current - WIZ_WELCOME]->DoModal());
        if (result == WIZ_END)
            return;
        if (result >= WIZ_WELCOME && result <= WIZ_FINISH)
            current = result;
    }
}

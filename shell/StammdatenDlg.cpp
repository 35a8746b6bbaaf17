/*
 * Loads the page's values in the constructor, exchanges them with the controls through
 * DoDataExchange, and stores them along two paths. The texts of the firm stay in the members until
 * SaveOnOK compares and writes them, while the click handlers for the switches, the own address
 * and the background write their one setting immediately. The values live in three stores:
 * m_Global, m_UserVal and the application profile. Two replaceable functions, shared by all
 * instances, supply the screen height and apply a new background.
 */
#include "shell/StammdatenDlg.h"
#include "core/Escape.h"
#include "platform/afx/FileDialog.h"
#include "platform/afxbase/Resource.h"
#include "platform/win/WinApp.h"
#include "shell/AdresseSuchen.h"
#include "shell/EinstellungenRes.h"

#include <wx/display.h>
#include <utility>
#include <wx/gdicmn.h>

namespace
{
// Returns a reference to a function-local static, so SetBackgroundLoader can assign through it and
// OnHintergrundbild can call it. It is created on first use and stays empty until a loader is set,
// hence the test before the call.
std::function<void(const CString&)>& backgroundLoader()
{
    static std::function<void(const CString&)> loader;
    return loader;
}

std::function<int()>& screenHeight()
{
    static std::function<int()> source;
    return source;
}

// An installed source wins; without one the height comes from the wxWidgets display, in pixels.
int currentScreenHeight()
{
    if (screenHeight())
        return screenHeight()();
    return wxGetDisplaySize().GetHeight();
}

// Without an application object the fallback is returned, so the page can be constructed even when
// there is no profile.
CString profileString(const char* section, const char* entry, const CString& fallback)
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileString(section, entry, fallback) : fallback;
}

// The filter is a description and its patterns separated by "|", and "||" ends the list, as MFC
// file dialogs expect.
const char* const kBilddateien =
    "Bilddatei (*.bmp;*.gif;*.jpg;*.ico;*.emf;*.wmf)|*.bmp;*.gif;*.jpg;*.ico;*.emf;*.wmf||";
} // namespace

BEGIN_MESSAGE_MAP(CStammdatenDlg, CSettingsPage)
ON_BN_CLICKED(IDC_STAMMDATEN_HINTERGRUND_WAEHLEN, OnHintergrundbild)
ON_BN_CLICKED(IDC_STAMMDATEN_EIGENE_ADRESSE, OnEigeneAdresse)
ON_BN_CLICKED(IDC_STAMMDATEN_INTERNER_EXPLORER, OnInternerExplorer)
ON_BN_CLICKED(IDC_STAMMDATEN_SQL_DEBUG, OnSqlDebug)
ON_BN_CLICKED(IDC_STAMMDATEN_SCHATTEN, OnSchatten)
ON_BN_CLICKED(IDC_STAMMDATEN_BRIEFPAPIER_WAEHLEN, OnBriefpapier)
ON_BN_CLICKED(IDC_STAMMDATEN_BRIEFPAPIER2_WAEHLEN, OnBriefpapier2)
ON_BN_CLICKED(IDC_STAMMDATEN_NUR_IMMOASS, OnNurImmoass)
ON_EN_SETFOCUS(IDC_STAMMDATEN_BRIEFPAPIER, OnSetfocusBriefpapier)
ON_EN_SETFOCUS(IDC_STAMMDATEN_BRIEFPAPIER2, OnSetfocusBriefpapier2)
END_MESSAGE_MAP()

CString CStammdatenDlg::DefaultBackground(int height)
{
    // Only a height of exactly 600 selects the small picture; 768 and 1080 both give the 1024 x
    // 768 one.
    const char* name = height == 600 ? "korvane 800 x 600.jpg" : "korvane 1024 x 768.jpg";
    // The pictures ship in the resources folder beside the program.
    return CString(kvafx::ResourceFolder() + "/pictures/" + name);
}

void CStammdatenDlg::SetBackgroundLoader(std::function<void(const CString&)> loader)
{
    backgroundLoader() = std::move(loader);
}

void CStammdatenDlg::SetScreenHeightSource(std::function<int()> source)
{
    screenHeight() = std::move(source);
}

// The members are filled before the window exists, and the first exchange then copies them into
// the controls. A missing entry yields the default given here: empty texts, switches off, except
// that shadow suppression starts at 1.
CStammdatenDlg::CStammdatenDlg() : CSettingsPage(IDD_STAMMDATEN)
{
    m_strAnrede = m_Global.GetText("STAMMDATEN Anrede", "");
    m_strName = m_Global.GetText("STAMMDATEN Name", "");
    m_strOrt = m_Global.GetText("STAMMDATEN Ort", "");
    m_strPlz = m_Global.GetText("STAMMDATEN Plz", "");
    m_strStrasse = m_Global.GetText("STAMMDATEN Strasse", "");
    m_strSepaGlaeubigerID = m_Global.GetText("STAMMDATEN SEPA GlaeubigerID", "");
    m_strBriefpapier = m_Global.GetText("STAMMDATEN Briefpapier", "");
    m_strBriefpapier2 = m_Global.GetText("STAMMDATEN Briefpapier 2te Seite", "");
    m_bNurImmoass = m_Global.GetZahl("STAMMDATEN Module nur Immoass", 0);
    m_bSchattenAus = m_Global.GetZahl("ALLGEMEIN Schatten unterdruecken", 1);
    m_bSqlDebug = m_UserVal.GetZahl("ALLGEMEIN SQLDebug", 0);
    m_strHintergrundbild = profileString("Main", "Hintergrundbild", DefaultBackground(currentScreenHeight()));
    CWinApp* app = AfxGetApp();
    m_bInternerExplorer = app ? int(app->GetProfileInt("Internetexplorer", "Internen Explorer verwenden", 0)) : 0;
}

// One exchange moves every field of the page. A handler therefore calls UpdateData(TRUE) before
// changing a member: the later UpdateData(FALSE) would otherwise overwrite text typed but not yet
// read.
void CStammdatenDlg::DoDataExchange(CDataExchange* dx)
{
    CSettingsPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_STAMMDATEN_NUR_IMMOASS, m_btnNurImmoass);
    DDX_Control(dx, IDC_STAMMDATEN_SCHATTEN, m_btnSchatten);
    DDX_Control(dx, IDC_STAMMDATEN_SQL_DEBUG, m_btnSqlDebug);
    DDX_Control(dx, IDC_STAMMDATEN_INTERNER_EXPLORER, m_btnInternerExplorer);
    DDX_Control(dx, IDC_STAMMDATEN_EIGENE_ADRESSE, m_btnEigeneAdresse);
    DDX_Text(dx, IDC_STAMMDATEN_ANREDE, m_strAnrede);
    DDX_Text(dx, IDC_STAMMDATEN_NAME, m_strName);
    DDX_Text(dx, IDC_STAMMDATEN_ORT, m_strOrt);
    DDX_Text(dx, IDC_STAMMDATEN_PLZ, m_strPlz);
    DDX_Text(dx, IDC_STAMMDATEN_STRASSE, m_strStrasse);
    DDX_Text(dx, IDC_STAMMDATEN_HINTERGRUNDBILD, m_strHintergrundbild);
    DDX_Check(dx, IDC_STAMMDATEN_INTERNER_EXPLORER, m_bInternerExplorer);
    DDX_Check(dx, IDC_STAMMDATEN_SQL_DEBUG, m_bSqlDebug);
    DDX_Check(dx, IDC_STAMMDATEN_SCHATTEN, m_bSchattenAus);
    DDX_Text(dx, IDC_STAMMDATEN_BRIEFPAPIER, m_strBriefpapier);
    DDX_Text(dx, IDC_STAMMDATEN_BRIEFPAPIER2, m_strBriefpapier2);
    DDX_Check(dx, IDC_STAMMDATEN_NUR_IMMOASS, m_bNurImmoass);
    DDX_Text(dx, IDC_STAMMDATEN_SEPA, m_strSepaGlaeubigerID);
}

void CStammdatenDlg::SaveOnOK()
{
    UpdateData(TRUE);
    // Only what changed is written, so OK on an untouched page leaves the settings as they were.
    const std::pair<const char*, CString*> texts[] = {
        {"STAMMDATEN Anrede", &m_strAnrede},
        {"STAMMDATEN Name", &m_strName},
        {"STAMMDATEN Ort", &m_strOrt},
        {"STAMMDATEN Plz", &m_strPlz},
        {"STAMMDATEN Strasse", &m_strStrasse},
        {"STAMMDATEN SEPA GlaeubigerID", &m_strSepaGlaeubigerID},
        {"STAMMDATEN Briefpapier", &m_strBriefpapier},
        {"STAMMDATEN Briefpapier 2te Seite", &m_strBriefpapier2},
    };
    // A missing entry reads as empty, so a field left empty creates no entry. The switches and the
    // background picture are not in the table because their handlers have already stored them.
    for (const auto& [key, member] : texts)
        if (m_Global.GetText(key, "") != member->str())
            m_Global.Set(key, *member);
}

// The path is both the chooser's starting value and its result; it changes only on OK, so after a
// cancel the caller still holds the old one.
bool CStammdatenDlg::choosePicture(CString& path)
{
    CFileDialog dlg(TRUE, nullptr, path, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, kBilddateien,
                    nullptr);
    if (dlg.DoModal() != IDOK)
        return false;
    path = dlg.GetPathName();
    return true;
}

void CStammdatenDlg::OnHintergrundbild()
{
    UpdateData(TRUE);
    if (!choosePicture(m_strHintergrundbild))
        return;
    UpdateData(FALSE);
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileString("Main", "Hintergrundbild", m_strHintergrundbild);
    // A picture that does not load is the loader's to handle; the path is stored regardless.
    if (backgroundLoader())
        backgroundLoader()(m_strHintergrundbild);
}

// The search starts at the stored address, with ID 0 if none was stored, and only OK replaces that
// ID. No UpdateData is needed because the ID is not a field of the page.
void CStammdatenDlg::OnEigeneAdresse()
{
    CAdresseSuchen dlg(nullptr);
    int id = m_Global.GetZahl("STAMMDATEN ID der eigenen Adresse", 0);
    dlg.m_Adresse.Seek(id);
    if (dlg.DoModal() == IDOK)
        m_Global.Set("STAMMDATEN ID der eigenen Adresse", int(dlg.m_Adresse.ID));
}

void CStammdatenDlg::OnInternerExplorer()
{
    UpdateData(TRUE);
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt("Internetexplorer", "Internen Explorer verwenden", m_bInternerExplorer);
}

// The switch is kept among the user's values, not the global ones, and also applied to the running
// program by SetSQL_Debug.
void CStammdatenDlg::OnSqlDebug()
{
    UpdateData(TRUE);
    m_UserVal.Set("ALLGEMEIN SQLDebug", m_bSqlDebug);
    SetSQL_Debug(m_bSqlDebug != 0);
}

void CStammdatenDlg::OnSchatten()
{
    // Written at once, so Cancel undoes it with the other company settings; the controls read
    // it at the next start.
    UpdateData(TRUE);
    m_Global.Set("ALLGEMEIN Schatten unterdruecken", m_bSchattenAus);
}

void CStammdatenDlg::OnNurImmoass()
{
    UpdateData(TRUE);
    m_Global.Set("STAMMDATEN Module nur Immoass", m_bNurImmoass);
}

// Serves both letter-paper fields through the reference. The new path only reaches the member and
// the control; SaveOnOK stores it. A chosen "C:\papier\kopf.jpg" is kept as "C:/papier/kopf.jpg".
void CStammdatenDlg::chooseLetterPaper(CString& member)
{
    UpdateData(TRUE);
    // Paths are kept with "/" and offered to the chooser as they are stored.
    if (!choosePicture(member))
        return;
    member.Replace("\\", "/");
    UpdateData(FALSE);
}

void CStammdatenDlg::OnBriefpapier()
{
    chooseLetterPaper(m_strBriefpapier);
}

void CStammdatenDlg::OnBriefpapier2()
{
    chooseLetterPaper(m_strBriefpapier2);
}

// The letter-paper paths are chosen, never typed.
void CStammdatenDlg::OnSetfocusBriefpapier()
{
    // The focus must leave the field before the chooser opens. Otherwise it would return here when
    // the chooser closes, and this handler would open it again.
    MoveFocusOn();
    OnBriefpapier();
}

void CStammdatenDlg::OnSetfocusBriefpapier2()
{
    MoveFocusOn();
    OnBriefpapier2();
}

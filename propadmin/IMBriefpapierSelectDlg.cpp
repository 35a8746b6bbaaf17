/*
 * Loads the row of one owner into two fields, lets the user pick another picture file and writes
 * both values back on OK. The caller sets m_nIDAEigentum before the dialog runs, because
 * OnInitDialog loads by it and OnOK saves under it. Between the two, the chosen path lives only as
 * the text of m_Papier: OnDurchsuchen puts it there once PruefeBild has accepted the file, and
 * OnOK reads it from there.
 */
#include "propadmin/IMBriefpapierSelectDlg.h"

#include "core/Escape.h"
#include "platform/afx/FileDialog.h"
#include "propadmin/IMBriefpapierRes.h"

#include <filesystem>
#include <fstream>
#include <system_error>

BEGIN_MESSAGE_MAP(CIMBriefpapierSelectDlg, CBkDialog)
ON_BN_CLICKED(IDC_IMB_DURCHSUCHEN, OnDurchsuchen)
END_MESSAGE_MAP()

CIMBriefpapierSelectDlg::CIMBriefpapierSelectDlg(CWnd* parent) : CBkDialog(IDD_IMBRIEFPAPIERSELECTDLG, parent)
{
}

void CIMBriefpapierSelectDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_IMB_BRIEFKOPF, m_Briefkopf);
    DDX_Control(dx, IDC_IMB_INITIALEN, m_Initialen);
    DDX_Control(dx, IDC_IMB_INITIALEN_LABEL, m_InitialenLabel);
    DDX_Control(dx, IDC_IMB_PAPIER, m_Papier);
}

BOOL CIMBriefpapierSelectDlg::OnInitDialog()
{
    // In MFC the base call runs DoDataExchange, which attaches the controls, so it comes before
    // the fonts and texts are set.
    CBkDialog::OnInitDialog();
    CDatenbank* db = GetDefaultDatabase();
    // Both records get their database before Show and SeekAdresse need it.
    m_Briefkopf.m_Adresse.SetDatabase(db);
    m_Eigentuemer.SetDatabase(db);
    m_Briefkopf.Show(m_nIDAEigentum);
    // An owner without row shows empty fields.
    if (!m_nIDAEigentum || !m_Eigentuemer.SeekAdresse(m_nIDAEigentum))
        m_Eigentuemer.Blank();
    m_InitialenLabel.SetFont("Arial", 10, 400);
    m_Initialen.SetFont("Arial", 10, 400);
    m_Initialen.SetText(m_Eigentuemer.Initialien);
    m_Papier.SetFont("Arial", 10, 400);
    m_Papier.SetText(m_Eigentuemer.Papier2H.c_str());
    return TRUE;
}

std::string CIMBriefpapierSelectDlg::PruefeBild(const std::string& pfad)
{
    std::error_code fehler;
    std::ifstream datei;
    // The error_code overload reports failure without throwing. A folder or a missing path leaves
    // the stream unopened, and the read below then fails.
    if (std::filesystem::is_regular_file(pfad, fehler))
        datei.open(pfad, std::ios::binary);
    // The bytes are unsigned because a signed char holding 0xFF would be -1 and never equal 0xFF.
    // A file of fewer than three bytes fails the read and is reported as unreadable, not as a
    // wrong format.
    unsigned char kopf[3] = {0, 0, 0};
    if (!datei || !datei.read(reinterpret_cast<char*>(kopf), 3))
        return Format("Die Bilddatei \"%s\" kann nicht gelesen werden.", pfad.c_str());
    // Every JPEG file starts with the start-of-image marker and a further marker.
    if (kopf[0] != 0xFF || kopf[1] != 0xD8 || kopf[2] != 0xFF)
        return Format("Die Datei \"%s\" ist kein JPEG-Bild.", pfad.c_str());
    return std::string();
}

void CIMBriefpapierSelectDlg::OnDurchsuchen()
{
    std::error_code fehler;
    // The working directory is remembered and set again after the file dialog, so relative paths
    // elsewhere in the process keep their meaning. If it cannot be read, the path is empty and the
    // restore is skipped.
    const std::filesystem::path verzeichnis = std::filesystem::current_path(fehler);
    const std::string bisher = m_Papier.Str();
    CFileDialog dlg(TRUE, nullptr, bisher.c_str(), 0, "jpg Dateien (*.jpg)|*.jpg||", this);
    dlg.m_strTitle = "Bilddatei für Briefpapier wählen";
    if (dlg.DoModal() == IDOK)
    {
        const std::string pfad = dlg.GetPathName().str();
        // A picture that cannot serve as letter paper is not taken.
        const std::string meldung = PruefeBild(pfad);
        if (meldung.empty())
            m_Papier.SetText(pfad.c_str());
        else
            AfxMessageBox(meldung.c_str(), MB_OK | MB_ICONEXCLAMATION);
    }
    if (!verzeichnis.empty())
        std::filesystem::current_path(verzeichnis, fehler);
}

void CIMBriefpapierSelectDlg::OnOK()
{
    // After another desk's change nothing was written (the user was told): the dialog stays
    // open on the row as it now is.
    if (!m_Eigentuemer.SaveEigentuemer(m_nIDAEigentum, m_Papier.Str(), m_Initialen.Str()) &&
        m_Eigentuemer.OthersChangedRow())
    {
        // Refilling both fields replaces what was typed here, so a second OK starts from the
        // current row and not from older values.
        m_Initialen.SetText(m_Eigentuemer.Initialien);
        m_Papier.SetText(m_Eigentuemer.Papier2H.c_str());
        return;
    }
    CBkDialog::OnOK();
}

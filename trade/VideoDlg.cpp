/*
 * Manages the film list and the list of cassettes beside it, and produces two kinds of output.
 * Selecting a single film loads it into m_Liste.m_Video, the record that OnEdit hands to the edit
 * dialog and that OK and Cancel settle. Adding, editing and deleting end in neuLaden, which
 * refreshes both lists together. Labels builds the text that OnLabels converts and writes to the
 * chosen file, while both picture commands collect paths and pass them to bilderPdf.
 */
#include "trade/VideoDlg.h"

#include "core/Escape.h"
#include "core/UserVal.h"
#include "platform/afxbase/CodePage.h"
#include "platform/afx/FileDialog.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvimmoass/records/PicturePDF.h"
#include "platform/win/WinApp.h"
#include "trade/VideoEditDlg.h"
#include "trade/VideoRes.h"
#include "trade/records/VideoKatalog.h"

#include <fstream>
#include <set>

BEGIN_MESSAGE_MAP(CVideoDlg, CDialog)
ON_BN_CLICKED(IDC_VIDEO_HINZUFUEGEN, OnNew)
ON_BN_CLICKED(IDC_VIDEO_BEARBEITEN, OnEdit)
ON_BN_CLICKED(IDC_VIDEO_LOESCHEN, OnDelete)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_VIDEO_LISTE, OnItemchangedList)
ON_BN_CLICKED(IDC_VIDEO_NEUE_KASSETTE, OnNeueKassette)
ON_BN_CLICKED(IDC_VIDEO_LABELS, OnLabels)
ON_EN_SETFOCUS(IDC_VIDEO_AUSGABEDATEI, OnSetfocusAusgabedatei)
ON_BN_CLICKED(IDC_VIDEO_DURCHSUCHEN, OnDurchsuchen)
ON_BN_CLICKED(IDC_VIDEO_BILDER_PDF, OnBilderPdf)
ON_BN_CLICKED(IDC_VIDEO_BILDER_PDF_EINZELN, OnBilderPdfEinzelwahl)
END_MESSAGE_MAP()

namespace
{
// Section and key of the remembered label file: the constructor reads them and OnDurchsuchen
// writes them.
const char* const kProfil = "Video";
const char* const kAusgabedatei = "Ausgabedatei";
const char* const kBildFilter = "Alle Dateien (*.*)|*.*|jpg Dateien (*.jpg)|*.jpg||";
} // namespace

CVideoDlg::CVideoDlg(CWnd* parent) : CDialog(IDD_VIDEO, parent)
{
    // No window exists yet; the path reaches its field with the first data exchange in
    // OnInitDialog.
    if (CWinApp* app = AfxGetApp())
        m_strAusgabedatei = app->GetProfileString(kProfil, kAusgabedatei, "");
}

CVideoDlg::~CVideoDlg() = default;

void CVideoDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_VIDEO_LISTE, m_Liste);
    DDX_Control(dx, IDC_VIDEO_KASSETTEN, m_Kassetten);
    DDX_Text(dx, IDC_VIDEO_AUSGABEDATEI, m_strAusgabedatei);
    DDX_Check(dx, IDC_VIDEO_QUERFORMAT, m_nQuerformat);
}

BOOL CVideoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Init is needed once per list, before the first LoadData; later refreshes only repeat
    // LoadData.
    m_Liste.Init();
    m_Liste.LoadData();
    m_Kassetten.Init();
    m_Kassetten.LoadData();
    return TRUE;
}

void CVideoDlg::neuLaden()
{
    // Both lists are read again because a stored or deleted film also changes the free minutes of
    // its cassette.
    m_Liste.LoadData();
    m_Kassetten.LoadData();
}

void CVideoDlg::OnItemchangedList(NMHDR*, LRESULT* result)
{
    *result = 0;
    const UINT gewaehlt = m_Liste.GetSelectedCount();
    GetDlgItem(IDC_VIDEO_LOESCHEN)->EnableWindow(gewaehlt >= 1);
    GetDlgItem(IDC_VIDEO_LABELS)->EnableWindow(gewaehlt >= 1);
    GetDlgItem(IDC_VIDEO_BEARBEITEN)->EnableWindow(gewaehlt == 1);
    // Only a single selection loads its row. With none or several selected, m_Video keeps the film
    // loaded before, which is why editing is enabled for exactly one row.
    if (gewaehlt == 1)
        if (MYSQL_ROW row = m_Liste.GetRow(m_Liste.GetFirstSelectedItem()))
            m_Liste.m_Video.GetData(row);
}

// Shared by the three commands: a null `vorlage` means a new film, and `neueKassette` has a number
// proposed before the dialog opens. The lists are reloaded only after OK.
void CVideoDlg::bearbeiten(CVideo* vorlage, bool neueKassette)
{
    CVideoEditDlg dlg(nullptr);
    if (vorlage)
        dlg.Video = vorlage;
    if (neueKassette)
        dlg.AufNeueKassette();
    if (dlg.DoModal() == IDOK)
        neuLaden();
}

void CVideoDlg::OnNew()
{
    bearbeiten(nullptr, false);
}

void CVideoDlg::OnEdit()
{
    bearbeiten(&m_Liste.m_Video, false);
}

void CVideoDlg::OnNeueKassette()
{
    bearbeiten(nullptr, true);
}

void CVideoDlg::OnDelete()
{
    m_Liste.DeleteSelected(true);
    neuLaden();
}

void CVideoDlg::OnOK()
{
    m_Liste.m_Video.ClearUndoList();
    EndDialog(IDOK);
}

void CVideoDlg::OnCancel()
{
    m_Liste.m_Video.UndoChanges(false);
    EndDialog(IDCANCEL);
}

void CVideoDlg::OnSetfocusAusgabedatei()
{
    // The path is chosen with "Durchsuchen...", never typed.
    NextDlgCtrl();
}

void CVideoDlg::OnDurchsuchen()
{
    // An open dialog without the flag that the file must exist, so the name of a new file can be
    // entered as long as its folder exists.
    CFileDialog dlg(TRUE, "txt", "*.txt", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                    "Exportdatei (*.txt)|*.txt|", this);
    if (dlg.DoModal() != IDOK)
        return;
    m_strAusgabedatei = dlg.GetPathName();
    // OnLabels reads the field back into the member, so the field has to show the new path too.
    SetDlgItemText(IDC_VIDEO_AUSGABEDATEI, m_strAusgabedatei);
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileString(kProfil, kAusgabedatei, m_strAusgabedatei);
}

std::string CVideoDlg::Labels()
{
    std::string text = "Kassette\tFilmdaten\n";
    std::set<int> geschrieben;
    m_Liste.GetFirstSelectedItem();
    MYSQL_ROW row = nullptr;
    for (unsigned id = m_Liste.GetNextSelectedID(&row); id; id = m_Liste.GetNextSelectedID(&row))
    {
        // A missing row counts as cassette 0.
        const int kassette = row ? m_Liste.m_Video.GetIntField(row, "IDKassette") : 0;
        // insert reports false for a cassette already handled. With three films selected on
        // cassettes 12, 12 and 15, two lines are written.
        if (!geschrieben.insert(kassette).second)
            continue;
        std::string zeile = Format("%d\t", kassette);
        // Takes all films of the cassette, including those not selected, since a label describes
        // the whole tape.
        for (const CVideo& film : VideoKatalog::FilmeDerKassette(kassette))
        {
            if (!film.Serie.empty())
                zeile += film.Serie + " ";
            if (!film.Titel.empty())
                zeile += film.Titel + " ";
            if (!film.Land.empty())
                zeile += film.Land + " ";
            if (film.Jahr)
                zeile += Format("%d ", film.Jahr);
            // The net minutes appear only together with gross minutes, for example "100/95 min".
            if (film.MinutenBrutto)
                zeile += Format("%d/%d min", film.MinutenBrutto, film.MinutenNetto);
            zeile += '\x0B';
        }
        // Drops the 0x0B after the last film, so that it only separates entries. For a cassette
        // without films it drops the tab instead and leaves the bare number.
        zeile.pop_back();
        text += zeile + "\n";
    }
    return text;
}

void CVideoDlg::OnLabels()
{
    // Brings the path from the field into the member before it is tested.
    UpdateData(TRUE);
    if (m_strAusgabedatei.IsEmpty())
    {
        AfxMessageBox("Bitte wählen Sie eine Ausgabedatei", MB_ICONEXCLAMATION);
        return;
    }
    // Written as a Windows text file: code page 1252 and CR LF line ends.
    std::string inhalt;
    for (char c : Utf8ToCp1252(Labels()))
        inhalt += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Binary mode keeps the stream from translating line ends again, which on Windows would turn
    // the CR LF made above into CR CR LF. An existing file is replaced.
    std::ofstream datei(m_strAusgabedatei.str(), std::ios::binary | std::ios::trunc);
    if (!datei)
    {
        AfxMessageBox("Konnte die Ausgabedatei nicht zum Schreiben öffnen!", MB_ICONEXCLAMATION);
        return;
    }
    datei << inhalt;
}

void CVideoDlg::bilderPdf(const std::vector<std::string>& bilder, bool fusszeile)
{
    // Needed for the landscape check box, whose state is otherwise not yet in m_nQuerformat.
    UpdateData(TRUE);
    CPicturePDF pdf;
    pdf.Querformat = m_nQuerformat != 0;
    pdf.Fusszeile = fusszeile;
    pdf.Bilder = bilder;
    // Without pictures no PDF is made and m_strLetztesPdf keeps its earlier value. This covers a
    // single choice cancelled at the first dialog.
    if (pdf.Bilder.empty())
        return;
    pdf.MakePdfFile("unbenannt", true);
    m_strLetztesPdf = pdf.GetFileName();
}

void CVideoDlg::OnBilderPdf()
{
    CUserVal user(CKvApp::GetCurrentUserID());
    const char* const schluessel = "PDF letztes Verzeichnis für Bild-PDF";
    CFileDialog dlg(TRUE, nullptr, nullptr,
                    OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                        OFN_ALLOWMULTISELECT,
                    kBildFilter, this);
    dlg.m_strTitle = "Bilder hinzufügen";
    dlg.m_strInitialDir = user.GetText(schluessel).c_str();
    if (dlg.DoModal() != IDOK)
        return;
    const std::vector<std::string> bilder = dlg.GetPathNames();
    // A multiple selection comes from one folder, so the first path is enough to remember it.
    if (!bilder.empty())
        user.Set(schluessel, GetFilepath(bilder.front()));
    bilderPdf(bilder, false);
}

void CVideoDlg::OnBilderPdfEinzelwahl()
{
    std::vector<std::string> bilder;
    // Each pass adds one picture, and cancelling the dialog ends the collection rather than
    // discarding it. Choosing A, then B, then cancelling gives a PDF of A and B in that order.
    for (;;)
    {
        CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                        kBildFilter, this);
        dlg.m_strTitle = "Bild hinzufügen";
        if (dlg.DoModal() != IDOK)
            break;
        bilder.push_back(dlg.GetPathName().str());
    }
    bilderPdf(bilder, true);
}

/*
 * Manages the correspondence of one address in two lists, one of text documents and one of serial
 * letters. Refresh brings the address display, both lists, the buttons and the control file to the
 * current m_Adresse. Adding a document exports the address to the control file, reads that file
 * back, fills the template with it, writes the result, stores a row and opens the document.
 * ReadSteuerdatei and FillVorlage are static and work on their arguments alone, so they need no
 * window.
 */
#include "addresses/WordDocsDlg.h"

#include "addresses/BriefEditDlg.h"
#include "addresses/WordDocsRes.h"
#include "addresses/records/AdressListen.h"
#include "core/Escape.h"
#include "platform/afxbase/CodePage.h"
#include "platform/afx/FileDialog.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afxbase/Resource.h"
#include "platform/afx/WaitCursor.h"
#include "platform/winbase/DesktopOpen.h"

#include <algorithm>
#include <fstream>
#include <sstream>

BEGIN_MESSAGE_MAP(CWordDocsDlg, CDialog)
ON_BN_CLICKED(IDC_WD_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_WD_BEARBEITEN, OnBearbeiten)
ON_BN_CLICKED(IDC_WD_LOESCHEN, OnLoeschen)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_WD_DOKUMENTE, OnItemchangedDokumente)
ON_NOTIFY(NM_DBLCLK, IDC_WD_DOKUMENTE, OnDblclkDokumente)
ON_STN_CLICKED(IDC_WD_PDF_HINZUFUEGEN, OnPdfHinzufuegen)
ON_STN_CLICKED(IDC_WD_PDF_BEARBEITEN, OnPdfBearbeiten)
ON_STN_CLICKED(IDC_WD_PDF_LOESCHEN, OnPdfLoeschen)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_WD_PDF, OnItemchangedPdf)
ON_NOTIFY(NM_DBLCLK, IDC_WD_PDF, OnDblclkPdf)
ON_MESSAGE(WM_SHOWADRESSE_PERSON, OnShowAdresse)
END_MESSAGE_MAP()

namespace
{
void meldung(const char* vorne, const std::string& path, const char* hinten)
{
    AfxMessageBox((std::string(vorne) + path + hinten).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// Binary mode keeps the CR LF that ReadSteuerdatei looks for at the end of the header line. An
// empty file counts as read and gives an empty text.
bool lies(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return !in.bad();
}

// A field as document text: markup escaped, its line breaks as the document's line breaks.
std::string xmlText(const std::string& feld)
{
    // The control file writes a stored CR LF as CR CR LF; every CR goes, every LF breaks.
    std::string out = EscapeHtml(feld);
    std::erase(out, '\r');
    // Must follow EscapeHtml: inserted earlier, the element's own angle brackets would be escaped
    // and show up as text.
    Replace(out, "\n", "<text:line-break/>", false);
    return out;
}
} // namespace

CWordDocsDlg::CWordDocsDlg(CWnd* parent)
    : CDialog(IDD_WORDDOCS, parent), m_strVorlage(kvafx::ResourceFolder() + "/word/brief.fodt")
{
}

CWordDocsDlg::~CWordDocsDlg() = default;

void CWordDocsDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_WD_PDF, m_ListePDF);
    DDX_Control(dx, IDC_WD_PDF_HINZUFUEGEN, m_ctrlPdfHinzufuegen);
    DDX_Control(dx, IDC_WD_PDF_BEARBEITEN, m_ctrlPdfBearbeiten);
    DDX_Control(dx, IDC_WD_PDF_LOESCHEN, m_ctrlPdfLoeschen);
    DDX_Control(dx, IDC_WD_DOKUMENTE, m_ListeWordDocs);
    DDX_Control(dx, IDC_WD_HINZUFUEGEN, m_btnHinzufuegen);
    DDX_Control(dx, IDC_WD_BEARBEITEN, m_btnBearbeiten);
    DDX_Control(dx, IDC_WD_LOESCHEN, m_btnLoeschen);
    DDX_Control(dx, IDC_WD_ADRESSE, m_ctrlAdresse);
}

BOOL CWordDocsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_ListeWordDocs.Init();
    m_ListePDF.SetTabelle(m_Serienbrief);
    m_ListePDF.AddColumn("Dokument", 180, "Titel");
    m_ListePDF.AddColumn("Betreff", 180, "Betreff");
    m_ListePDF.AddColumn("Ausgabe", 112, "Ausgabe");
    m_ListePDF.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    // Comes last because it loads both lists, whose table and columns are set up above.
    Refresh();
    return TRUE;
}

// Kept apart from Refresh so that a new or edited serial letter reloads its own list without
// writing the control file again.
void CWordDocsDlg::loadPdf()
{
    CBrief brief;
    m_ListePDF.SetQuery(BriefListeNachAdresse(m_Serienbrief, brief, int(m_Adresse.ID)));
    m_ListePDF.LoadData();
}

void CWordDocsDlg::Refresh()
{
    m_ctrlAdresse.Show(int(m_Adresse.ID));
    m_ListeWordDocs.LoadData(int(m_Adresse.ID));
    loadPdf();
    enableButtons();
    // The control file always holds the address on screen.
    m_WordExport.Export(m_Adresse.ID, false);
}

void CWordDocsDlg::enableButtons()
{
    // A list that has no window yet counts as having nothing selected. A text document can be
    // edited only when exactly one is marked; for serial letters one or more will do, since
    // OnPdfBearbeiten takes the first.
    const UINT docs = m_ListeWordDocs.GetSafeHwnd() ? m_ListeWordDocs.GetSelectedCount() : 0;
    m_btnLoeschen.EnableWindow(docs >= 1);
    m_btnBearbeiten.EnableWindow(docs == 1);
    const UINT pdf = m_ListePDF.GetSafeHwnd() ? m_ListePDF.GetSelectedCount() : 0;
    m_ctrlPdfBearbeiten.EnableWindow(pdf >= 1);
    m_ctrlPdfLoeschen.EnableWindow(pdf >= 1);
}

LRESULT CWordDocsDlg::OnShowAdresse(WPARAM, LPARAM idAdr)
{
    if (m_Adresse.Seek(int(idAdr)) != 1)
        m_Adresse.Seek(0);
    Refresh();
    return 0;
}

std::map<std::string, std::string> CWordDocsDlg::ReadSteuerdatei(const std::string& bytes)
{
    // Converted before parsing, so that names such as "Straße" match the UTF-8 placeholders of the
    // template. Tab, quote, CR and LF are the same single bytes in both encodings.
    const std::string text = Cp1252ToUtf8(bytes);
    std::map<std::string, std::string> felder;
    const size_t kopfEnde = text.find("\r\n");
    if (kopfEnde == std::string::npos)
        return felder;
    std::vector<std::string> namen;
    for (size_t a = 0; a <= kopfEnde;)
    {
        size_t e = text.find('\t', a);
        // The next tab may already belong to the data line, so the header's end limits the last
        // name. In "PLZ\tOrt\r\n" the header ends at 7: the first name runs from 0 to 3, the
        // second from 4 to 7, and then a = 8 ends the loop.
        if (e == std::string::npos || e > kopfEnde)
            e = kopfEnde;
        namen.push_back(text.substr(a, e - a));
        a = e + 1;
    }
    // Each field is quoted and holds no quote of its own; tabs and line breaks may be inside.
    size_t pos = kopfEnde + 2;
    for (const std::string& name : namen)
    {
        // A missing quote ends the reading. Columns not reached stay out of the map, and
        // FillVorlage then leaves their placeholders standing.
        if (pos >= text.size() || text[pos] != '"')
            break;
        const size_t ende = text.find('"', pos + 1);
        if (ende == std::string::npos)
            break;
        // With the header "PLZ\tOrt\r\n" the data starts at 9. For "12345" in quotes the closing
        // quote is at 15, the field is the five characters from 10 on, and pos becomes 17, the
        // opening quote of the next field.
        felder[name] = text.substr(pos + 1, ende - pos - 1);
        pos = ende + 2; // past the quote and the tab (or the CR of the line end)
    }
    return felder;
}

std::string CWordDocsDlg::FillVorlage(std::string vorlage, const std::map<std::string, std::string>& felder)
{
    // One pass over the template, so a value that looks like a placeholder stays as typed.
    static const std::string auf = "«", zu = "»";
    std::string out;
    size_t pos = 0;
    for (size_t a = vorlage.find(auf); a != std::string::npos; a = vorlage.find(auf, pos))
    {
        // The marks are multi-byte in UTF-8, hence the size() offsets instead of 1. Without a
        // closing mark the loop ends and the rest is copied unchanged.
        const size_t e = vorlage.find(zu, a + auf.size());
        if (e == std::string::npos)
            break;
        const auto feld = felder.find(vorlage.substr(a + auf.size(), e - a - auf.size()));
        if (feld == felder.end())
        {
            // Only the opening mark is passed over, not the whole unknown name. In "«x «Ort»" the
            // first try finds no field "x «Ort"; the search goes on behind the first mark and
            // still fills in "Ort".
            out += vorlage.substr(pos, a + auf.size() - pos);
            pos = a + auf.size();
            continue;
        }
        out += vorlage.substr(pos, a - pos) + xmlText(feld->second);
        pos = e + zu.size();
    }
    return out + vorlage.substr(pos);
}

bool CWordDocsDlg::oeffnen(const std::string& path)
{
    // Only a text document of its own goes to the desktop, never a link, folder or program.
    if (!CListeWordDocs::IsDokument(path))
    {
        meldung("Das Dokument \"", path, "\" konnte nicht geöffnet werden.");
        return false;
    }
    return OpenWithDesktop(path);
}

void CWordDocsDlg::OnHinzufuegen()
{
    CFileDialog dlg(FALSE, "fodt", "Unbenannt", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                    "Textdokument (*.fodt)|*.fodt|");
    if (dlg.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    std::string path = dlg.GetPathName().str();
    Replace(path, "\\", "/", false);

    std::string vorlage;
    if (!lies(m_strVorlage, vorlage))
    {
        meldung("Die Briefvorlage \"", m_strVorlage, "\" kann nicht gelesen werden.");
        return;
    }
    std::string steuerdatei;
    // The order matters: Export brings the file up to date, and its path is asked for afterwards
    // because a failed write in there lets the user choose another file. A failure at any of the
    // steps leaves the list without a new row.
    if (!m_WordExport.Export(m_Adresse.ID, false) || !lies(m_WordExport.GetPfad(), steuerdatei) ||
        !WriteFileReplacing(path, FillVorlage(vorlage, ReadSteuerdatei(steuerdatei))))
    {
        meldung("Das Dokument \"", path, "\" konnte nicht geschrieben werden.");
        return;
    }
    // The row is written only once its document exists.
    if (m_Adresse.ID)
    {
        CWordDocs neu;
        neu.IDAdr = int(m_Adresse.ID);
        neu.DateiPfad = path;
        neu.Insert();
        // The list must be reloaded first, or the new row would not be there to select.
        Refresh();
        m_ListeWordDocs.SelectRowByID(neu.ID);
    }
    oeffnen(path);
}

void CWordDocsDlg::OnBearbeiten()
{
    // A double click gets here without the button, so the selection is checked again.
    if (m_ListeWordDocs.GetSelectedCount() != 1)
        return;
    const unsigned id = m_ListeWordDocs.GetRowID(m_ListeWordDocs.GetFirstSelectedItem());
    if (!id || m_WordDocs.Seek(int(id)) != 1)
        return;
    CWaitCursor wait;
    oeffnen(m_WordDocs.DateiPfad);
}

void CWordDocsDlg::OnDblclkDokumente(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    OnBearbeiten();
}

void CWordDocsDlg::OnItemchangedDokumente(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    enableButtons();
}

void CWordDocsDlg::OnLoeschen()
{
    m_ListeWordDocs.m_nDateienLoeschen =
        AfxMessageBox("Sollen die markierten Dokumente gelöscht werden?", MB_YESNO | MB_ICONQUESTION);
    // The answer has to be in the list before this call. Refresh is needed only if rows went away.
    if (m_ListeWordDocs.DeleteSelected(true) > 0)
        Refresh();
    enableButtons();
}

void CWordDocsDlg::OnItemchangedPdf(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    enableButtons();
}

void CWordDocsDlg::OnPdfHinzufuegen()
{
    CBriefEditDlg dlg(nullptr);
    // The letter is set up from the address before the dialog opens; if that fails, no dialog
    // appears.
    if (!dlg.m_Serienbrief.Add(m_Adresse, dlg.m_Brief))
        return;
    if (dlg.DoModal() != IDOK)
        return;
    loadPdf();
    m_ListePDF.SelectRowByID(dlg.m_Serienbrief.ID);
    enableButtons();
}

void CWordDocsDlg::OnPdfBearbeiten()
{
    if (m_ListePDF.GetSelectedCount() < 1)
        return;
    // With several letters marked, the first one is edited.
    const unsigned id = m_ListePDF.GetRowID(m_ListePDF.GetFirstSelectedItem());
    CBriefEditDlg dlg(nullptr);
    if (!id || !dlg.m_Serienbrief.Seek(int(id)))
        return;
    if (dlg.DoModal() == IDOK)
        loadPdf();
    enableButtons();
}

void CWordDocsDlg::OnDblclkPdf(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    OnPdfBearbeiten();
}

void CWordDocsDlg::OnPdfLoeschen()
{
    if (m_ListePDF.DeleteSelected(true) > 0)
        Refresh();
    enableButtons();
}

/*
 * Edits an e-mail whose subject and body live in m_Email, with receivers and attachments as rows
 * that carry its ID. Text goes from the controls to the record in saveSubjectAndBody and back to
 * the body control in fillPlaceholders, which also supplies the values of the address in
 * m_Adresse. Typed text must be saved before a refill, or it is lost. m_Versand and m_Adresse
 * follow the receiver list and are reused by the sending loop. Rows are written at once, so
 * closing either drops the undo lists or runs them.
 */
#include "shell/EmailEditDlg.h"

#include "controls/XControlSupport.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/Menu.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/records/Vermittler.h"
#include "shell/AddressLink.h"
#include "shell/EmailRes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

BEGIN_MESSAGE_MAP(CEmailEditDlg, CDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_EMAIL_EMPFAENGER, OnItemchangedEmpfaenger)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_EMAIL_DATEIEN, OnItemchangedDateien)
ON_BN_CLICKED(IDC_EMAIL_FELD, OnFeld)
ON_BN_CLICKED(IDC_EMAIL_FELD_EINFUEGEN, OnFeldEinfuegen)
ON_COMMAND(ID_EMAIL_ANSPRACHE, OnAnsprache)
ON_COMMAND(ID_EMAIL_BEARBEITER, OnBearbeiter)
ON_COMMAND(ID_EMAIL_VERMITTLER, OnVermittler)
ON_EN_KILLFOCUS(IDC_EMAIL_TEXT, OnKillfocusText)
ON_EN_KILLFOCUS(IDC_EMAIL_BETREFF, OnKillfocusText)
ON_BN_CLICKED(IDC_EMAIL_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_EMAIL_BEARBEITEN, OnBearbeiten)
ON_BN_CLICKED(IDC_EMAIL_LOESCHEN, OnLoeschen)
ON_BN_CLICKED(IDC_EMAIL_NEUE_ADRESSE, OnNeueAdresse)
ON_BN_CLICKED(IDC_EMAIL_DATEI_HINZUFUEGEN, OnDateiHinzufuegen)
ON_BN_CLICKED(IDC_EMAIL_DATEI_LOESCHEN, OnDateiLoeschen)
ON_BN_CLICKED(IDC_EMAIL_ABSCHICKEN, OnAbschicken)
END_MESSAGE_MAP()

namespace
{
// The same strings serve as menu text, as inserted text and as the keys given to AddPlaceholder,
// so they must match exactly. They are also saved within e-mail bodies: a new spelling would leave
// stored texts with a placeholder that is no longer filled.
const char* const kAnsprache = "«Ansprache»";
const char* const kBearbeiter = "«Bearbeiter»";
const char* const kVermittler = "«Vermittler»";

// "a/b/Plan.pdf" gives "Plan.pdf"; a name without a slash comes back unchanged.
std::string fileName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A file the mail program can read: an existing regular file that opens for reading.
bool readableFile(const std::string& path)
{
    struct stat st;
    // The regular-file test comes before open(), which would block on a FIFO that has no writer.
    // stat() follows links, so a link to a regular file passes.
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}
} // namespace

CEmailEditDlg::CEmailEditDlg(CWnd* parent) : CDialog(IDD_EMAIL_EDIT, parent) {}

CEmailEditDlg::~CEmailEditDlg()
{
    // The session opened in OnInitDialog lasts as long as the object, so it ends here and not in
    // OnOK or OnCancel.
    m_Mapi.Logoff();
}

void CEmailEditDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EMAIL_TEXT, m_ctrlText);
    DDX_Control(dx, IDC_EMAIL_FELD_EINFUEGEN, m_btnFeldEinfuegen);
    DDX_Control(dx, IDC_EMAIL_FELD, m_chkFeld);
    DDX_Control(dx, IDC_EMAIL_HINZUFUEGEN, m_btnHinzufuegen);
    DDX_Control(dx, IDC_EMAIL_DATEI_HINZUFUEGEN, m_btnDateiHinzufuegen);
    DDX_Control(dx, IDC_EMAIL_BEARBEITEN, m_btnBearbeiten);
    DDX_Control(dx, IDC_EMAIL_DATEI_LOESCHEN, m_btnDateiLoeschen);
    DDX_Control(dx, IDC_EMAIL_LOESCHEN, m_btnLoeschen);
    DDX_Control(dx, IDC_EMAIL_NEUE_ADRESSE, m_btnNeueAdresse);
    DDX_Control(dx, IDC_EMAIL_ABSCHICKEN, m_btnAbschicken);
    DDX_Control(dx, IDC_EMAIL_DATEIEN, m_ListeAnhaenge);
    DDX_Control(dx, IDC_EMAIL_EMPFAENGER, m_ListeEmpfaenger);
    DDX_Control(dx, IDC_EMAIL_BETREFF, m_ctrlBetreff);
    DDX_Text(dx, IDC_EMAIL_BETREFF, m_strBetreff);
    DDX_Check(dx, IDC_EMAIL_FELD, m_bPlatzhalter);
}

// Gives the e-mail its row, and with it the ID that receivers and attachments store. SetEmpfaenger
// and AddAnhang can run before the dialog is shown, so whichever call comes first inserts the row
// and the later ones find the ID set.
void CEmailEditDlg::insertEmailOnce()
{
    if (m_Email.ID == 0)
    {
        m_Email.Exists(1);
        m_Email.Insert();
    }
}

void CEmailEditDlg::SetEmpfaenger(unsigned idPerson, unsigned idAdr)
{
    insertEmailOnce();
    m_Versand.Exists(1);
    m_Versand.Blank();
    m_Versand.IDEmail = int(m_Email.ID);
    m_Versand.IDPerson = int(idPerson);
    m_Versand.IDAdr = int(idAdr);
    m_Versand.Insert();
}

void CEmailEditDlg::AddAnhang(const std::string& path)
{
    insertEmailOnce();
    m_Anhang.Exists(1);
    m_Anhang.Blank();
    m_Anhang.IDEmail = int(m_Email.ID);
    m_Anhang.Dateipfad = path;
    m_Anhang.Insert();
}

BOOL CEmailEditDlg::OnInitDialog()
{
    // Without a mail program, or when it refuses, the editor has nothing to offer: it ends as
    // "Abbrechen" would, taking back what a caller stored beforehand.
    if (!m_Mapi.IsInstalled())
    {
        AfxMessageBox("Es ist kein E-Mail-Versand eingerichtet.", MB_OK | MB_ICONEXCLAMATION);
        undoAll();
        EndDialog(IDCANCEL);
        return FALSE;
    }
    if (!m_Mapi.Logon("", ""))
    {
        AfxMessageBox("Die Anmeldung beim E-Mail-Versand ist fehlgeschlagen.", MB_OK | MB_ICONEXCLAMATION);
        undoAll();
        EndDialog(IDCANCEL);
        return FALSE;
    }
    CDialog::OnInitDialog();
    m_bInitialised = true;
    insertEmailOnce();
    m_ctrlText.SetMode(m_bPlatzhalter ? 1 : 0);
    m_ListeEmpfaenger.Init();
    m_ListeAnhaenge.Init();
    reloadLists();
    m_ListeEmpfaenger.SelectFirstRow();
    // Selecting a row fills the placeholders through OnItemchangedEmpfaenger. Without receivers
    // there is no row to select, and this call still shows the body.
    fillPlaceholders();
    return TRUE;
}

void CEmailEditDlg::reloadLists()
{
    m_ListeEmpfaenger.LoadData(int(m_Email.ID));
    m_ListeAnhaenge.LoadData(int(m_Email.ID));
}

// Reads the checkbox into m_bPlatzhalter, registers the values afresh and sets the text from
// m_Email.Body, not from what the control holds. A caller that may have unsaved text runs
// saveSubjectAndBody first.
void CEmailEditDlg::fillPlaceholders()
{
    UpdateData(TRUE);
    m_ctrlText.ClearPlaceholders();
    m_ctrlText.AddPlaceholder(kAnsprache, m_Adresse.ID ? m_Adresse.GetAnsprache(0).c_str() : "");
    m_ctrlText.AddPlaceholder(kBearbeiter, CKvApp::GetCurrentUser().str().c_str());
    CVermittler vermittler;
    m_ctrlText.AddPlaceholder(kVermittler, vermittler.GetVermittler(UINT(m_Adresse.IDVermittler)).c_str());
    m_ctrlText.SetMode(m_bPlatzhalter ? 1 : 0);
    m_ctrlText.SetPlaceholderText(m_Email.Body);
    m_btnFeldEinfuegen.EnableWindow(m_bPlatzhalter ? TRUE : FALSE);
}

void CEmailEditDlg::saveSubjectAndBody()
{
    UpdateData(TRUE);
    if (!m_Email.ID)
        return;
    // GetPlaceholderText and not GetText: the row keeps the placeholders, so that the next
    // receiver gets their own values.
    m_Email.Body = m_ctrlText.GetPlaceholderText();
    m_Email.Subject = m_strBetreff.str();
    m_Email.UpdateChanged();
}

void CEmailEditDlg::OnKillfocusText()
{
    // The flag is off until the controls are attached and again while the dialog closes, so a
    // focus change then writes nothing.
    if (m_bInitialised)
        saveSubjectAndBody();
}

void CEmailEditDlg::OnFeld()
{
    // What is typed is kept before the view changes.
    saveSubjectAndBody();
    fillPlaceholders();
    m_ctrlText.SetFocus();
}

void CEmailEditDlg::OnItemchangedEmpfaenger(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    int selected = 0;
    for (int i = m_ListeEmpfaenger.GetFirstSelectedItem(); i >= 0 && m_ListeEmpfaenger.GetNextSelectedID();)
        ++selected;
    // With two rows selected only deleting stays enabled, because editing needs exactly one; with
    // none selected both are off.
    m_btnLoeschen.EnableWindow(selected >= 1);
    m_btnBearbeiten.EnableWindow(selected == 1);
    const int item = reinterpret_cast<NMLISTVIEW*>(hdr)->iItem;
    MYSQL_ROW row = item >= 0 ? m_ListeEmpfaenger.GetRow(item) : nullptr;
    if (!row || !m_ListeEmpfaenger.m_Versand.GetData(row))
        return;
    m_Versand = m_ListeEmpfaenger.m_Versand;
    m_Adresse.Seek(m_Versand.IDAdr);
    fillPlaceholders();
}

void CEmailEditDlg::OnItemchangedDateien(NMHDR*, LRESULT* result)
{
    *result = 0;
    m_btnDateiLoeschen.EnableWindow(m_ListeAnhaenge.GetFirstSelectedItem() >= 0);
}

void CEmailEditDlg::OnFeldEinfuegen()
{
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_EMAIL_ANSPRACHE, kAnsprache);
    menu.AppendMenu(MF_STRING, ID_EMAIL_BEARBEITER, kBearbeiter);
    menu.AppendMenu(MF_STRING, ID_EMAIL_VERMITTLER, kVermittler);
    POINT at;
    GetCursorPos(&at);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
}

// Replaces the selection, or inserts at the caret when nothing is selected. It saves at once
// because the next fillPlaceholders reloads the body from the record.
void CEmailEditDlg::insertPlaceholder(const char* placeholder)
{
    m_ctrlText.ReplaceSel(placeholder, TRUE);
    kvx::MarkDialogChanged(m_ctrlText);
    saveSubjectAndBody();
    m_ctrlText.SetFocus();
}

void CEmailEditDlg::OnAnsprache()
{
    insertPlaceholder(kAnsprache);
}

void CEmailEditDlg::OnBearbeiter()
{
    insertPlaceholder(kBearbeiter);
}

void CEmailEditDlg::OnVermittler()
{
    insertPlaceholder(kVermittler);
}

void CEmailEditDlg::OnHinzufuegen()
{
    auto link = SearchLinkedAddress(m_Adresse, false);
    if (!link)
        return;
    SetEmpfaenger(link->idPerson, link->idAdr);
    reloadLists();
}

void CEmailEditDlg::OnBearbeiten()
{
    if (!m_Versand.ID)
        return;
    // The contact person is selected in a copy, so m_Adresse stays as it was when the edit is
    // cancelled.
    CAdresse copy = m_Adresse;
    copy.SelectPerson(m_Versand.IDPerson);
    auto link = EditLinkedAddress(copy);
    if (!link)
        return;
    m_Versand.IDAdr = int(link->idAdr);
    m_Versand.IDPerson = int(link->idPerson);
    m_Versand.UpdateChanged();
    reloadLists();
}

void CEmailEditDlg::OnLoeschen()
{
    if (m_ListeEmpfaenger.DeleteSelected(true) > 0)
    {
        kvx::MarkDialogChanged(m_ListeEmpfaenger);
        reloadLists();
    }
}

void CEmailEditDlg::OnNeueAdresse()
{
    CAdresse neu;
    auto link = EditLinkedAddress(neu);
    if (!link)
        return;
    SetEmpfaenger(link->idPerson, link->idAdr);
    reloadLists();
}

void CEmailEditDlg::OnDateiHinzufuegen()
{
    CFileDialog dlg(TRUE, "*", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "Alle Dateien (*.*)|*.*|",
                    this);
    if (dlg.DoModal() != IDOK || dlg.GetPathName().IsEmpty())
        return;
    // The path as chosen: the mail program reads it as it stands.
    m_Anhang.Blank();
    m_Anhang.IDEmail = int(m_Email.ID);
    m_Anhang.Dateipfad = dlg.GetPathName().str();
    m_Anhang.Insert();
    reloadLists();
}

void CEmailEditDlg::OnDateiLoeschen()
{
    if (m_ListeAnhaenge.DeleteSelected(true) > 0)
    {
        kvx::MarkDialogChanged(m_ListeAnhaenge);
        reloadLists();
    }
}

// Checks the files before the first message goes out, so that an unreadable one stops the whole
// mailing and does not break it off halfway. The message names the first such file; paths holds
// the full list even then.
bool CEmailEditDlg::readableAttachments(std::vector<std::string>& paths)
{
    for (std::string& path : CEmailAnhang::Dateipfade(int(m_Email.ID)))
        paths.push_back(std::move(path));
    for (const std::string& path : paths)
        if (!readableFile(path))
        {
            AfxMessageBox(("Die Anlage \"" + path + "\" kann nicht gelesen werden.").c_str(),
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    return true;
}

// Saves the text, checks attachments and receivers, then loads one receiver after the other into
// m_Versand and m_Adresse and lets fillPlaceholders rebuild the text for the message. The first
// failed hand-over ends the loop: with three receivers and a failure at the second, only the first
// gets a new date and the third is not tried.
void CEmailEditDlg::OnAbschicken()
{
    CWaitCursor wait;
    saveSubjectAndBody();
    std::vector<std::string> anlagen;
    if (!readableAttachments(anlagen))
        return;
    const std::vector<CEmailVersand> liste = CEmailVersand::NachEmail(int(m_Email.ID));
    if (liste.empty())
    {
        AfxMessageBox("Die eMail hat keine Empfänger.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    bool ok = true;
    for (const CEmailVersand& empfaenger : liste)
    {
        m_Versand = empfaenger;
        m_Adresse.Seek(m_Versand.IDAdr);
        // Salutation and e-mail address both come from m_Adresse, so the contact person is
        // selected before either is read.
        m_Adresse.SelectPerson(m_Versand.IDPerson);
        fillPlaceholders();
        CMapiNachricht nachricht;
        nachricht.m_To.push_back(m_Adresse.GetEmail(0));
        nachricht.m_Subject = m_strBetreff.str();
        nachricht.m_Text = m_ctrlText.GetText();
        for (const std::string& pfad : anlagen)
        {
            nachricht.m_Attachments.push_back(pfad);
            nachricht.m_AttachmentTitles.push_back(fileName(pfad));
        }
        if (!m_Mapi.SendMail(nachricht))
        {
            ok = false;
            break;
        }
        // Dated only once the message was handed over.
        m_Versand.Datum.Today();
        m_Versand.Zeit.Now();
        m_Versand.UpdateChanged();
    }
    // What was sent stays on record: "Abbrechen" no longer takes it back.
    clearUndo();
    reloadLists();
    AfxMessageBox(ok ? "eMail wurde versendet." : "eMail konnte nicht versendet werden.",
                  MB_OK | (ok ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
}

// Keeps the changes by dropping their undo entries. It has to cover the same five record objects
// as undoAll, or a later cancel would take back part of the e-mail.
void CEmailEditDlg::clearUndo()
{
    m_ListeEmpfaenger.m_Versand.ClearUndoList();
    m_ListeAnhaenge.m_Anhang.ClearUndoList();
    m_Email.ClearUndoList();
    m_Versand.ClearUndoList();
    m_Anhang.ClearUndoList();
}

void CEmailEditDlg::undoAll()
{
    // The five tables' changes, newest first, so a receiver goes before its e-mail.
    CTabelle::UndoChanges(
        {&m_ListeEmpfaenger.m_Versand, &m_ListeAnhaenge.m_Anhang, &m_Email, &m_Versand, &m_Anhang});
}

void CEmailEditDlg::OnOK()
{
    CWnd* focus = CWnd::GetFocus();
    // Return arrives here whichever control has the focus. It then moves on to the next control;
    // the dialog closes only from the OK button or when no control has the focus.
    if (focus && focus->GetDlgCtrlID() != IDOK)
    {
        NextDlgCtrl();
        return;
    }
    if (m_bInitialised)
        saveSubjectAndBody();
    clearUndo();
    m_bInitialised = false;
    EndDialog(IDOK);
}

void CEmailEditDlg::OnCancel()
{
    // Switched off first: closing can take the focus from a text field, and saving then would
    // write to an e-mail that was just taken back.
    m_bInitialised = false;
    undoAll();
    EndDialog(IDCANCEL);
}

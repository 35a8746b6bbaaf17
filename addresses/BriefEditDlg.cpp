/*
 * Edits one letter and shows how it addresses each of its recipients. The caller sets
 * m_Serienbrief; OnInitDialog loads the letter it belongs to and lists that letter's recipients.
 * Choosing a recipient changes only the salutation and the letterhead, while leaving a text field
 * or clicking a check box writes the whole letter through SaveBrief. OnMonitor saves first and
 * then produces the PDF for the chosen recipient. OnOK keeps what was written by clearing the undo
 * lists, and OnCancel takes it back through them.
 */
#include "addresses/BriefEditDlg.h"

#include "addresses/BriefRes.h"
#include "addresses/records/AdressListen.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "shell/ReturnKey.h"

#include <string>

BEGIN_MESSAGE_MAP(CBriefEditDlg, CDialog)
ON_EN_KILLFOCUS(IDC_BE_TITEL, OnKillfocusFeld)
ON_EN_KILLFOCUS(IDC_BE_DATUMSZEILE, OnKillfocusFeld)
ON_EN_KILLFOCUS(IDC_BE_BETREFF, OnKillfocusFeld)
ON_EN_KILLFOCUS(IDC_BE_TEXT, OnKillfocusFeld)
ON_EN_SETFOCUS(IDC_BE_ANREDE, OnSetfocusAnrede)
ON_BN_CLICKED(IDC_BE_BRIEFPAPIER, OnFlag)
ON_BN_CLICKED(IDC_BE_KUNDENNUMMER, OnFlag)
ON_BN_CLICKED(IDC_BE_BEARBEITER, OnFlag)
ON_BN_CLICKED(IDC_BE_PBP, OnFlag)
ON_BN_CLICKED(IDC_BE_AGB, OnFlag)
ON_BN_CLICKED(IDC_BE_PRIVAT, OnBriefanredePrivat)
ON_BN_CLICKED(IDC_BE_MONITOR, OnMonitor)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_BE_EMPFAENGER, OnItemchangedEmpfaenger)
END_MESSAGE_MAP()

namespace
{
const char* const kDatumszeileKey = "ALLGEMEIN Brief Datumszeile";
// Shown in place of a missing title. SaveBrief recognises it and replaces it with the subject as
// soon as there is one.
const char* const kUnbenannt = "unbenannt";

// Ties a check box to its int member in CBrief, so that showBrief and SaveBrief can run over the
// same table. A new flag needs an entry in kFlags and a line in the message map.
struct Flag
{
    int id;
    int CBrief::*member;
};
const Flag kFlags[] = {{IDC_BE_BRIEFPAPIER, &CBrief::Briefpapier},
                       {IDC_BE_KUNDENNUMMER, &CBrief::Kundennummer},
                       {IDC_BE_BEARBEITER, &CBrief::Bearbeiter},
                       {IDC_BE_PBP, &CBrief::pbp},
                       {IDC_BE_AGB, &CBrief::AGB}};

// Edit controls break lines at CR LF, while the letter is stored with LF alone: "a\nb" becomes
// "a\r\nb". The input must hold no CR, or it would be doubled; SaveBrief strips it before storing.
std::string crlf(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}
} // namespace

CBriefEditDlg::CBriefEditDlg(CWnd* parent) : CDialog(IDD_BRIEFEDIT, parent), m_UserVal(CKvApp::GetCurrentUserID())
{
}

CBriefEditDlg::~CBriefEditDlg() = default;

void CBriefEditDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BE_MONITOR, m_ctrlMonitor);
    DDX_Control(dx, IDC_BE_BRIEFKOPF, m_ctrlBriefkopf);
    DDX_Control(dx, IDC_BE_TITEL, m_ctrlTitel);
    DDX_Control(dx, IDC_BE_DATUMSZEILE, m_ctrlDatumszeile);
    DDX_Control(dx, IDC_BE_BETREFF, m_ctrlBetreff);
    DDX_Control(dx, IDC_BE_TEXT, m_ctrlText);
    DDX_Control(dx, IDC_BE_ANREDE, m_ctrlAnrede);
    DDX_Control(dx, IDC_BE_EMPFAENGER, m_ListeEmpfaenger);
}

BOOL CBriefEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Brief.Seek(m_Serienbrief.IDBrief);
    m_nIDEmpfaenger = int(m_Serienbrief.ID);
    m_ctrlMonitor.SetToolTipText("Brief als PDF ausgeben...");
    for (CMyEdit* edit : {&m_ctrlDatumszeile, &m_ctrlAnrede, &m_ctrlText})
        edit->m_Font.Set("Arial", 11, 400);
    m_ctrlBetreff.m_Font.Set("Arial", 11, 700);

    m_ListeEmpfaenger.SetTabelle(m_Empfaenger);
    m_ListeEmpfaenger.AddColumn("Empfänger", 120, "Empfaenger");
    m_ListeEmpfaenger.AddColumn("Suchbegriff", 120, "Suchbegriff");
    m_ListeEmpfaenger.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_ListeEmpfaenger.SetQuery(EmpfaengerListe(m_Empfaenger, m_Serienbrief.IDBrief));
    m_ListeEmpfaenger.LoadData();
    showBrief();
    // Selecting the row sends a notification that leads to showEmpfaenger. It is called directly
    // only when the recipient is not in the list.
    if (!m_ListeEmpfaenger.SelectRowByID(unsigned(m_Serienbrief.ID)))
        showEmpfaenger();
    return TRUE;
}

void CBriefEditDlg::showBrief()
{
    // A letter without a date line takes over the one the user last saved.
    if (m_Brief.Datumszeile.empty())
        m_Brief.Datumszeile = m_UserVal.GetText(kDatumszeileKey, "ERSTELLUNGSDATUM");
    for (const Flag& f : kFlags)
        CheckDlgButton(f.id, m_Brief.*f.member ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_BE_PRIVAT, m_Brief.m_bBriefanredePrivat ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_BE_DATUMSZEILE, m_Brief.Datumszeile.c_str());
    SetDlgItemText(IDC_BE_BETREFF, m_Brief.Betreff.c_str());
    SetDlgItemText(IDC_BE_TEXT, crlf(m_Brief.Text).c_str());
    SetDlgItemText(IDC_BE_TITEL, m_Brief.Titel.empty() ? kUnbenannt : m_Brief.Titel.c_str());
}

void CBriefEditDlg::showEmpfaenger()
{
    // Local records, so browsing the recipients leaves m_Serienbrief on its own row.
    CSerienbrief empfaenger;
    CAdresse adresse;
    // If no recipient is set or a record is not found, the salutation is emptied instead of
    // keeping the previous one.
    if (m_nIDEmpfaenger && empfaenger.Seek(m_nIDEmpfaenger) && adresse.Seek(empfaenger.IDAdr))
    {
        // The recipient person becomes the address's contact; an unchanged one is not written again.
        if (adresse.getIDPerson() != empfaenger.IDPerson)
            adresse.StorePerson(empfaenger.IDPerson, false);
        const std::string anrede =
            m_Brief.m_bBriefanredePrivat ? adresse.GetAnsprachePrivat(0) : adresse.GetAnsprache(0);
        SetDlgItemText(IDC_BE_ANREDE, crlf(anrede).c_str());
    }
    else
        SetDlgItemText(IDC_BE_ANREDE, "");
    m_ctrlBriefkopf.Show(int(adresse.ID));
}

void CBriefEditDlg::SaveBrief()
{
    CString titel, datumszeile, betreff, text;
    GetDlgItemText(IDC_BE_TITEL, titel);
    GetDlgItemText(IDC_BE_DATUMSZEILE, datumszeile);
    GetDlgItemText(IDC_BE_BETREFF, betreff);
    GetDlgItemText(IDC_BE_TEXT, text);
    std::string t = titel.str();
    // With the title "unbenannt" and the subject "Einladung" the title becomes "Einladung". A
    // title the user has entered is left alone, and without a subject the placeholder itself is
    // stored.
    if ((t.empty() || t == kUnbenannt) && !betreff.str().empty())
    {
        t = betreff.str();
        SetDlgItemText(IDC_BE_TITEL, t.c_str());
    }
    // The creation time is set at the first save only, the time of change at each one.
    if (m_Brief.Erstellt.IsUnset())
        m_Brief.Erstellt.Now();
    m_Brief.Geaendert.Now();
    for (const Flag& f : kFlags)
        m_Brief.*f.member = IsDlgButtonChecked(f.id) == BST_CHECKED ? 1 : 0;
    m_Brief.m_bBriefanredePrivat = IsDlgButtonChecked(IDC_BE_PRIVAT) == BST_CHECKED;
    m_Brief.Datumszeile = datumszeile.str();
    m_Brief.Betreff = betreff.str();
    m_Brief.Titel = t;
    std::string stored;
    for (char c : text.str())
        if (c != '\r')
            stored += c;
    m_Brief.Text = stored;
    m_Brief.SaveChanged();
    // Remembered as the preset for the next letter. OnCancel does not take this back, because
    // m_UserVal is not among the records it undoes.
    m_UserVal.Set(kDatumszeileKey, m_Brief.Datumszeile);
}

void CBriefEditDlg::OnKillfocusFeld()
{
    // Closing the dialog also takes the focus from the field; saving then would write again what
    // OnCancel has just undone.
    if (!closing())
        SaveBrief();
}

void CBriefEditDlg::OnFlag()
{
    SaveBrief();
}

void CBriefEditDlg::OnBriefanredePrivat()
{
    // Saving comes first because it reads the check box into m_Brief, and both following calls
    // depend on that value.
    SaveBrief();
    m_Serienbrief.SetBriefanredePrivat(m_Brief.m_bBriefanredePrivat);
    showEmpfaenger();
}

void CBriefEditDlg::OnSetfocusAnrede()
{
    // The salutation is derived from the recipient and not stored, so the focus is passed on to
    // the next control.
    NextDlgCtrl();
}

void CBriefEditDlg::OnItemchangedEmpfaenger(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    // Acts only when a row becomes selected. The notification for the row losing the selection, or
    // for a mere change of focus, is ignored, so the salutation is built once per choice.
    if (!nm || !(nm->uNewState & LVIS_SELECTED) || (nm->uOldState & LVIS_SELECTED))
        return;
    if (const unsigned id = m_ListeEmpfaenger.GetRowID(nm->iItem))
        m_nIDEmpfaenger = int(id);
    showEmpfaenger();
}

void CBriefEditDlg::OnMonitor()
{
    SaveBrief();
    // The dialog's own row object writes the output time, so Cancel takes it back as well.
    if (!m_nIDEmpfaenger || !m_Serienbrief.Seek(m_nIDEmpfaenger))
        return;
    // Set after Seek, which has just loaded the chosen recipient into this object.
    m_Serienbrief.SetBriefanredePrivat(m_Brief.m_bBriefanredePrivat);
    m_Serienbrief.MakePdfFile("Brief", true);
}

void CBriefEditDlg::OnOK()
{
    if (!ReturnClosesAt(*this, IDOK))
        return;
    // Set before the dialog ends, so that the loss of focus caused by closing does not save again.
    m_bClosing = true;
    m_Brief.ClearUndoList();
    m_Serienbrief.ClearUndoList();
    EndDialog(IDOK);
}

void CBriefEditDlg::OnCancel()
{
    m_bClosing = true;
    // Both records go into one call, since the letter and the recipient row may each have been
    // written.
    CTabelle::UndoChanges({&m_Brief, &m_Serienbrief});
    EndDialog(IDCANCEL);
}

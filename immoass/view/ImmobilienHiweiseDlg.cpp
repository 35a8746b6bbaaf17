/*
 * Shows the disclaimer notes of one property with its additional text and its hint texts, and
 * writes the property back. zeigen() carries the record into the controls and speichern() carries
 * the controls into the record; both OK and the assignment to other properties go through
 * speichern() and stop when it refuses. The hint list follows a separate path: adding, editing or
 * deleting a text ends in a reload of the list and leaves the property record alone. m_Global
 * supplies the additional text for a property that has none and takes over the latest one on
 * saving.
 */
#include "immoass/view/ImmobilienHiweiseDlg.h"

#include "immoass/financingdialogs/TexteEditDlg.h"
#include "immoass/view/ImmoZusatzRes.h"
#include "immoass/lists/ImmobilienSelectDlg.h"
#include "immoass/financingdialogs/NextField.h"
#include "family/kvdata/windows/FieldControls.h"

#include <string>

// The five check boxes share OnGeaendert(), which stores nothing; their states are read when
// speichern() runs.
BEGIN_MESSAGE_MAP(CImmobilienHiweiseDlg, CDialog)
ON_BN_CLICKED(IDC_HW_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_HW_BEARBEITEN, OnBearbeiten)
ON_BN_CLICKED(IDC_HW_LOESCHEN, OnLoeschen)
ON_BN_CLICKED(IDC_HW_AUSWAHL, OnAuswahl)
ON_BN_CLICKED(IDC_HW_SCHAETZ, OnGeaendert)
ON_BN_CLICKED(IDC_HW_EIGENKAPITAL, OnGeaendert)
ON_BN_CLICKED(IDC_HW_ZINSSATZ, OnGeaendert)
ON_BN_CLICKED(IDC_HW_ZUSATZ_DRUCKEN, OnGeaendert)
ON_BN_CLICKED(IDC_HW_UNTERDRUECKEN, OnGeaendert)
ON_NOTIFY(NM_DBLCLK, IDC_HW_LISTE, OnDblclkListe)
END_MESSAGE_MAP()

namespace
{
// Keys of the values kept in m_Global. A changed spelling would no longer find what is already
// stored under them.
const char* const kZusatzDefault = "IMMOASS Zusaetzliche Hinweise im Haftungsausschluss";
const char* const kUnterdruecken = "IMMOASS Haftungsausschluss unterdrücken";

// Text without its outer blanks and line breaks. For "  ab " the first kept character is at 2 and
// the last at 3, so 3 - 2 + 1 = 2 characters remain.
std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    // Text made of blanks alone comes back empty, which lets zeigen() treat it as missing.
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}
} // namespace

CImmobilienHiweiseDlg::CImmobilienHiweiseDlg(CWnd* parent) : CDialog(IDD_IMMOBILIEN_HINWEISE, parent) {}

void CImmobilienHiweiseDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_HW_LISTE, m_Liste);
    DDX_Control(dx, IDC_HW_HINZUFUEGEN, m_ctrlHinzufuegen);
    DDX_Control(dx, IDC_HW_BEARBEITEN, m_ctrlBearbeiten);
    DDX_Control(dx, IDC_HW_LOESCHEN, m_ctrlLoeschen);
    DDX_Control(dx, IDC_HW_AUSWAHL, m_ctrlAuswahl);
    DDX_Control(dx, IDC_HW_ZUSATZ, m_editZusatz);
    DDX_Check(dx, IDC_HW_SCHAETZ, m_bSchaetz);
    DDX_Check(dx, IDC_HW_EIGENKAPITAL, m_bEigenkapital);
    DDX_Check(dx, IDC_HW_ZINSSATZ, m_bZinssatz);
    DDX_Check(dx, IDC_HW_ZUSATZ_DRUCKEN, m_bZusatzDrucken);
    DDX_Check(dx, IDC_HW_UNTERDRUECKEN, m_bUnterdruecken);
    // The field is bound twice: as m_editZusatz for its multi-line setting and here for its text.
    DDX_Text(dx, IDC_HW_ZUSATZ, m_strZusatz);
}

BOOL CImmobilienHiweiseDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The edit is attached during the base class's OnInitDialog(), so this call has to follow it.
    m_editZusatz.SetMultiLine(true);
    // A data set that never had a hint text has neither table yet.
    m_Liste.m_Texte.Exists(1);
    m_Liste.m_ImmoHinweisTexte.Exists(1);
    m_Liste.Init(int(m_Immobilie.ID));
    m_Liste.LoadData();
    // The dialog shows the row as it is now: a store compares with what this desk read.
    if (m_Immobilie.ID && m_Immobilie.RowExists() == 1)
        m_Immobilie.Seek(int(m_Immobilie.ID));
    m_Immobilie.SetWerbungskosten();
    m_Immobilie.SetMieteinnahmen();
    m_Immobilie.SetDarlehen();

    // Without a loan number 1 the sentence shows "x,xx" where the rate would stand.
    std::string satz = "x,xx";
    if (m_Immobilie.GetIDDarlehenByNummer(1) != 0)
        satz = CMoney(m_Immobilie.GetDarlehensZinsNF(1)).Str(-1, true);
    SetDlgItemText(IDC_HW_ZINSSATZ_TEXT,
                   ("Der Zinssatz nach Festschreibung in Höhe von " + satz +
                    "% ist ein angenommener Zinssatz dient lediglich zur Fortführung der Berechnung. Sie ist "
                    "demnach ohne Gewähr.")
                       .c_str());
    zeigen();
    return TRUE;
}

void CImmobilienHiweiseDlg::zeigen()
{
    // A blank text is replaced by the default on screen only. The record keeps its blank until
    // speichern(), which then stores the default as the property's own text if the user left it
    // standing.
    std::string zusatz = trimmed(m_Immobilie.Zusatzhinweis);
    if (zusatz.empty())
        zusatz = m_Global.GetText(kZusatzDefault, "Gerne unterbreiten wir Ihnen einen anderen Finanzierungsvorschlag");
    m_strZusatz = zusatz.c_str();
    m_bSchaetz = m_Immobilie.SchaetzBearbeitungskosten;
    m_bEigenkapital = m_Immobilie.EigenkapitalSicherheiten;
    m_bZinssatz = m_Immobilie.ZinssatzNachFestschreibung;
    m_bZusatzDrucken = m_Immobilie.ZusatzhinweisDrucken;
    m_bUnterdruecken = m_Immobilie.HaftungsausschlussUnterdruecken;
    UpdateData(FALSE);
}

void CImmobilienHiweiseDlg::OnGeaendert()
{
    kvdata::SetSpeichernAbbrechen(GetDlgItem(IDOK));
}

// Tells three outcomes apart: the row was written, another desk's change got in the way and the
// fields are redrawn, or the row is gone. The first and the last return true.
bool CImmobilienHiweiseDlg::speichern()
{
    UpdateData(TRUE);
    m_Immobilie.ZinssatzNachFestschreibung = m_bZinssatz;
    m_Immobilie.Zusatzhinweis = m_strZusatz.str();
    m_Immobilie.EigenkapitalSicherheiten = m_bEigenkapital;
    m_Immobilie.SchaetzBearbeitungskosten = m_bSchaetz;
    m_Immobilie.ZusatzhinweisDrucken = m_bZusatzDrucken;
    m_Immobilie.HaftungsausschlussUnterdruecken = m_bUnterdruecken;
    m_Global.Set(kUnterdruecken, m_bUnterdruecken);
    // Only the fields this desk changed are written, and only over what it read. After a refusal
    // the dialog shows the property as another desk stored it, and stays open.
    const bool gespeichert = m_Immobilie.SaveChanged() != 0;
    if (m_Immobilie.OthersChangedRow())
        zeigen();
    // A property deleted meanwhile was told and gets nothing: the dialog closes.
    const bool geloescht =
        !gespeichert && m_Immobilie.ID && !m_Immobilie.OthersChangedRow() && m_Immobilie.RowExists() == 0;
    // A record with ID 0 never counts as deleted, so its failed save keeps the dialog open.
    if (!gespeichert && !geloescht)
        return false;
    // The latest text becomes the default of properties that have none.
    if (!m_strZusatz.IsEmpty())
        m_Global.Set(kZusatzDefault, m_strZusatz);
    return true;
}

void CImmobilienHiweiseDlg::OnOK()
{
    if (!EnterOnOkButton(*this))
        return;
    // A write that failed was told; the entries stay on screen for another try.
    if (!speichern())
        return;
    EndDialog(IDOK);
}

void CImmobilienHiweiseDlg::bearbeiten(const CTexte* vorlage)
{
    CTexteEditDlg dlg(this);
    if (vorlage)
        dlg.m_Texte = *vorlage;
    if (dlg.DoModal() != IDOK)
        return;
    m_Liste.LoadData();
    // The selection needs the reloaded list, as a text just added has no row in the old one.
    m_Liste.SelectRowByID(dlg.m_Texte.ID);
}

void CImmobilienHiweiseDlg::OnHinzufuegen()
{
    bearbeiten(nullptr);
}

void CImmobilienHiweiseDlg::OnBearbeiten()
{
    if (m_Liste.GetSelectedCount() == 0)
        return;
    // The editor starts from the row's data, read into the list's own record; with no row selected
    // there is nothing to edit.
    m_Liste.m_Texte.GetData(m_Liste.GetRow(m_Liste.GetFirstSelectedItem()));
    bearbeiten(&m_Liste.m_Texte);
}

void CImmobilienHiweiseDlg::OnDblclkListe(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    OnBearbeiten();
}

void CImmobilienHiweiseDlg::OnLoeschen()
{
    if (m_Liste.DeleteSelected(true))
        m_Liste.LoadData();
}

void CImmobilienHiweiseDlg::OnAuswahl()
{
    // The selection copies from the stored row.
    if (!speichern())
        return;
    CImmobilienSelectDlg auswahl;
    auswahl.m_strTitel = "Folgenden Objekten die vorgegebenen Hinweise zuweisen";
    if (auswahl.DoModal() == IDOK)
        m_Immobilie.HinweiseAnAuswahl();
}

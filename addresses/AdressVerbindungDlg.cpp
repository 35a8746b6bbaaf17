/*
 * Relates two addresses by two directed rows, one from each address to the other, each with its
 * own word. The own address comes from m_nIDAdr; the other one is found by a search or entered
 * new. showVerbindung then loads the words of existing rows and locks the word fields if the
 * relation is there already. OnOK calls save, which inserts the rows that are missing. The row
 * lookups share m_AdressVerbindung, so what one lookup loaded holds until the next.
 */
#include "addresses/AdressVerbindungDlg.h"

#include "addresses/AdresseEditDlg.h"
#include "addresses/resource.h"
#include "platform/afxbase/MessageBox.h"
#include "shell/AdresseSuchen.h"

#include <tuple>

BEGIN_MESSAGE_MAP(CAdressVerbindungDlg, CDialog)
ON_BN_CLICKED(IDC_ADRVERB_SUCHEN, OnSuchen)
ON_BN_CLICKED(IDC_ADRVERB_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_ADRVERB_LOESCHEN, OnLoeschen)
END_MESSAGE_MAP()

CAdressVerbindungDlg::CAdressVerbindungDlg(CWnd* parent) : CDialog(IDD_ADRESSVERBINDUNG, parent) {}

CAdressVerbindungDlg::~CAdressVerbindungDlg() = default;

void CAdressVerbindungDlg::DoDataExchange(CDataExchange* dx)
{
    // The two word combos are bound twice: as controls for filling, focus and enabling, and as
    // strings so that UpdateData carries the words.
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ADRVERB_SUCHEN, m_ctrlSuchen);
    DDX_Control(dx, IDC_ADRVERB_HINZUFUEGEN, m_ctrlHinzufuegen);
    DDX_Control(dx, IDC_ADRVERB_LOESCHEN, m_ctrlLoeschen);
    DDX_Control(dx, IDC_ADRVERB_TEXT_RECHTS, m_ctrlTextRechts);
    DDX_Control(dx, IDC_ADRVERB_TEXT_LINKS, m_ctrlTextLinks);
    DDX_Control(dx, IDC_ADRVERB_ADRESSE_RECHTS, m_ctrlAdresseRechts);
    DDX_Control(dx, IDC_ADRVERB_ADRESSE_LINKS, m_ctrlAdresseLinks);
    DDX_CBString(dx, IDC_ADRVERB_TEXT_LINKS, m_strTextLinks);
    DDX_CBString(dx, IDC_ADRVERB_TEXT_RECHTS, m_strTextRechts);
}

BOOL CAdressVerbindungDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // No other address is chosen yet, so there is no relation to delete.
    m_ctrlLoeschen.EnableWindow(FALSE);
    m_Adresse.Seek(m_nIDAdr);
    m_ctrlAdresseLinks.Show(int(m_Adresse.ID));
    m_ctrlTextLinks.Fill();
    m_ctrlTextRechts.Fill();
    m_ctrlTextLinks.SetFocus();
    // FALSE tells the framework that the focus has been set here; TRUE would move it to the first
    // control.
    return FALSE;
}

// A stored relation can be deleted but not reworded: deleting is enabled exactly when the two word
// fields are locked.
void CAdressVerbindungDlg::setRelationExists(bool exists)
{
    m_ctrlLoeschen.EnableWindow(exists);
    m_ctrlTextLinks.EnableWindow(!exists);
    m_ctrlTextRechts.EnableWindow(!exists);
}

bool CAdressVerbindungDlg::related(int from, int to)
{
    // Overwrites m_AdressVerbindung in either case; an ID of 0 afterwards means that there is no
    // row. The caller has to use IDText before the next call.
    m_AdressVerbindung.GetIDText(from, to);
    return m_AdressVerbindung.ID != 0;
}

void CAdressVerbindungDlg::showVerbindung()
{
    // The left word belongs to the row other -> own, the right word to own -> other. Each word is
    // fetched right after its lookup, because the second lookup replaces the loaded row. The row
    // own -> other decides whether the relation counts as existing. A word without a row is left
    // as it was.
    const int own = int(m_Adresse.ID), other = int(m_AdresseVerbindung.ID);
    m_ctrlAdresseRechts.Show(other);
    if (related(other, own))
        m_strTextLinks = m_AdressVerbindungText.GetText(unsigned(m_AdressVerbindung.IDText)).c_str();
    const bool exists = related(own, other);
    if (exists)
        m_strTextRechts = m_AdressVerbindungText.GetText(unsigned(m_AdressVerbindung.IDText)).c_str();
    setRelationExists(exists);
}

void CAdressVerbindungDlg::OnSuchen()
{
    CAdresseSuchen suche;
    suche.m_Adresse.Seek(int(m_AdresseVerbindung.ID));
    if (suche.DoModal() != IDOK)
        return;
    // Words already typed are fetched into the strings before showVerbindung, since
    // UpdateData(FALSE) below would otherwise overwrite the fields with older values.
    UpdateData(TRUE);
    m_AdresseVerbindung = suche.m_Adresse;
    showVerbindung();
    UpdateData(FALSE);
}

void CAdressVerbindungDlg::OnHinzufuegen()
{
    CAdresseEditDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    // An address that was just entered has no relation yet, so the word fields are opened without
    // looking for rows.
    m_AdresseVerbindung = dlg.m_Adresse;
    m_ctrlAdresseRechts.Show(int(m_AdresseVerbindung.ID));
    setRelationExists(false);
}

void CAdressVerbindungDlg::OnLoeschen()
{
    if (!m_Adresse.ID || !m_AdresseVerbindung.ID)
        return;
    if (AfxMessageBox("Soll die Verbindung der beiden Adressen aufgehoben werden?",
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Both rows go together, and the emptied strings must then be written to the fields, which are
    // opened again for new words.
    m_AdressVerbindung.DeleteBothDirections(int(m_Adresse.ID), int(m_AdresseVerbindung.ID));
    m_strTextLinks.Empty();
    m_strTextRechts.Empty();
    UpdateData(FALSE);
    setRelationExists(false);
}

bool CAdressVerbindungDlg::save()
{
    UpdateData(TRUE);
    const int own = int(m_Adresse.ID), other = int(m_AdresseVerbindung.ID);
    // With one of the addresses missing there is nothing to relate, and OK may simply close the
    // dialog.
    if (!own || !other)
        return true;
    if (m_strTextLinks.IsEmpty() || m_strTextRechts.IsEmpty())
    {
        // Closing with OK would claim a relation that was never stored.
        AfxMessageBox("Bitte geben Sie an, in welcher Beziehung die Adressen zueinander stehen.", MB_OK);
        (m_strTextLinks.IsEmpty() ? m_ctrlTextLinks : m_ctrlTextRechts).SetFocus();
        return false;
    }
    // Each missing direction gets its row; an existing one keeps its word.
    for (const auto& [from, to, text] :
         {std::tuple{own, other, &m_strTextRechts}, std::tuple{other, own, &m_strTextLinks}})
        if (!related(from, to))
        {
            // The lookup has just used this record, so it is blanked before it is filled for a new
            // row.
            m_AdressVerbindung.Blank();
            m_AdressVerbindung.IDAdr1 = from;
            m_AdressVerbindung.IDAdr2 = to;
            m_AdressVerbindung.IDText = int(m_AdressVerbindungText.GetID(text->str()));
            m_AdressVerbindung.Insert();
        }
    return true;
}

void CAdressVerbindungDlg::OnOK()
{
    // Enter moves on from field to field; only the OK button itself saves.
    CWnd* ok = GetDlgItem(IDOK);
    // GetFocus differs from the button when Enter was pressed in a field, although the dialog
    // reports both as OK.
    if (!ok || GetFocus() != ok)
    {
        NextDlgCtrl();
        return;
    }
    if (save())
        EndDialog(IDOK);
}

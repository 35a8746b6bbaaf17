/*
 * Edits the tax data of one address: its person's birth date, the tax record and a list of incomes
 * by year. Income fields are stored as soon as they are left or changed, while the tax record and
 * birth date are stored on OK and on leaving the birth date. m_Einkommen is the income row being
 * edited, shared by the list selection, the fields and the buttons; an ID of 0 makes the next
 * store add a row. m_bBereit holds back the stores of the field handlers until OnInitDialog has
 * finished. Cancel therefore has to undo rows already written.
 */
#include "immoass/view/ImmobilienSteuerdatenDlg.h"

#include "core/Clock.h"
#include "core/Escape.h"
#include "immoass/view/BeratungRes.h"
#include "immoass/view/FeldText.h"
#include "immoass/financingdialogs/NextField.h"

#include <algorithm>
#include <ctime>

// Five income controls share one handler, so leaving or changing any of them stores the whole
// income row, not just that value.
BEGIN_MESSAGE_MAP(CImmobilienSteuerdatenDlg, CDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_STD_LISTE, OnItemchangedListe)
ON_EN_KILLFOCUS(IDC_STD_JAHR, OnEinkommenGeaendert)
ON_EN_KILLFOCUS(IDC_STD_EINKOMMEN, OnEinkommenGeaendert)
ON_EN_KILLFOCUS(IDC_STD_INDEX, OnEinkommenGeaendert)
ON_CBN_SELCHANGE(IDC_STD_STEUERTABELLE, OnEinkommenGeaendert)
ON_CBN_SELCHANGE(IDC_STD_KIRCHENSTEUER, OnEinkommenGeaendert)
ON_EN_SETFOCUS(IDC_STD_JAHR, OnSetfocusJahr)
ON_BN_CLICKED(IDC_STD_HINZUFUEGEN, OnHinzufuegen)
ON_BN_CLICKED(IDC_STD_LOESCHEN, OnLoeschen)
ON_EN_KILLFOCUS(IDC_STD_PROGRESSION, OnKillfocusProgression)
ON_EN_KILLFOCUS(IDC_STD_GEBURTSDATUM, OnKillfocusGeburtsdatum)
ON_NOTIFY(UDN_DELTAPOS, IDC_STD_EINKOMMEN_SPIN, OnSpinEinkommen)
ON_NOTIFY(UDN_DELTAPOS, IDC_STD_KINDER_SPIN, OnSpinKinder)
END_MESSAGE_MAP()

namespace
{
// The controls that freigeben switches together: yearly incomes can be edited only while no
// progression rate is entered.
const int kEinkommenIds[] = {IDC_STD_LISTE,         IDC_STD_JAHR,      IDC_STD_JAHR_SPIN,
                             IDC_STD_STEUERTABELLE, IDC_STD_KIRCHENSTEUER, IDC_STD_EINKOMMEN,
                             IDC_STD_EINKOMMEN_SPIN, IDC_STD_INDEX,    IDC_STD_HINZUFUEGEN,
                             IDC_STD_LOESCHEN};

int aktuellesJahr()
{
    const std::time_t jetzt = RecordNow();
    std::tm t{};
    localtime_r(&jetzt, &t);
    // tm_year counts from 1900, so 124 becomes 2024.
    return t.tm_year + 1900;
}

// The direction of an arrow click: +1, -1 or 0; the spin goes back to rest.
int schritt(CSpinButtonCtrl& spin)
{
    // The position has to be read before SetPos puts it back. With a rest of 50, for example, 51
    // gives 1 and 49 gives -1.
    const int ruhe = feld::spinMitte(spin);
    const int position = spin.GetPos();
    spin.SetPos(ruhe);
    return position > ruhe ? 1 : position < ruhe ? -1 : 0;
}

void fuellen(CComboBox& combo, std::initializer_list<const char*> eintraege)
{
    for (const char* e : eintraege)
        combo.AddString(e);
}

// Turns the stored church tax rate into the entry of the combo, 9 into entry 2 for example; any
// other rate gives -1, no selection. kSaetze in speichereEinkommen is the way back, so both must
// change together with the combo's entries.
int kirchensteuerIndex(int satz)
{
    switch (satz)
    {
    case 0:
        return 0;
    case 8:
        return 1;
    case 9:
        return 2;
    default:
        return -1;
    }
}
} // namespace

CImmobilienSteuerdatenDlg::CImmobilienSteuerdatenDlg(CWnd* parent) : CDialog(IDD_IMMOBILIEN_STEUERDATEN, parent) {}

void CImmobilienSteuerdatenDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_STD_ADRESSE, m_ctrlAdresse);
    DDX_Control(dx, IDC_STD_GEBURTSDATUM, m_editGeburtsdatum);
    DDX_Control(dx, IDC_STD_FAMILIENSTAND, m_comboFamilienstand);
    DDX_Control(dx, IDC_STD_GUETERSTAND, m_comboGueterstand);
    DDX_Control(dx, IDC_STD_STEUERTABELLE, m_comboSteuertabelle);
    DDX_Control(dx, IDC_STD_KIRCHENSTEUER, m_comboKirchensteuer);
    DDX_Control(dx, IDC_STD_KINDER, m_editKinder);
    DDX_Control(dx, IDC_STD_KINDER_SPIN, m_spinKinder);
    DDX_Control(dx, IDC_STD_PROGRESSION, m_editProgression);
    DDX_Control(dx, IDC_STD_LISTE, m_ListeEinkommen);
    DDX_Control(dx, IDC_STD_JAHR, m_editJahr);
    DDX_Control(dx, IDC_STD_JAHR_SPIN, m_spinJahr);
    DDX_Control(dx, IDC_STD_EINKOMMEN, m_editEinkommen);
    DDX_Control(dx, IDC_STD_EINKOMMEN_SPIN, m_spinEinkommen);
    DDX_Control(dx, IDC_STD_INDEX, m_editIndex);
}

BOOL CImmobilienSteuerdatenDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A data set where nobody entered tax data yet has neither table.
    m_Steuerdaten.Exists(1);
    m_Einkommen.Exists(1);
    // Marital status, property regime and tax table are stored as the index of their entry.
    // Reordering would change the meaning of stored rows, and speichereEinkommen relies on
    // "verheiratet" being entry 0 and "Splittingtabelle" entry 1.
    fuellen(m_comboFamilienstand, {"verheiratet", "ledig", "geschieden", "verwitwet"});
    fuellen(m_comboGueterstand, {"gesetzlich", "getrennt"});
    fuellen(m_comboSteuertabelle, {"Grundtabelle", "Splittingtabelle", "Splitt. (½ Kirchenst.)"});
    fuellen(m_comboKirchensteuer, {"keine", "8 %", "9 %"});
    m_spinKinder.SetRange(0, 100);
    m_spinKinder.SetPos(feld::spinMitte(m_spinKinder));
    m_spinEinkommen.SetRange(0, 100);
    m_spinEinkommen.SetPos(feld::spinMitte(m_spinEinkommen));

    m_Person = m_Adresse.GetPerson();
    // The birth date below is this person's: the title says whose it is.
    if (m_Person.ID)
        SetWindowText(Format("Steuerdaten bearbeiten – %s", m_Person.GetName().c_str()).c_str());
    if (m_Person.ID && !m_Person.Geburtsdatum.IsUnset())
        m_editGeburtsdatum.SetText(Format("%02d.%02d.%04d", m_Person.Geburtsdatum.day, m_Person.Geburtsdatum.month,
                                          m_Person.Geburtsdatum.year)
                                       .c_str());
    m_ctrlAdresse.Show(int(idAdr()));

    m_ListeEinkommen.Init();
    m_ListeEinkommen.LoadData(int(idAdr()));
    m_Einkommen.IDAdr = idAdr();
    // Selecting a row makes the list send its change notice, and OnItemchangedListe then loads the
    // row into m_Einkommen and the fields.
    if (m_ListeEinkommen.GetCount() > 0)
        m_ListeEinkommen.SelectRow(0);

    // Without a tax record yet, ID 0 lets the first store create one, and both combos start with
    // nothing selected instead of their first entry.
    if (m_Steuerdaten.Get(idAdr()) == 0)
    {
        m_Steuerdaten.ID = 0;
        m_Steuerdaten.IDAdr = idAdr();
        m_comboFamilienstand.SetCurSel(-1);
        m_comboGueterstand.SetCurSel(-1);
    }
    else
    {
        m_comboFamilienstand.SetCurSel(m_Steuerdaten.Familienstand);
        m_comboGueterstand.SetCurSel(m_Steuerdaten.Gueterstand);
        // One decimal, because children are counted in halves (see OnSpinKinder).
        m_editKinder.SetMoney(m_Steuerdaten.Kinder.value, 1, false);
        CheckDlgButton(IDC_STD_EIGENHEIMZULAGE, m_Steuerdaten.EigenheimzulageFaehig ? 1 : 0);
        CheckDlgButton(IDC_STD_VUV, m_Steuerdaten.EinkommenAusVuV ? 1 : 0);
        m_editProgression.SetMoney(m_Steuerdaten.Steuerprogression.value, 2, false);
    }
    m_spinJahr.SetRange(2000, 2050);
    // Reads the progression field and the list selection, so it has to follow the filling of both.
    freigeben();
    // Set last: a focus or selection change during the setup would otherwise store half-filled
    // fields.
    m_bBereit = true;
    return TRUE;
}

// The text of the progression field decides, not its amount. An entry there locks all income
// controls, and clearing it opens them again.
void CImmobilienSteuerdatenDlg::freigeben()
{
    const bool ohneProgression = m_editProgression.GetWindowText().IsEmpty();
    for (int id : kEinkommenIds)
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(ohneProgression);
    // Corrects the loop above for the delete button, which also needs a selected row.
    if (ohneProgression)
        if (CWnd* w = GetDlgItem(IDC_STD_LOESCHEN))
            w->EnableWindow(m_ListeEinkommen.GetSelectedCount() > 0);
    m_editGeburtsdatum.EnableWindow(m_Person.ID != 0);
}

void CImmobilienSteuerdatenDlg::zeigeEinkommen()
{
    m_editJahr.SetText(feld::zahlText(m_Einkommen.Jahr));
    // A stored number outside the three entries is shown as no selection.
    m_comboSteuertabelle.SetCurSel(m_Einkommen.SteuerTabelle >= 0 && m_Einkommen.SteuerTabelle <= 2
                                       ? m_Einkommen.SteuerTabelle
                                       : -1);
    m_comboKirchensteuer.SetCurSel(kirchensteuerIndex(m_Einkommen.Kichensteuersatz));
    m_editEinkommen.SetMoney(m_Einkommen.Einkommen.value, 2, true);
    m_editIndex.SetMoney(m_Einkommen.IndexProzent.value, 2, true);
}

void CImmobilienSteuerdatenDlg::OnItemchangedListe(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    // Done for every change notice, also when a row loses its selection, hence before the filter
    // below.
    if (CWnd* w = GetDlgItem(IDC_STD_LOESCHEN))
        w->EnableWindow(m_ListeEinkommen.GetSelectedCount() > 0 && m_editProgression.GetWindowText().IsEmpty());
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(hdr);
    // Only the step from unselected to selected loads a row. Other notices, such as a moved focus,
    // would overwrite the fields with the list's values.
    if (!nm || !(nm->uNewState & LVIS_SELECTED) || (nm->uOldState & LVIS_SELECTED))
        return;
    MYSQL_ROW row = m_ListeEinkommen.GetRow(nm->iItem);
    if (!row || !m_Einkommen.GetData(row))
        return;
    zeigeEinkommen();
}

// Copies the income fields into m_Einkommen and stores it; whether that changes a row or adds one
// depends on the ID set beforehand.
void CImmobilienSteuerdatenDlg::speichereEinkommen()
{
    const CString jahr = m_editJahr.GetWindowText();
    m_Einkommen.IDAdr = idAdr();
    m_Einkommen.Jahr = feld::zahlAus(jahr);
    const int tabelle = m_comboSteuertabelle.GetCurSel();
    // With no table chosen, "verheiratet" (entry 0) gives 1, the splitting table; any other
    // status, or none, gives 0, the basic table.
    m_Einkommen.SteuerTabelle = tabelle >= 0 ? tabelle : (m_comboFamilienstand.GetCurSel() == 0 ? 1 : 0);
    static const int kSaetze[] = {0, 8, 9};
    const int kirche = m_comboKirchensteuer.GetCurSel();
    m_Einkommen.Kichensteuersatz = kirche >= 0 && kirche <= 2 ? kSaetze[kirche] : 0;
    m_Einkommen.Einkommen = m_editEinkommen.GetMoney();
    m_Einkommen.IndexProzent = m_editIndex.GetMoney();
    // A row without a year is not stored. The record object already holds the other values by
    // then.
    if (jahr.IsEmpty())
        return;
    const bool geschrieben = m_Einkommen.Save() != 0;
    // Another desk's values, read back with the store or after a refusal, are shown, or the
    // next store would write the old ones back as changes.
    if (m_Einkommen.OthersChangedRow())
        zeigeEinkommen();
    if (!geschrieben)
        return;
    // The list is read anew to show the stored values, and the row is found again by its ID
    // because its position may have changed.
    m_ListeEinkommen.LoadData(int(idAdr()));
    m_ListeEinkommen.SelectRowByID(m_Einkommen.ID);
}

void CImmobilienSteuerdatenDlg::OnEinkommenGeaendert()
{
    if (m_bBereit)
        speichereEinkommen();
}

// The later of this year and the year after the last stored one: in 2024, a last row of 2026 gives
// 2027 and one of 2020 gives 2024.
int CImmobilienSteuerdatenDlg::naechstesJahr()
{
    return std::max(aktuellesJahr(), m_Einkommen.GetMaxJahr(idAdr()) + 1);
}

// Suggests a year only in an empty field, so a year already there is kept.
void CImmobilienSteuerdatenDlg::OnSetfocusJahr()
{
    if (m_editJahr.GetWindowText().IsEmpty())
        m_editJahr.SetText(feld::zahlText(naechstesJahr()));
}

void CImmobilienSteuerdatenDlg::OnHinzufuegen()
{
    // The year must be in its field before the store, which reads it from there. ID 0 makes the
    // store add a row instead of overwriting the selected one; the new row takes over the other
    // values now in the fields.
    m_editJahr.SetText(feld::zahlText(naechstesJahr()));
    m_Einkommen.ID = 0;
    speichereEinkommen();
    m_editJahr.SetFocus();
}

void CImmobilienSteuerdatenDlg::OnLoeschen()
{
    if (m_ListeEinkommen.DeleteSelected(true) == 0)
        return;
    m_ListeEinkommen.LoadData(int(idAdr()));
    m_ListeEinkommen.UnselectAll();
    // m_Einkommen may still carry the ID of a deleted row, and the next store must not go to that
    // one.
    m_Einkommen.ID = 0;
    freigeben();
}

void CImmobilienSteuerdatenDlg::OnSpinEinkommen(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 1;
    const int richtung = schritt(m_spinEinkommen);
    if (richtung == 0)
        return;
    // Steps of 5000: 30000 goes to 35000 or 25000. Downwards from 0 the count starts at 250000, so
    // the first click shows 245000.
    double betrag = m_editEinkommen.GetMoney();
    if (richtung > 0)
        betrag += 5000;
    else
    {
        if (betrag <= 0)
            betrag = 250000;
        betrag -= 5000;
    }
    m_editEinkommen.SetMoney(betrag, 2, true);
    // Stored here directly, since a click on the arrows need not take the focus from the income
    // field.
    speichereEinkommen();
}

void CImmobilienSteuerdatenDlg::OnSpinKinder(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 1;
    const int richtung = schritt(m_spinKinder);
    if (richtung == 0)
        return;
    // Steps of a half, stopped at zero: 1.5 goes up to 2.0, and 0 stays 0 on the down arrow.
    // Unlike the income, the number is only shown here and stored by speichereSteuerdaten.
    const double kinder = std::max(0.0, m_editKinder.GetMoney() + 0.5 * richtung);
    m_editKinder.SetMoney(kinder, 1, true);
}

void CImmobilienSteuerdatenDlg::OnKillfocusProgression()
{
    freigeben();
}

// Leaving the birth date stores the whole tax record too, not only the date.
void CImmobilienSteuerdatenDlg::OnKillfocusGeburtsdatum()
{
    if (m_bBereit)
        speichereSteuerdaten();
}

// Returns false as soon as one write fails. The person comes first and only if the birth date
// differs; if that write fails, the tax record is not written.
bool CImmobilienSteuerdatenDlg::speichereSteuerdaten()
{
    m_Steuerdaten.IDAdr = idAdr();
    m_Steuerdaten.Familienstand = m_comboFamilienstand.GetCurSel();
    m_Steuerdaten.Gueterstand = m_comboGueterstand.GetCurSel();
    m_Steuerdaten.Kinder = m_editKinder.GetMoney();
    m_Steuerdaten.EigenheimzulageFaehig = IsDlgButtonChecked(IDC_STD_EIGENHEIMZULAGE) ? 1 : 0;
    m_Steuerdaten.EinkommenAusVuV = IsDlgButtonChecked(IDC_STD_VUV) ? 1 : 0;
    m_Steuerdaten.Steuerprogression = m_editProgression.GetMoney();
    if (m_Person.ID)
    {
        const CDatum geburt(m_editGeburtsdatum.GetWindowText());
        if (geburt != m_Person.Geburtsdatum)
        {
            m_Person.Geburtsdatum = geburt;
            if (!m_Person.UpdateChanged())
                return false;
        }
    }
    return m_Steuerdaten.SaveChanged() != 0;
}

void CImmobilienSteuerdatenDlg::OnOK()
{
    if (!EnterOnOkButton(*this))
        return;
    // A failed write keeps the dialog open so the entries are not lost with it.
    if (!speichereSteuerdaten())
        return;
    // The accepted rows leave the undo lists. These are the same four record objects that OnCancel
    // undoes, so a further record written here belongs in both places.
    m_Einkommen.ClearUndoList();
    m_ListeEinkommen.m_Einkommen.ClearUndoList();
    m_Steuerdaten.ClearUndoList();
    m_Person.ClearUndoList();
    EndDialog(IDOK);
}

// Needed even if OK was never pressed, because incomes and the birth date are written while the
// dialog is open.
void CImmobilienSteuerdatenDlg::OnCancel()
{
    // Every row this dialog wrote, in the reverse order of the writes across the four tables.
    CTabelle::UndoChanges({&m_Einkommen, &m_ListeEinkommen.m_Einkommen, &m_Steuerdaten, &m_Person});
    EndDialog(IDCANCEL);
}

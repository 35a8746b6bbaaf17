/*
 * Edits the construction-period interest on a copy of the property record and hands the copy back
 * on OK. anzeigen fills the controls from the record, freigeben opens those that fit the chosen
 * kind, and speichern takes the whole form back into the record and stores it. The caption of the
 * OK button doubles as the sign that something is still to be stored. Stores made while the dialog
 * is open stay revocable until OK clears the undo list.
 */
#include "immoass/financingdialogs/ImmobilieBauzeitzinsenEditDlg.h"

#include "core/Escape.h"
#include "immoass/financingdialogs/BauzeitzinsenRes.h"
#include "immoass/lists/ImmobilienSelectDlg.h"
#include "immoass/financingdialogs/NextField.h"

#include <string>

// The two ranges rely on consecutive control ids: the buttons from IDC_BZ_KEINE to IDC_BZ_MABV and
// the seven shares. An unrelated id placed between them would reach the same handler.
BEGIN_MESSAGE_MAP(CImmobilieBauzeitzinsenEditDlg, CDialog)
ON_CONTROL_RANGE(BN_CLICKED, IDC_BZ_KEINE, IDC_BZ_MABV, OnArt)
ON_BN_CLICKED(IDC_BZ_FINANZIEREN, OnUmbenennen)
ON_BN_CLICKED(IDC_BZ_AB_KAUF, OnUmbenennen)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_BZ_ANTEIL1, IDC_BZ_ANTEIL7, OnAnteilVerlassen)
ON_BN_CLICKED(IDC_BZ_AUSWAHL, OnAuswahl)
END_MESSAGE_MAP()

namespace
{
// The percentages of the amount by year and their labels.
const int kJahrProzent[3] = {IDC_BZ_PROZENT1, IDC_BZ_PROZENT2, IDC_BZ_PROZENT3};

// Turns unreadable or invalid input into an empty date, so no half-typed date gets into the
// record.
CDatum datumOderLeer(const std::string& text)
{
    const CDatum datum = financing::datumFrom(text);
    return datum.IsValid() ? datum : CDatum();
}
} // namespace

CImmobilieBauzeitzinsenEditDlg::CImmobilieBauzeitzinsenEditDlg(CWnd* parent) : CDialog(IDD_BAUZEITZINSEN, parent)
{
    // Indexing the map creates the edit control. Every amount field must be listed here, as betrag
    // looks it up with at(), which throws for an unknown id. The controls can be bound for good
    // because a std::map does not move its elements.
    for (int id : {IDC_BZ_ZINSSATZ, IDC_BZ_BRUTTO, IDC_BZ_BETRAG, IDC_BZ_PROZENT1, IDC_BZ_PROZENT2, IDC_BZ_PROZENT3,
                   IDC_BZ_SUMME})
        m_Betraege[id];
    for (int n = 0; n < 7; ++n)
    {
        m_Daten.Add(IDC_BZ_FAELLIG1 + n, CVal::T_DATUM);
        m_Betraege[IDC_BZ_ANTEIL1 + n];
    }
}

void CImmobilieBauzeitzinsenEditDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    m_Daten.Bind(dx);
    for (auto& [id, edit] : m_Betraege)
        DDX_Control(dx, id, edit);
    // m_nArt is the position within the radio group, so 0 stands for IDC_BZ_KEINE. The checks in
    // freigeben and the stored kind depend on the order of the buttons.
    DDX_Radio(dx, IDC_BZ_KEINE, m_nArt);
    DDX_Check(dx, IDC_BZ_FINANZIEREN, m_nFinanzieren);
    DDX_Check(dx, IDC_BZ_AB_KAUF, m_nAbKauf);
}

BOOL CImmobilieBauzeitzinsenEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    anzeigen();
    return TRUE;
}

void CImmobilieBauzeitzinsenEditDlg::anzeigen()
{
    CImmobilie& i = m_Immobilie;
    i.SetWerbungskosten();
    i.SetMieteinnahmen();
    i.SetDarlehen();

    // The period begins with the purchase and ends at completion for 1 and at moving in for 2.
    // With any other value it ends on the purchase date itself.
    CDatum ende = i.Kauf;
    if (i.ZinsUndTilgung == 1)
        ende = i.Fertigstellung;
    else if (i.ZinsUndTilgung == 2)
        ende = i.Bezug;
    SetWindowText(Format("Bauzeitzinsen im Zeitraum vom %s bis %s", financing::datumText(i.Kauf).c_str(),
                         financing::datumText(ende).c_str())
                      .c_str());

    m_nArt = i.BauzeitzinsenArt;
    m_nFinanzieren = i.BauzeitzinsenFinanzieren ? 1 : 0;
    m_nAbKauf = i.BzFaelligkeitAbKauf ? 1 : 0;
    betrag(IDC_BZ_ZINSSATZ, i.BauzeitzinsenProzent);
    betrag(IDC_BZ_BETRAG, i.BauzeitzinsenBetrag);
    betrag(IDC_BZ_PROZENT1, i.BauzeitzinsenProzent1);
    betrag(IDC_BZ_PROZENT2, i.BauzeitzinsenProzent2);
    betrag(IDC_BZ_PROZENT3, i.BauzeitzinsenProzent3);
    const CDatum faellig[7] = {i.BzFaelligkeit1, i.BzFaelligkeit2, i.BzFaelligkeit3, i.BzFaelligkeit4,
                               i.BzFaelligkeit5, i.BzFaelligkeit6, i.BzFaelligkeit7};
    const CMoney anteil[7] = {i.BzAnteil1, i.BzAnteil2, i.BzAnteil3, i.BzAnteil4, i.BzAnteil5, i.BzAnteil6, i.BzAnteil7};
    for (int n = 0; n < 7; ++n)
    {
        m_Daten.Text(IDC_BZ_FAELLIG1 + n, financing::datumText(faellig[n]));
        betrag(IDC_BZ_ANTEIL1 + n, anteil[n]);
    }
    betrag(IDC_BZ_BRUTTO, i.sumBrutto());

    const int jahr = i.Kauf.year;
    SetDlgItemText(IDC_BZ_JAHR1, Format("Davon sind fällig im Jahr %d", jahr).c_str());
    const char* const texte[2] = {"Weiterhin sind fällig im Jahr %d", "Außerdem sind fällig im Jahr %d"};
    const int zeichen[2] = {IDC_BZ_PROZENT2_ZEICHEN, IDC_BZ_PROZENT3_ZEICHEN};
    // The first year line always stays; the other two appear only if the period reaches their
    // year. A purchase in 2023 with an end in 2024 shows 2024 and hides 2025. The label ids lie
    // two apart, hence 2 * k. A hidden percentage keeps its text and is still stored.
    for (int k = 1; k <= 2; ++k)
    {
        const bool zeigen = ende.year >= jahr + k;
        SetDlgItemText(IDC_BZ_JAHR1 + 2 * k, zeigen ? Format(texte[k - 1], jahr + k).c_str() : "");
        GetDlgItem(kJahrProzent[k])->ShowWindow(zeigen ? SW_SHOW : SW_HIDE);
        GetDlgItem(zeichen[k - 1])->ShowWindow(zeigen ? SW_SHOW : SW_HIDE);
    }
    freigeben();
    // Must come before summeAnzeigen, which stores and thereby reads the controls back. Without
    // it, the untouched radio and check buttons would overwrite the kind and both options in the
    // record.
    UpdateData(FALSE);
    summeAnzeigen();
}

// Opens the fields by kind: the rate for 1, 2 and 4, the amount with its yearly percentages for 3,
// the due dates and shares for 4, and financing for all but 0. Locked fields keep their contents,
// and speichern stores them too.
void CImmobilieBauzeitzinsenEditDlg::freigeben()
{
    const int art = m_nArt;
    GetDlgItem(IDC_BZ_ZINSSATZ)->EnableWindow(art == 1 || art == 2 || art == 4);
    GetDlgItem(IDC_BZ_FINANZIEREN)->EnableWindow(art != 0);
    for (int id : {IDC_BZ_BETRAG, IDC_BZ_PROZENT1, IDC_BZ_PROZENT2, IDC_BZ_PROZENT3})
        GetDlgItem(id)->EnableWindow(art == 3);
    for (int n = 0; n < 7; ++n)
    {
        GetDlgItem(IDC_BZ_FAELLIG1 + n)->EnableWindow(art == 4);
        GetDlgItem(IDC_BZ_ANTEIL1 + n)->EnableWindow(art == 4);
    }
    GetDlgItem(IDC_BZ_AB_KAUF)->EnableWindow(art == 4);
}

void CImmobilieBauzeitzinsenEditDlg::speichern()
{
    UpdateData(TRUE);
    CImmobilie& i = m_Immobilie;
    i.BauzeitzinsenArt = m_nArt;
    i.BauzeitzinsenFinanzieren = m_nFinanzieren;
    i.BauzeitzinsenProzent = betrag(IDC_BZ_ZINSSATZ);
    i.BauzeitzinsenBetrag = betrag(IDC_BZ_BETRAG);
    i.BauzeitzinsenProzent1 = betrag(IDC_BZ_PROZENT1);
    i.BauzeitzinsenProzent2 = betrag(IDC_BZ_PROZENT2);
    i.BauzeitzinsenProzent3 = betrag(IDC_BZ_PROZENT3);
    // Pointers let one loop write seven separate members. Their order must match the arrays in
    // anzeigen, or dates and shares would change places between showing and storing.
    CDatum* const faellig[7] = {&i.BzFaelligkeit1, &i.BzFaelligkeit2, &i.BzFaelligkeit3, &i.BzFaelligkeit4,
                                &i.BzFaelligkeit5, &i.BzFaelligkeit6, &i.BzFaelligkeit7};
    for (int n = 0; n < 7; ++n)
        *faellig[n] = datumOderLeer(m_Daten.Text(IDC_BZ_FAELLIG1 + n));
    CMoney* const anteil[7] = {&i.BzAnteil1, &i.BzAnteil2, &i.BzAnteil3, &i.BzAnteil4,
                               &i.BzAnteil5, &i.BzAnteil6, &i.BzAnteil7};
    for (int n = 0; n < 7; ++n)
        *anteil[n] = betrag(IDC_BZ_ANTEIL1 + n);
    i.BzFaelligkeitAbKauf = m_nAbKauf;
    i.UpdateChanged();
}

CMoney CImmobilieBauzeitzinsenEditDlg::betrag(int id)
{
    return financing::moneyFrom(m_Betraege.at(id).GetWindowText().str());
}

void CImmobilieBauzeitzinsenEditDlg::betrag(int id, CMoney wert)
{
    m_Betraege.at(id).SetText(CString(wert.Str()));
}

// Stores first, because the sum is taken from the record and not from the edit texts. Shares of 30
// and 70 with the other five at 0 give 100. As anzeigen ends here, opening the dialog also runs a
// store.
void CImmobilieBauzeitzinsenEditDlg::summeAnzeigen()
{
    speichern();
    const CImmobilie& i = m_Immobilie;
    CMoney summe = i.BzAnteil1.value + i.BzAnteil2.value + i.BzAnteil3.value + i.BzAnteil4.value + i.BzAnteil5.value +
                   i.BzAnteil6.value + i.BzAnteil7.value;
    m_Betraege.at(IDC_BZ_SUMME).SetText(CString(summe.Short()));
}

void CImmobilieBauzeitzinsenEditDlg::umbenennen()
{
    kvdata::SetSpeichernAbbrechen(GetDlgItem(IDOK));
    GetDlgItem(IDCANCEL)->EnableWindow(TRUE);
}

// freigeben looks at m_nArt, so the clicked button has to be read into it first.
void CImmobilieBauzeitzinsenEditDlg::OnArt(UINT)
{
    UpdateData(TRUE);
    freigeben();
    umbenennen();
}

void CImmobilieBauzeitzinsenEditDlg::OnUmbenennen()
{
    umbenennen();
}

void CImmobilieBauzeitzinsenEditDlg::OnAnteilVerlassen(UINT)
{
    summeAnzeigen();
}

void CImmobilieBauzeitzinsenEditDlg::OnAuswahl()
{
    // The form goes into the record before the selection opens, so the objects chosen there are
    // assigned the values now on screen.
    speichern();
    CImmobilienSelectDlg dlg(nullptr);
    dlg.m_strTitel = "Folgenden Objekten die vorgegebenen Bauzeitzinsen zuweisen";
    if (dlg.DoModal() == IDOK)
        m_Immobilie.BauzeitzinsenAnAuswahl();
}

void CImmobilieBauzeitzinsenEditDlg::OnOK()
{
    // A false answer leaves the dialog open with nothing stored.
    if (!EnterOnOkButton(*this))
        return;
    // The caption decides: with any other text the button merely closes. It has to match what
    // umbenennen puts on the button, including the ampersand.
    if (GetDlgItem(IDOK)->GetWindowText() == "S&peichern")
        speichern();
    // From here on the stores are final, since nothing is left that could be taken back.
    m_Immobilie.ClearUndoList();
    EndDialog(IDOK);
}

// Takes the stores back before closing, including those made when a share was left or the
// selection was opened.
void CImmobilieBauzeitzinsenEditDlg::OnCancel()
{
    m_Immobilie.UndoChanges(false);
    EndDialog(IDCANCEL);
}

// The assignments take the address of a record. After any result but IDOK the caller's record is
// not touched, and the result is passed on so the caller can tell the cases apart.
INT_PTR RunBauzeitzinsenDlg(CWnd* parent, CImmobilie& immobilie)
{
    CImmobilieBauzeitzinsenEditDlg dlg(parent);
    dlg.m_Immobilie = &immobilie;
    const INT_PTR ende = dlg.DoModal();
    if (ende == IDOK)
        immobilie = &dlg.m_Immobilie;
    return ende;
}

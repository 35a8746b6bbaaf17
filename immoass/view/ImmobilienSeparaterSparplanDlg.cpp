/*
 * Shows the three savings plan values of m_Immobilie, which the caller fills beforehand, and
 * leaves the record alone while the user types. OnOK copies the fields into the record and stores
 * it, OnCancel undoes the record's changes.
 */
#include "immoass/view/ImmobilienSeparaterSparplanDlg.h"

#include "immoass/view/ImmoZusatzRes.h"
#include "immoass/financingdialogs/NextField.h"

CImmobilienSeparaterSparplanDlg::CImmobilienSeparaterSparplanDlg(CWnd* parent)
    : CDialog(IDD_IMMOBILIEN_SEPARATER_SPARPLAN, parent)
{
}

void CImmobilienSeparaterSparplanDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SSP_EINMALIG, m_editEinmalig);
    DDX_Control(dx, IDC_SSP_MONATLICH, m_editMonatlich);
    DDX_Control(dx, IDC_SSP_ZINSSATZ, m_editZinssatz);
}

BOOL CImmobilienSeparaterSparplanDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CMoney& einmalig = m_Immobilie.SSP_EinmaligeEinzahlung;
    const CMoney& monatlich = m_Immobilie.SSP_MonatlicheEinzahlung;
    const CMoney& zinssatz = m_Immobilie.SSP_Zinssatz;
    m_editEinmalig.SetMoney(einmalig.value, einmalig.decimals, false);
    m_editMonatlich.SetMoney(monatlich.value, monatlich.decimals, false);
    m_editZinssatz.SetMoney(zinssatz.value, zinssatz.decimals, false);
    m_editEinmalig.SetFocus();
    // FALSE because the focus was set here; TRUE would let the dialog put it on its default
    // control.
    return FALSE;
}

void CImmobilienSeparaterSparplanDlg::OnOK()
{
    if (!EnterOnOkButton(*this))
        return;
    // The caption of the OK button is the switch: with any other text the dialog closes without
    // storing. Renaming the button, even moving its ampersand, needs the same change here.
    if (GetDlgItem(IDOK)->GetWindowText() == "S&peichern")
    {
        m_Immobilie.SSP_Zinssatz = m_editZinssatz.GetMoney();
        m_Immobilie.SSP_EinmaligeEinzahlung = m_editEinmalig.GetMoney();
        m_Immobilie.SSP_MonatlicheEinzahlung = m_editMonatlich.GetMoney();
        m_Immobilie.SaveChanged();
        // Once stored, the changes are dropped from the undo list, so a later undo on this record
        // does not take them back.
        m_Immobilie.ClearUndoList();
    }
    EndDialog(IDOK);
}

void CImmobilienSeparaterSparplanDlg::OnCancel()
{
    m_Immobilie.UndoChanges(false);
    EndDialog(IDCANCEL);
}

/*
 * Runs the edit dialog for a manufacturer record that the dialog does not load itself, so the
 * caller fills the Hersteller member beforehand. The four edit fields are bound to columns of that
 * record, whereas the address is only displayed and changes through the search dialog.
 */
#include "trade/HerstellerEditDlg.h"

#include "shell/AdresseSuchen.h"
#include "trade/resource.h"

BEGIN_MESSAGE_MAP(CHerstellerEditDlg, CDialogWithFields)
ON_BN_CLICKED(IDC_HE_ADRESSE_WAEHLEN, OnAdresse)
END_MESSAGE_MAP()

CHerstellerEditDlg::CHerstellerEditDlg(CWnd* parent) : CDialogWithFields(IDD_HERSTELLEREDIT, parent) {}

void CHerstellerEditDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogWithFields::DoDataExchange(dx);
    DDX_Control(dx, IDC_HE_HERSTELLER, m_ctrlHersteller);
    DDX_Control(dx, IDC_HE_KUERZEL, m_ctrlKuerzel);
    DDX_Control(dx, IDC_HE_WAEHRUNG, m_ctrlWaehrung);
    DDX_Control(dx, IDC_HE_FAKTOR, m_ctrlFaktor);
    DDX_Control(dx, IDC_HE_ADRESSE, m_ctrlAdresse);
    DDX_Control(dx, IDC_HE_ADRESSE_WAEHLEN, m_btnAdresse);
}

BOOL CHerstellerEditDlg::OnInitDialog()
{
    // The dialog base's own start is skipped: Cancel is there from the beginning.
    CDialog::OnInitDialog();
    // CDialog::OnInitDialog has already run DoDataExchange, so the controls are attached before
    // they are bound and filled here.
    AddTabelle(&Hersteller);
    m_ctrlHersteller.Assign(&Hersteller, "Hersteller");
    m_ctrlKuerzel.Assign(&Hersteller, "HKurz");
    m_ctrlWaehrung.Assign(&Hersteller, "Waehrung");
    m_ctrlFaktor.Assign(&Hersteller, "Waehrungsfaktor", 1);
    m_ctrlAdresse.Show(Hersteller.IDAdr);
    UpdateElements();
    return TRUE;
}

void CHerstellerEditDlg::OnAdresse()
{
    // Leaving the search without OK keeps the old link and writes nothing.
    CAdresseSuchen suchen;
    if (suchen.DoModal() != IDOK)
        return;
    Hersteller.IDAdr = int(suchen.m_Adresse.ID);
    Hersteller.SaveChanged();
    SetSpeichernAbbrechen();
    m_ctrlAdresse.Show(Hersteller.IDAdr);
}

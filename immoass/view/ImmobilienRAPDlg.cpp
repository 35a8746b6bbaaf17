/*
 * Loads six company-wide fund settings from the global store in the constructor, shows them
 * through the data exchange and writes them back in OnOK. Rates and surcharges travel as text
 * between the store and the fields and become CMoney again only when they are stored. The user's
 * rights are asked twice, once to disable the fields and once more before writing, so neither
 * check relies on the other.
 */
#include "immoass/view/ImmobilienRAPDlg.h"

#include "immoass/view/ImmoZusatzRes.h"
#include "family/kvdata/windows/KvApp.h"

namespace
{
// The constructor reads and OnOK writes under these same keys. A changed spelling would leave the
// values stored so far behind under the old key.
const char* const kFondsBezeichnung = "IMMOASS RAP Fonds Liquiditaetsglaettung Bezeichnung";
const char* const kFondsZinssatz = "IMMOASS RAP Fonds Liquiditaetsglaettung Zinssatz";
const char* const kFondsAufschlag = "IMMOASS RAP Fonds Liquiditaetsglaettung Ausgabeaufschlag";
const char* const kRenteZinssatz = "IMMOASS RAP Fonds Rente Zinssatz";
const char* const kRenteAufschlag = "IMMOASS RAP Fonds Rente Ausgabeaufschlag";
const char* const kRenteJahre = "IMMOASS RAP Fonds Rente Jahre";
} // namespace

// The members are filled before any window exists, so the first data exchange, run by
// CDialog::OnInitDialog, carries them into the fields.
CImmobilienRAPDlg::CImmobilienRAPDlg(CWnd* parent) : CDialog(IDD_IMMOBILIEN_RAP, parent)
{
    m_strFondsBezeichnung = m_Global.GetText(kFondsBezeichnung, "").c_str();
    m_strFondsZinssatz = CString(m_Global.GetBetrag(kFondsZinssatz, 0.0).Text());
    m_strFondsAufschlag = CString(m_Global.GetBetrag(kFondsAufschlag, 0.0).Text());
    m_strRenteZinssatz = CString(m_Global.GetBetrag(kRenteZinssatz, 0.0).Text());
    m_strRenteAufschlag = CString(m_Global.GetBetrag(kRenteAufschlag, 0.0).Text());
    m_nRenteJahre = m_Global.GetZahl(kRenteJahre, 0);
}

void CImmobilienRAPDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_RAP_FONDS_BEZEICHNUNG, m_editFondsBezeichnung);
    DDX_Control(dx, IDC_RAP_FONDS_ZINSSATZ, m_editFondsZinssatz);
    DDX_Control(dx, IDC_RAP_FONDS_AUFSCHLAG, m_editFondsAufschlag);
    DDX_Control(dx, IDC_RAP_RENTE_ZINSSATZ, m_editRenteZinssatz);
    DDX_Control(dx, IDC_RAP_RENTE_AUFSCHLAG, m_editRenteAufschlag);
    DDX_Control(dx, IDC_RAP_RENTE_JAHRE, m_editRenteJahre);
    DDX_Control(dx, IDC_RAP_RENTE_JAHRE_SPIN, m_spinRenteJahre);
    DDX_Text(dx, IDC_RAP_FONDS_BEZEICHNUNG, m_strFondsBezeichnung);
    DDX_Text(dx, IDC_RAP_FONDS_ZINSSATZ, m_strFondsZinssatz);
    DDX_Text(dx, IDC_RAP_FONDS_AUFSCHLAG, m_strFondsAufschlag);
    DDX_Text(dx, IDC_RAP_RENTE_ZINSSATZ, m_strRenteZinssatz);
    DDX_Text(dx, IDC_RAP_RENTE_AUFSCHLAG, m_strRenteAufschlag);
    // A duration typed beyond the arrows' range is taken as typed; text that is no number is 0.
    if (dx->m_bSaveAndValidate)
        m_nRenteJahre = int(GetDlgItemInt(IDC_RAP_RENTE_JAHRE));
    else
        SetDlgItemInt(IDC_RAP_RENTE_JAHRE, UINT(m_nRenteJahre));
}

BOOL CImmobilienRAPDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_spinRenteJahre.SetRange(0, 50);
    m_spinRenteJahre.SetPos(m_nRenteJahre);
    // The arrows are a control of their own, so they are in the list beside the field of the
    // years.
    if (!CKvApp::CurrentUserHasMaxRights())
        for (int id : {IDC_RAP_FONDS_BEZEICHNUNG, IDC_RAP_FONDS_ZINSSATZ, IDC_RAP_FONDS_AUFSCHLAG,
                       IDC_RAP_RENTE_ZINSSATZ, IDC_RAP_RENTE_AUFSCHLAG, IDC_RAP_RENTE_JAHRE, IDC_RAP_RENTE_JAHRE_SPIN})
            GetDlgItem(id)->EnableWindow(FALSE);
    return TRUE;
}

void CImmobilienRAPDlg::OnOK()
{
    // Ending with IDCANCEL tells the caller that nothing was stored. The fields are not read
    // either, so the members keep the loaded values.
    if (!CKvApp::CurrentUserHasMaxRights())
    {
        EndDialog(IDCANCEL);
        return;
    }
    // Has to come before the writes: until then the members still hold what the constructor
    // loaded, not what the user typed.
    UpdateData(TRUE);
    m_Global.Set(kFondsAufschlag, CMoney(m_strFondsAufschlag));
    m_Global.Set(kFondsBezeichnung, m_strFondsBezeichnung);
    m_Global.Set(kFondsZinssatz, CMoney(m_strFondsZinssatz));
    m_Global.Set(kRenteZinssatz, CMoney(m_strRenteZinssatz));
    m_Global.Set(kRenteAufschlag, CMoney(m_strRenteAufschlag));
    m_Global.Set(kRenteJahre, m_nRenteJahre);
    EndDialog(IDOK);
}

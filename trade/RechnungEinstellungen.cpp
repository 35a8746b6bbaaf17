#include "trade/RechnungEinstellungen.h"

#include "platform/win/WinApp.h"
#include "trade/resource.h"

IMPLEMENT_DYNCREATE(CRechnungEinstellungen, CSettingsPage)

BEGIN_MESSAGE_MAP(CRechnungEinstellungen, CSettingsPage)
ON_BN_CLICKED(IDC_RE_ALTER_DIALOG, OnAlterDialog)
ON_BN_CLICKED(IDC_RE_KASSE, OnKasse)
END_MESSAGE_MAP()

// The invoice key lacks the "s" of its label; kvHandel's numbering reads it so.
const std::array<CRechnungEinstellungen::Nummernkreis, 7> CRechnungEinstellungen::kNummernkreise = {{
    {"FAKTURIERUNG Beginn Auftragsnummern", IDC_RE_AUFTRAG, IDC_RE_SPIN_AUFTRAG},
    {"FAKTURIERUNG Beginn Auswahllieferscheinnummern", IDC_RE_AUSWAHL, IDC_RE_SPIN_AUSWAHL},
    {"FAKTURIERUNG Beginn Bestellungnummern", IDC_RE_BESTELLUNG, IDC_RE_SPIN_BESTELLUNG},
    {"FAKTURIERUNG Beginn Kollektionslieferscheinnummern", IDC_RE_KOLLEKTION, IDC_RE_SPIN_KOLLEKTION},
    {"FAKTURIERUNG Beginn Lieferscheinnummern", IDC_RE_LIEFERSCHEIN, IDC_RE_SPIN_LIEFERSCHEIN},
    {"FAKTURIERUNG Beginn Rechnungnummern", IDC_RE_RECHNUNG, IDC_RE_SPIN_RECHNUNG},
    {"FAKTURIERUNG Beginn Gutschriftnummern", IDC_RE_GUTSCHRIFT, IDC_RE_SPIN_GUTSCHRIFT},
}};

CRechnungEinstellungen::CRechnungEinstellungen() : CSettingsPage(IDD_RECHNUNG_EINSTELLUNGEN)
{
    for (size_t i = 0; i < kNummernkreise.size(); ++i)
        m_Nummern[i] = m_Global.GetZahl(kNummernkreise[i].key, 0);
    CWinApp* app = AfxGetApp();
    m_bAlterDialog = app ? int(app->GetProfileInt("Fakturierung", "Alter Dialog", 0)) : 0;
    m_bKasse = app ? int(app->GetProfileInt("Main", "Brisko", 0) != 0) : 0;
}

BOOL CRechnungEinstellungen::OnInitDialog()
{
    CSettingsPage::OnInitDialog();
    for (CSpinButtonCtrl& spin : m_Spins)
        spin.SetRange32(0, 999999);
    return TRUE;
}

void CRechnungEinstellungen::DoDataExchange(CDataExchange* dx)
{
    CSettingsPage::DoDataExchange(dx);
    for (size_t i = 0; i < kNummernkreise.size(); ++i)
        DDX_Control(dx, kNummernkreise[i].spin, m_Spins[i]);
    DDX_Check(dx, IDC_RE_ALTER_DIALOG, m_bAlterDialog);
    DDX_Check(dx, IDC_RE_KASSE, m_bKasse);
    // Read leniently: a number above the spin's range is stored as typed.
    for (size_t i = 0; i < kNummernkreise.size(); ++i)
    {
        if (dx->m_bSaveAndValidate)
            m_Nummern[i] = int(GetDlgItemInt(kNummernkreise[i].edit));
        else
            SetDlgItemInt(kNummernkreise[i].edit, UINT(m_Nummern[i]));
    }
}

void CRechnungEinstellungen::SaveOnOK()
{
    for (size_t i = 0; i < kNummernkreise.size(); ++i)
        m_Global.Set(kNummernkreise[i].key, m_Nummern[i]);
}

// The view the module opens follows at the next start; the switch holds even if the sheet is
// then cancelled.
void CRechnungEinstellungen::OnAlterDialog()
{
    UpdateData(TRUE);
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt("Fakturierung", "Alter Dialog", m_bAlterDialog);
}

// The till's menu item follows the profile value the main frame prunes its menu by; like the
// view switch it is written at once.
void CRechnungEinstellungen::OnKasse()
{
    UpdateData(TRUE);
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt("Main", "Brisko", m_bKasse);
}

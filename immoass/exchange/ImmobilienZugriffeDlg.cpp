/*
 * Shows the accesses within a period and keeps list and caption in step with the input. Each
 * change, a date field left or the grouping box clicked, first fetches the fields with UpdateData
 * and then calls Aktualisieren, which reloads the list and puts the row count into the title.
 * OnInitDialog must call m_Liste.Init before the first load.
 */
#include "immoass/exchange/ImmobilienZugriffeDlg.h"

#include "immoass/exchange/ExchangeRes.h"

BEGIN_MESSAGE_MAP(CImmobilienZugriffeDlg, CDialog)
ON_EN_KILLFOCUS(IDC_ZUGRIFFE_VON, OnKillfocusVon)
ON_EN_KILLFOCUS(IDC_ZUGRIFFE_BIS, OnKillfocusBis)
ON_BN_CLICKED(IDC_ZUGRIFFE_ZUSAMMENFASSEN, OnZusammenfassen)
ON_BN_CLICKED(IDC_ZUGRIFFE_AKTUALISIEREN, Aktualisieren)
END_MESSAGE_MAP()

CImmobilienZugriffeDlg::CImmobilienZugriffeDlg(CWnd* parent) : CDialog(IDD_IMMOBILIEN_ZUGRIFFE, parent)
{
    m_datHeute.Today();
}

CImmobilienZugriffeDlg::~CImmobilienZugriffeDlg() = default;

void CImmobilienZugriffeDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ZUGRIFFE_VON, m_editVon);
    DDX_Control(dx, IDC_ZUGRIFFE_BIS, m_editBis);
    DDX_Control(dx, IDC_ZUGRIFFE_LISTE, m_Liste);
    DDX_Text(dx, IDC_ZUGRIFFE_VON, m_strVon);
    DDX_Text(dx, IDC_ZUGRIFFE_BIS, m_strBis);
    DDX_Check(dx, IDC_ZUGRIFFE_ZUSAMMENFASSEN, m_bZusammenfassen);
}

BOOL CImmobilienZugriffeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Liste.Init();
    Aktualisieren();
    return TRUE;
}

void CImmobilienZugriffeDlg::Aktualisieren()
{
    const int anzahl = m_Liste.LoadData(&m_datVon, &m_datBis, m_bZusammenfassen != 0);
    // An unset end date is replaced by today in the caption only; LoadData still receives the
    // unset date.
    const CString bis = CString((m_datBis.Long() > 0 ? m_datBis : m_datHeute).StandardText());
    m_strCaption.Format("Anzahl der Zugriffe im Zeitraum %s bis %s: %d", m_datVon.StandardText().c_str(),
                        bis.GetString(), anzahl);
    SetWindowText(m_strCaption);
}

void CImmobilienZugriffeDlg::OnKillfocusVon()
{
    UpdateData(TRUE);
    // The typed text becomes a date here; Aktualisieren reads only the date members, not the
    // strings.
    m_datVon = m_strVon;
    Aktualisieren();
}

void CImmobilienZugriffeDlg::OnKillfocusBis()
{
    UpdateData(TRUE);
    m_datBis = m_strBis;
    Aktualisieren();
}

void CImmobilienZugriffeDlg::OnZusammenfassen()
{
    UpdateData(TRUE);
    Aktualisieren();
}

void CImmobilienZugriffeDlg::OnOK()
{
    // Compares the focus window with the button, since Enter arrives here from the other fields
    // too.
    CWnd* schliessen = GetDlgItem(IDOK);
    if (schliessen && CWnd::GetFocus() == schliessen)
    {
        CDialog::OnOK();
        return;
    }
    NextDlgCtrl();
}

/*
 * Runs a modeless pane that lists the sales partners assigned to one unit. LoadEinheit shows the
 * window, reads the unit into m_Einheit, puts its name in the title and calls Reload, which builds
 * the list's query from the ID held in that record. Reload on its own therefore shows the same
 * unit again with fresh rows. Closing only hides the window; the destructor destroys it.
 */
#include "propadmin/IMListVertriebeDlg.h"

#include "family/kvimmoass/records/Adresse.h"
#include "propadmin/IMVertriebRes.h"

#include <initializer_list>

BEGIN_MESSAGE_MAP(CIMListVertriebeDlg, CBkDialog)
ON_BN_CLICKED(IDC_IMLV_SCHLIESSEN, OnSchliessen)
END_MESSAGE_MAP()

namespace
{
constexpr COLORREF kHintergrund = RGB(250, 192, 124);
}

CIMListVertriebeDlg::CIMListVertriebeDlg(CWnd* parent) : CBkDialog(IDD_IMLISTVERTRIEBEDLG, parent)
{
    m_bSavePosition = 1;
    Create(IDD_IMLISTVERTRIEBEDLG, parent);
}

CIMListVertriebeDlg::~CIMListVertriebeDlg()
{
    // Done in the destructor body because the control members are still alive here; they are
    // destroyed after it.
    DestroyWindow();
}

void CIMListVertriebeDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_IMLV_UEBERSCHRIFT, m_Ueberschrift);
    DDX_Control(dx, IDC_IMLV_TITEL, m_Titel);
    DDX_Control(dx, IDC_IMLV_LISTE, m_Liste);
    DDX_Control(dx, IDC_IMLV_SCHLIESSEN, m_Schliessen);
}

BOOL CIMListVertriebeDlg::OnInitDialog()
{
    SetBackgroundColor(kHintergrund);
    m_nFontSize = 10;
    SetFont("Arial", 10, 400);
    SetEditFont("Arial", 10, 400);
    SetEditBordercolor(RGB(255, 140, 0));
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();

    CDatenbank* db = GetDefaultDatabase();
    for (CTabelle* t : std::initializer_list<CTabelle*>{&m_Einheit, &m_Kondition, &m_Vertrieb})
        t->SetDatabase(db);
    m_Ueberschrift.SetFont("Arial bold", 16, 700);
    m_Ueberschrift.SetTextcolor(RGB(255, 255, 255));
    m_Titel.SetReadOnly(TRUE);
    m_Titel.SetTransparent(true);
    m_Titel.SetBackgroundcolor(kHintergrund);
    m_Titel.SetBordercolor(kHintergrund);
    m_Titel.SetTextcolor(RGB(255, 255, 255));
    m_Titel.SetText("Einheit");

    m_Liste.ListFont.Set("Arial", 10, 400);
    m_Liste.SetShadowSize(7, true);
    m_Liste.SetTabelle(m_Vertrieb);
    m_Liste.AddColumn("Vertrieb", 120, "Suchbegriff");
    m_Liste.AddColumn("Provision", 70, "ProvPrz", 1, 5);
    m_Liste.SetStrechColNo(0);
    return TRUE;
}

void CIMListVertriebeDlg::LoadEinheit(int idIMEinheit)
{
    ShowWindow(SW_SHOW);
    // An ID that is not found leaves a blank record, so neither title nor list keeps the previous
    // unit's data.
    if (!m_Einheit.Seek(idIMEinheit))
        m_Einheit.Blank();
    m_Titel.SetText(m_Einheit.GetBezeichnung());
    Reload();
}

void CIMListVertriebeDlg::Reload()
{
    m_Liste.SetQuery(m_Kondition.VertriebeNachEinheit(int(m_Einheit.ID)));
    m_Liste.LoadData();
}

void CIMListVertriebeDlg::OnSchliessen()
{
    ShowWindow(SW_HIDE);
}

void CIMListVertriebeDlg::OnOK()
{
    // Return closes the pane only from the Schliessen link and does nothing elsewhere; the base
    // handler is deliberately not called.
    if (GetFocus() == &m_Schliessen)
        OnSchliessen();
}

void CIMListVertriebeDlg::OnCancel()
{
    OnSchliessen();
}

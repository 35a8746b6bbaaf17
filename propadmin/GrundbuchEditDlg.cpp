#include "propadmin/GrundbuchEditDlg.h"

#include "controls/XControlSupport.h"
#include "core/Escape.h"
#include "propadmin/GrundbuchEditRes.h"
#include "propadmin/IMListDlg.h"

#include <initializer_list>
#include <utility>

BEGIN_MESSAGE_MAP(CGrundbuchEditDlg, CBkDialog)
ON_BN_CLICKED(IDC_GB_SONDERNUTZUNG, OnSondernutzungsrecht)
ON_BN_CLICKED(IDC_GB_SCHLIESSEN, OnSchliessen)
ON_WM_SIZE()
END_MESSAGE_MAP()

CGrundbuchEditDlg::CGrundbuchEditDlg(CWnd* parent) : CBkDialog(IDD_GRUNDBUCHEDITDLG, parent)
{
    m_bSavePosition = 1;
    Create(IDD_GRUNDBUCHEDITDLG, parent);
}

CGrundbuchEditDlg::~CGrundbuchEditDlg()
{
    DestroyWindow();
}

void CGrundbuchEditDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    const std::pair<int, CXEdit*> edits[] = {{IDC_GB_VON, &m_Von},
                                             {IDC_GB_BLATT, &m_Blatt},
                                             {IDC_GB_FLUR, &m_Flur},
                                             {IDC_GB_FLURSTUECK, &m_Flurstueck},
                                             {IDC_GB_NUTZFLAECHE, &m_Nutzflaeche},
                                             {IDC_GB_MITEIGENTUM, &m_Miteigentum},
                                             {IDC_GB_TEXT, &m_Text}};
    for (const auto& [id, edit] : edits)
        DDX_Control(dx, id, *edit);
    DDX_Control(dx, IDC_GB_SONDERNUTZUNG, m_Sondernutzungsrecht);
    DDX_Control(dx, IDC_GB_SCHLIESSEN, m_Schliessen);
    DDX_Control(dx, IDC_GB_TITEL, m_Titel);
    DDX_Control(dx, IDC_GB_EINHEIT, m_Bezeichnung);
}

BOOL CGrundbuchEditDlg::OnInitDialog()
{
    SetBackgroundColor(RGB(254, 252, 240));
    SetFont("Courier", 10, 400);
    SetEditBordercolor(RGB(120, 120, 120));
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();

    m_Titel.SetFont("Courier", 16, 700);
    m_Titel.SetTextcolor(RGB(110, 110, 110));
    m_Bezeichnung.SetFont("Arial", 10, 700);
    m_Schliessen.SetFont("Arial", 12, 400);
    m_Nutzflaeche.SetType(CVal::T_MONEY);

    CDatenbank* db = GetDefaultDatabase();
    for (CTabelle* t : std::initializer_list<CTabelle*>{&m_Grundbuch, &m_Einheit, &m_Garage})
        t->SetDatabase(db);
    m_Sondernutzungsrecht.ShowWindow(SW_HIDE);
    return TRUE;
}

void CGrundbuchEditDlg::Load(int idEinheit, int idGarage)
{
    // The garage pane loads this pane from its own store, which the user's click there starts
    // before this pane hears that its field was left: what was typed here is stored first,
    // into the entry it was typed for.
    bool getippt = false;
    for (const CXEdit* e : {&m_Von, &m_Blatt, &m_Flur, &m_Flurstueck, &m_Nutzflaeche, &m_Miteigentum, &m_Text})
        getippt = getippt || e->IsModified();
    if (GetWx())
        kvx::RunWaitingKillFocus(wxGetTopLevelParent(GetWx()), nullptr);
    if (getippt)
        Save();
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
    // A unit, garage or row that cannot be read leaves its record empty.
    if (idEinheit)
    {
        m_Sondernutzungsrecht.ShowWindow(SW_HIDE);
        if (!m_Grundbuch.SeekEinheit(idEinheit))
            m_Grundbuch.Blank();
        m_Garage.Blank();
        if (!m_Einheit.Seek(idEinheit))
            m_Einheit.Blank();
        m_Bezeichnung.SetText(m_Einheit.GetBezeichnung().c_str());
    }
    else
    {
        m_Sondernutzungsrecht.ShowWindow(SW_SHOW);
        if (!m_Grundbuch.SeekGarage(idGarage))
            m_Grundbuch.Blank();
        if (!m_Garage.Seek(idGarage))
            m_Garage.Blank();
        if (!m_Einheit.Seek(m_Garage.IDIMEinheit))
            m_Einheit.Blank();
        const std::string text = m_Garage.Beschreibung.empty()
                                     ? std::string()
                                     : m_Garage.Beschreibung + ", " + m_Einheit.GetBezeichnung();
        m_Bezeichnung.SetText(text.c_str());
    }
    ShowData();
}

void CGrundbuchEditDlg::ShowData()
{
    m_Sondernutzungsrecht.SetCheck(m_Grundbuch.Sondernutzungsrecht ? 1 : 0);
    m_Von.SetText(m_Grundbuch.GrundbuchVon);
    m_Blatt.SetText(m_Grundbuch.Blatt);
    m_Flur.SetText(m_Grundbuch.Flur);
    m_Flurstueck.SetText(m_Grundbuch.Flurstueck);
    m_Miteigentum.SetText(m_Grundbuch.Miteigentumsanteil);
    m_Text.SetText(m_Grundbuch.Text);
    m_Nutzflaeche.SetText(m_Grundbuch.Nutzflaeche.Str(-1));
}

void CGrundbuchEditDlg::Save()
{
    // A loaded garage wins over its unit; with neither there is nothing to write.
    if (m_Garage.ID)
    {
        m_Grundbuch.IDIMEinheit = 0;
        m_Grundbuch.IDIMGarage = int(m_Garage.ID);
    }
    else if (m_Einheit.ID)
    {
        m_Grundbuch.IDIMEinheit = int(m_Einheit.ID);
        m_Grundbuch.IDIMGarage = 0;
    }
    else
        return;
    m_Grundbuch.Sondernutzungsrecht = m_Sondernutzungsrecht.GetCheck() ? 1 : 0;
    m_Grundbuch.GrundbuchVon = m_Von.Str();
    m_Grundbuch.Blatt = m_Blatt.Str();
    m_Grundbuch.Flur = m_Flur.Str();
    m_Grundbuch.Flurstueck = m_Flurstueck.Str();
    m_Grundbuch.Miteigentumsanteil = m_Miteigentum.Str();
    m_Grundbuch.Text = m_Text.Str();
    m_Grundbuch.Nutzflaeche = CMoney(m_Nutzflaeche.Str());
    // Only what this desk changed is written, over what it read; after another desk's change
    // the pane shows the entry as it now is (the user was told), so its older values are not
    // stored as changes with the next field.
    const bool gespeichert = m_Grundbuch.SaveChanged() != 0;
    // The pane has no Abbrechen that takes stores back.
    m_Grundbuch.ClearUndoList();
    if (m_Grundbuch.OthersChangedRow())
        ShowData();
    if (!gespeichert)
        return;
    // The garage pane shows the flag of its garage.
    if (m_Garage.ID && m_pListDlg)
        if (CIMGarageEditDlg* garagen = m_pListDlg->GetGarageDlg())
            garagen->ShowSondernutzungsrecht(int(m_Garage.ID));
}

void CGrundbuchEditDlg::OnKillFocusHandler()
{
    Save();
}

void CGrundbuchEditDlg::OnSondernutzungsrecht()
{
    Save();
}

void CGrundbuchEditDlg::OnSchliessen()
{
    // Every change is stored already.
    ShowWindow(SW_HIDE);
}

void CGrundbuchEditDlg::OnSize(UINT, int cx, int cy)
{
    if (m_sizeClient.cx == 0 && m_sizeClient.cy == 0)
    {
        m_sizeClient = CSize(cx, cy);
        return;
    }
    const int dx = cx - m_sizeClient.cx, dy = cy - m_sizeClient.cy;
    for (int id : {IDC_GB_SONDERNUTZUNG, IDC_GB_VON, IDC_GB_BLATT, IDC_GB_FLUR, IDC_GB_FLURSTUECK,
                   IDC_GB_NUTZFLAECHE, IDC_GB_MITEIGENTUM})
        MoveCtrl(id, dx, 0);
    MoveCtrl(IDC_GB_SCHLIESSEN, dx, dy);
    StrechCtrl(IDC_GB_TEXT, dx, dy);
    m_sizeClient = CSize(cx, cy);
}

#include "immoass/view/ImmobilienAngebotDlg.h"

#include "core/InsertFailure.h"
#include "immoass/view/BeratungRes.h"
#include "immoass/financingdialogs/NextField.h"
#include "platform/afxbase/MessageBox.h"

BEGIN_MESSAGE_MAP(CImmobilienAngebotDlg, CDialog)
ON_EN_KILLFOCUS(IDC_ANG_NAME, OnKillfocusName)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_ANG_LISTE, OnItemchangedListe)
ON_NOTIFY(NM_DBLCLK, IDC_ANG_LISTE, OnDblclkListe)
ON_BN_CLICKED(IDC_ANG_UEBERNEHMEN, OnUebernehmen)
ON_BN_CLICKED(IDC_ANG_LOESCHEN, OnLoeschen)
ON_MESSAGE(WM_ANG_AUSWAHL, OnAuswahl)
END_MESSAGE_MAP()

CImmobilienAngebotDlg::CImmobilienAngebotDlg(CWnd* parent) : CDialog(IDD_IMMOBILIEN_ANGEBOT, parent) {}

void CImmobilienAngebotDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ANG_NAME, m_editName);
    DDX_Control(dx, IDC_ANG_LISTE, m_Liste);
    DDX_Control(dx, IDC_ANG_UEBERNEHMEN, m_btnUebernehmen);
    DDX_Control(dx, IDC_ANG_LOESCHEN, m_btnLoeschen);
}

BOOL CImmobilienAngebotDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    LimitToColumn(&m_editName, m_ImmobilienAngebot, "Angebotsbezeichnung");
    m_Liste.Init();
    m_Liste.LoadData(int(m_nIDAdr));
    return TRUE;
}

void CImmobilienAngebotDlg::freigeben()
{
    const UINT markiert = m_Liste.GetSelectedCount();
    m_btnUebernehmen.EnableWindow(markiert == 1);
    m_btnLoeschen.EnableWindow(markiert > 0);
}

void CImmobilienAngebotDlg::OnItemchangedListe(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    freigeben();
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(hdr);
    if (!nm || !(nm->uNewState & LVIS_SELECTED) || (nm->uOldState & LVIS_SELECTED))
        return;
    // The toolkit selects the clicked row before the name edit hears that it is left. That
    // leave still belongs to the offer and name shown before the click: the row is taken over
    // only once the leave has run, else the click would save over the offer just chosen.
    if (nameHatFokus() && !m_bSofort)
    {
        if (const unsigned id = m_Liste.GetRowID(nm->iItem))
            PostMessage(WM_ANG_AUSWAHL, id);
        return;
    }
    zeigen(nm->iItem);
}

bool CImmobilienAngebotDlg::nameHatFokus() const
{
    CWnd* fokus = CWnd::GetFocus();
    return fokus && m_editName.GetWx() && fokus->GetWx() == m_editName.GetWx();
}

void CImmobilienAngebotDlg::zeigen(int item)
{
    MYSQL_ROW row = m_Liste.GetRow(item);
    if (!row || !m_Liste.m_ImmobilienAngebot.GetData(row))
        return;
    m_ImmobilienAngebot = &m_Liste.m_ImmobilienAngebot;
    m_strName = m_ImmobilienAngebot.Angebotsbezeichnung.c_str();
    m_editName.SetText(m_strName);
}

LRESULT CImmobilienAngebotDlg::OnAuswahl(WPARAM id, LPARAM)
{
    // The list may have been reloaded by the save in between: the row is found by its ID.
    for (int i = 0; i < m_Liste.GetCount(); ++i)
        if (m_Liste.GetRowID(i) == unsigned(id))
        {
            m_bSofort = true;
            m_Liste.UnselectAll();
            m_Liste.SelectRow(i);
            m_bSofort = false;
            zeigen(i);
            break;
        }
    freigeben();
    return 0;
}

void CImmobilienAngebotDlg::OnKillfocusName()
{
    m_strName = m_editName.GetWindowText();
    if (m_strName.IsEmpty() || !m_pImmobilie)
        return;
    const unsigned vorher = m_ImmobilienAngebot.ID;
    const bool ersteUeberschreibung = vorher && !m_Neu.count(vorher) && !m_Ueberschrieben.count(vorher);
    if (ersteUeberschreibung && !sichern(vorher))
        return;
    CInsertFailureToldByCaller toldHere;
    if (!m_ImmobilienAngebot.SaveWithCopies(*m_pImmobilie, m_nIDAdr, m_strName.GetString()))
    {
        // The offer is as before: what was kept aside goes back at once.
        if (ersteUeberschreibung &&
            CImmobilienAngebot::RestoreKept(m_ImmobilienAngebot.GetDatabase(), m_Ueberschrieben[vorher].alt,
                                            m_Ueberschrieben[vorher].platzhalter))
            m_Ueberschrieben.erase(vorher);
        AfxMessageBox("Das Angebot konnte nicht gespeichert werden.", MB_OK | MB_ICONERROR);
        return;
    }
    if (vorher == 0)
        m_Neu.insert(m_ImmobilienAngebot.ID);
    m_bSofort = true;
    m_Liste.LoadData(int(m_nIDAdr));
    m_Liste.UnselectAll();
    m_Liste.SelectRowByID(m_ImmobilienAngebot.ID);
    m_bSofort = false;
    freigeben();
}

bool CImmobilienAngebotDlg::sichern(unsigned id)
{
    Sicherung sicherung;
    sicherung.alt.SetDatabase(m_ImmobilienAngebot.GetDatabase());
    if (sicherung.alt.Seek(int(id)) && sicherung.alt.ID == id)
        sicherung.platzhalter = CImmobilienAngebot::KeepCopies(m_ImmobilienAngebot.GetDatabase(), id);
    if (!sicherung.platzhalter)
    {
        AfxMessageBox("Das Angebot konnte nicht gespeichert werden.", MB_OK | MB_ICONERROR);
        return false;
    }
    m_Ueberschrieben.emplace(id, std::move(sicherung));
    return true;
}

void CImmobilienAngebotDlg::sicherungenVerwerfen()
{
    for (const auto& [id, sicherung] : m_Ueberschrieben)
        // A placeholder left over is removed with the offers that have no buyer.
        CImmobilienAngebot::DeleteWithCopies(m_ImmobilienAngebot.GetDatabase(), sicherung.platzhalter);
    m_Ueberschrieben.clear();
}

void CImmobilienAngebotDlg::OnUebernehmen()
{
    // Only a chosen offer can be loaded: an empty one would make a property without name.
    if (m_Liste.GetSelectedCount() != 1 || m_ImmobilienAngebot.ID == 0)
        return;
    sicherungenVerwerfen();
    EndDialog(IDC_ANG_LADEN);
}

void CImmobilienAngebotDlg::OnDblclkListe(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    OnUebernehmen();
}

void CImmobilienAngebotDlg::OnLoeschen()
{
    if (m_Liste.DeleteSelected(true) == 0)
        return;
    m_Liste.LoadData(int(m_nIDAdr));
    // The offer shown may be gone: the next save makes a new one instead of writing copies
    // under a deleted offer.
    m_ImmobilienAngebot.ID = 0;
    freigeben();
}

void CImmobilienAngebotDlg::OnOK()
{
    if (!EnterOnOkButton(*this))
        return;
    sicherungenVerwerfen();
    m_ImmobilienAngebot.ClearUndoList();
    EndDialog(IDOK);
}

void CImmobilienAngebotDlg::OnCancel()
{
    bool entfernt = true;
    for (unsigned id : m_Neu)
        entfernt = CImmobilienAngebot::DeleteWithCopies(m_ImmobilienAngebot.GetDatabase(), id) && entfernt;
    if (!entfernt)
        AfxMessageBox("Das neu gespeicherte Angebot konnte nicht entfernt werden.", MB_OK | MB_ICONERROR);
    bool zurueck = true;
    for (auto it = m_Ueberschrieben.begin(); it != m_Ueberschrieben.end();)
    {
        CImmobilienAngebot angebot;
        angebot.SetDatabase(m_ImmobilienAngebot.GetDatabase());
        // An offer deleted meanwhile stays deleted; its kept copies go with the placeholder.
        const bool besteht = angebot.Seek(int(it->first)) && angebot.ID == it->first;
        if (besteht && !CImmobilienAngebot::RestoreKept(m_ImmobilienAngebot.GetDatabase(), it->second.alt,
                                                        it->second.platzhalter))
        {
            zurueck = false;
            ++it;
            continue;
        }
        if (!besteht)
            CImmobilienAngebot::DeleteWithCopies(m_ImmobilienAngebot.GetDatabase(), it->second.platzhalter);
        it = m_Ueberschrieben.erase(it);
    }
    if (!zurueck)
        AfxMessageBox("Das überschriebene Angebot konnte nicht wiederhergestellt werden.",
                      MB_OK | MB_ICONERROR);
    m_ImmobilienAngebot.ClearUndoList();
    EndDialog(IDCANCEL);
}

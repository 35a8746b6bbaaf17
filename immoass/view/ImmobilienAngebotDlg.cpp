#include "immoass/view/ImmobilienAngebotDlg.h"

#include "core/InsertFailure.h"
#include "immoass/view/BeratungRes.h"
#include "immoass/view/NextField.h"
#include "platform/afx/MessageBox.h"

BEGIN_MESSAGE_MAP(CImmobilienAngebotDlg, CDialog)
ON_EN_KILLFOCUS(IDC_ANG_NAME, OnKillfocusName)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_ANG_LISTE, OnItemchangedListe)
ON_NOTIFY(NM_DBLCLK, IDC_ANG_LISTE, OnDblclkListe)
ON_BN_CLICKED(IDC_ANG_UEBERNEHMEN, OnUebernehmen)
ON_BN_CLICKED(IDC_ANG_LOESCHEN, OnLoeschen)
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
    MYSQL_ROW row = m_Liste.GetRow(nm->iItem);
    if (!row || !m_Liste.m_ImmobilienAngebot.GetData(row))
        return;
    m_ImmobilienAngebot = &m_Liste.m_ImmobilienAngebot;
    m_strName = m_ImmobilienAngebot.Angebotsbezeichnung.c_str();
    m_editName.SetText(m_strName);
}

void CImmobilienAngebotDlg::OnKillfocusName()
{
    m_strName = m_editName.GetWindowText();
    if (m_strName.IsEmpty() || !m_pImmobilie)
        return;
    const unsigned vorher = m_ImmobilienAngebot.ID;
    CInsertFailureToldByCaller toldHere;
    if (!m_ImmobilienAngebot.SaveWithCopies(*m_pImmobilie, m_nIDAdr, m_strName.GetString()))
    {
        AfxMessageBox("Das Angebot konnte nicht gespeichert werden.", MB_OK | MB_ICONERROR);
        return;
    }
    if (vorher == 0)
        m_Neu.insert(m_ImmobilienAngebot.ID);
    else if (!m_Neu.count(vorher))
        m_Ueberschrieben.insert(vorher);
    m_Liste.LoadData(int(m_nIDAdr));
    m_Liste.UnselectAll();
    m_Liste.SelectRowByID(m_ImmobilienAngebot.ID);
    freigeben();
}

void CImmobilienAngebotDlg::OnUebernehmen()
{
    // Only a chosen offer can be loaded: an empty one would make a property without name.
    if (m_Liste.GetSelectedCount() != 1 || m_ImmobilienAngebot.ID == 0)
        return;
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
    bool ueberschrieben = false;
    for (unsigned id : m_Ueberschrieben)
    {
        CImmobilienAngebot angebot;
        ueberschrieben = ueberschrieben || angebot.Seek(int(id)) != 0;
    }
    if (ueberschrieben)
        AfxMessageBox("Das überschriebene Angebot bleibt mit der aktuellen Berechnung gespeichert.",
                      MB_OK | MB_ICONINFORMATION);
    m_ImmobilienAngebot.ClearUndoList();
    EndDialog(IDCANCEL);
}

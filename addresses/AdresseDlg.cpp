/*
 * Puts the address card into a modeless window of its own and reports changes to the listener
 * passed to ShowAdresse. Loading, drawing and editing come from CAdresseKarte; the Nach... methods
 * override its hooks and pass the new address and person on through melden. Without a listener the
 * card works alone. Closing ends the display but leaves the object to its owner, who can call
 * ShowAdresse again.
 */
#include "addresses/AdresseDlg.h"
#include "addresses/AdressZusatzinformationEditDlg.h"
#include "addresses/resource.h"

BEGIN_MESSAGE_MAP(CAdresseDlg, CBkDialog)
ON_BN_CLICKED(IDC_AD_SUCHEN, OnSuchen)
ON_STN_CLICKED(IDC_AD_BILD, OnBild)
ON_NOTIFY(NM_RCLICK, IDC_AV_VERBINDUNGEN, OnRclickNichts)
ON_ADRESSKARTE_NOTIFICATIONS()
END_MESSAGE_MAP()

namespace
{
const COLORREF kHintergrund = RGB(248, 248, 222);
const char* const kHeader = "address";
} // namespace

CAdresseDlg::CAdresseDlg(CWnd* parent) : CBkDialog(IDD_ADRESSEDLG, parent)
{
    // Both flags are set before Create, which already runs OnInitDialog inside this constructor.
    m_bSavePosition = 1;
    m_bPersonOhneUndo = true;
    Create(IDD_ADRESSEDLG, parent);
}

CAdresseDlg::~CAdresseDlg()
{
    // The additional-information window hangs on this one: it goes first.
    delete m_pZusatzinformation;
    // Code that runs from here on, base class destructors included, finds null instead of a
    // dangling pointer.
    m_pZusatzinformation = nullptr;
    DestroyWindow();
}

void CAdresseDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_AV_TITEL, m_ctrlHeader);
    BindKarte(dx, IDC_AD_SUCHEN);
}

BOOL CAdresseDlg::OnInitDialog()
{
    SetBackgroundColor(kHintergrund);
    m_nFontSize = 10;
    m_crText = RGB(90, 90, 90);
    SetFont("Arial", m_nFontSize, 400);
    SetEditFont("Arial", m_nFontSize, 400);
    SetEditBordercolor(RGB(120, 120, 120));
    EnableEasyMove(1);
    CBkDialog::OnInitDialog();
    // The header and the card's controls are bound by the base class's OnInitDialog, so they are
    // set up after it.
    ShowAsHeading(m_ctrlHeader, "Arial bold", m_nFontSize + 16, 700, RGB(115, 123, 165));
    m_ctrlHeader.SetText(kHeader);
    InitKarte();
    return TRUE;
}

void CAdresseDlg::ShowAdresse(int idAdr, int idPerson, const CString& caption, const CString& rolle,
                              CAdresseDlgListener* listener)
{
    // Role and listener are set before anything is displayed, so a report made from now on carries
    // the new role. An empty caption keeps the header of the call before.
    m_strRolle = rolle;
    m_pListener = listener;
    if (!caption.IsEmpty())
        m_ctrlHeader.SetText(caption.str());
    // The person is stored with the address before DisplayAdresse runs, so the card shows the new
    // contact person.
    if (idPerson != 0 && m_Adresse.Seek(idAdr))
        m_Adresse.StorePerson(idPerson, false);
    DisplayAdresse(idAdr);
    Show();
}

void CAdresseDlg::DisplayAdresse(int idAdr)
{
    CAdresseKarte::DisplayAdresse(idAdr);
}

LRESULT CAdresseDlg::OnDisplayAdresseMessage(WPARAM, LPARAM idAdr)
{
    DisplayAdresse(int(idAdr));
    return 0;
}

// The callers test m_pListener first; this method relies on it.
void CAdresseDlg::melden(int idAdr, int idPerson)
{
    // A copy of the role: the listener may show the card again with another one.
    const CString rolle = m_strRolle;
    m_pListener->OnAdresseChanged(idAdr, idPerson, rolle);
}

void CAdresseDlg::NachSuchen()
{
    // With a listener the caption names the caller's role and stays. Without one it may describe
    // the former address, so the standard header returns.
    if (m_pListener)
        melden(int(m_Adresse.ID), m_Adresse.getIDPerson());
    else
        m_ctrlHeader.SetText(kHeader);
}

void CAdresseDlg::NachBearbeiten()
{
    StoreLetzteID();
    if (m_pListener)
        melden(int(m_Adresse.ID), m_Adresse.getIDPerson());
}

void CAdresseDlg::NachPersonenwahl()
{
    if (m_pListener)
        melden(int(m_Adresse.ID), m_Adresse.getIDPerson());
}

void CAdresseDlg::NachLoeschen(int idAdr)
{
    // Without a listener the base class handles the deletion. With one, the role is reported as
    // empty by (0, 0), and then the card is cleared by showing address -1.
    if (!m_pListener)
    {
        CAdresseKarte::NachLoeschen(idAdr);
        return;
    }
    melden(0, 0);
    m_Adresse.Seek(-1);
    DisplayAdresse(-1);
}

void CAdresseDlg::OnRclickNichts(NMHDR*, LRESULT* result)
{
    // A non-zero result tells the list control that the click was handled, which suppresses its
    // default processing.
    if (result)
        *result = 1;
}

void CAdresseDlg::OnTimer(UINT_PTR id)
{
    // The framework delivers timer messages to the window, so they are handed on to the card part.
    KartenTimer(id);
}

void CAdresseDlg::schliessen()
{
    // The position is saved before the dialog ends, while the window is still in its place.
    SavePosition();
    EndDialog(1);
}

void CAdresseDlg::OnBild()
{
    schliessen();
}

void CAdresseDlg::OnCancel()
{
    schliessen();
}

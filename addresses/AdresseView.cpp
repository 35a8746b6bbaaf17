/*
 * Runs the form that shows one address. DoDataExchange binds the controls, OnInitialUpdate styles
 * them and opens the last used address, and later changes come in through ShowAdresse or
 * OnDisplayAdresseMessage. These paths all end in DisplayAdresse, which loads the record into the
 * shared m_Adresse, sets the customer number and leaves the rest to CAdresseKarte.
 */
#include "addresses/AdresseView.h"
#include "addresses/resource.h"
#include "core/Escape.h"
#include "platform/afxbase/Resource.h"
#include "shell/MainFrameRes.h"

IMPLEMENT_DYNCREATE(CAdresseView, CXFormView)

BEGIN_MESSAGE_MAP(CAdresseView, CXFormView)
ON_BN_CLICKED(IDC_AV_SUCHEN, OnSuchen)
ON_COMMAND(ID_SPEICHERN, OnSuchen)
ON_NOTIFY(NM_RCLICK, IDC_AV_VERBINDUNGEN, OnRclickVerbindungen)
ON_ADRESSKARTE_NOTIFICATIONS()
END_MESSAGE_MAP()

namespace
{
const COLORREF kGrau = RGB(120, 120, 120);
} // namespace

CAdresseView::CAdresseView() : CXFormView(UINT(IDD_ADRESSEVIEW)) {}

CAdresseView::~CAdresseView() = default;

void CAdresseView::DoDataExchange(CDataExchange* dx)
{
    CXFormView::DoDataExchange(dx);
    DDX_Control(dx, IDC_AV_TITEL, m_ctrlTitel);
    BindKarte(dx, IDC_AV_SUCHEN);
    DDX_Control(dx, IDC_AV_KUNDENNUMMER, m_ctrlKundennummer);
}

void CAdresseView::OnInitialUpdate()
{
    StaticTextColor = kGrau;
    SetFont("Arial", FontSize, 400);
    SetBackgroundColor(RGB(248, 248, 222));
    EnableEasyMove(1);
    m_ctrlTitel.SetTextcolor(RGB(115, 123, 153));
    m_ctrlTitel.SetFont("Arial", 20, 700);

    CXFormView::OnInitialUpdate();

    if (auto picture = kvafx::FindResourceFile("pictures/Adressverwaltung.bmp"))
        m_ctrlTitel.SetBackgroundPicture(picture->c_str());
    m_ctrlTitel.SetText(" ");
    if (CDocument* doc = GetDocument())
        doc->SetTitle("Adressverwaltung");
    m_ctrlKundennummer.SetTextcolor(kGrau);
    m_ctrlKundennummer.SetFont("Arial", 10, 700);

    InitKarte();
    m_Adresse.Seek(GetLetzteID());
    DisplayAdresse(int(m_Adresse.ID));
}

void CAdresseView::ShowAdresse(int idAdr)
{
    m_Adresse.Seek(idAdr);
    // The ID is read back from the record after the seek, so the display follows what was loaded.
    DisplayAdresse(int(m_Adresse.ID));
    StoreLetzteID();
}

void CAdresseView::DisplayAdresse(int idAdr)
{
    m_Adresse.Seek(idAdr);
    // Hiding the field keeps the previous address's number from staying on screen when this one
    // has none.
    if (m_Adresse.Kundennummer.empty())
        m_ctrlKundennummer.ShowWindow(SW_HIDE);
    else
    {
        m_ctrlKundennummer.SetText(Format("Kd.- Nr. %s", m_Adresse.Kundennummer.c_str()).c_str());
        m_ctrlKundennummer.ShowWindow(SW_SHOW);
    }
    // The qualified name picks the base version; a plain call would enter this override again
    // without end.
    CAdresseKarte::DisplayAdresse(int(m_Adresse.ID));
    UpdateData(FALSE);
}

LRESULT CAdresseView::OnDisplayAdresseMessage(WPARAM, LPARAM idAdr)
{
    DisplayAdresse(int(idAdr));
    return 0;
}

void CAdresseView::OnTimer(UINT_PTR id)
{
    KartenTimer(id);
}

/*
 * Builds the article picker: OnInitDialog sets the look, shows Suchtext as the heading and fills
 * the list through Artikel, which supplies both table and query. Suchtext is read once, there, and
 * does not narrow the rows. OK and Cancel differ just in the code passed to EndDialog.
 */
#include "trade/ArtikelSelectDlg.h"

#include "trade/ArtikelSelectRes.h"

BEGIN_MESSAGE_MAP(CArtikelSelectDlg, CBkDialog)
ON_WM_SIZE()
END_MESSAGE_MAP()

CArtikelSelectDlg::CArtikelSelectDlg(CWnd* parent) : CBkDialog(IDD_ARTIKEL_SELECT, parent)
{
    m_bSavePosition = 1;
    if (parent)
        Create(IDD_ARTIKEL_SELECT, parent);
}

CArtikelSelectDlg::~CArtikelSelectDlg() = default;

void CArtikelSelectDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_linkOK);
    DDX_Control(dx, IDCANCEL, m_linkAbbrechen);
    DDX_Control(dx, IDC_AS_TITEL, m_editTitel);
    DDX_Control(dx, IDC_AS_LISTE, m_Liste);
}

BOOL CArtikelSelectDlg::OnInitDialog()
{
    SetBackgroundColor(RGB(192, 201, 208));
    m_crText = RGB(90, 90, 90);
    m_nFontSize = 12;
    SetFont("Arial", m_nFontSize, 400);
    SetEditFont("Arial", m_nFontSize, 400);
    SetEditBordercolor(RGB(120, 120, 120));
    EnableEasyMove(1);
    // The base call runs the data exchange that binds m_editTitel and m_Liste, so whatever touches
    // these controls has to come after it.
    CBkDialog::OnInitDialog();

    // The heading is 8 larger than the rest: 12 + 8 = 20.
    ShowAsHeading(m_editTitel, "Arial bold", m_nFontSize + 8, 700, RGB(255, 255, 255));
    if (!Suchtext.IsEmpty())
        m_editTitel.SetText(Suchtext.str());

    m_Liste.SetTabelle(Artikel);
    m_Liste.ListFont.Set("Arial", 10, 400);
    m_Liste.SetShadowSize(6, true);
    m_Liste.SetBordercolor(RGB(120, 120, 120));
    m_Liste.AddColumn("Artikelnummer", 100, "ArtNr");
    m_Liste.AddColumn("Bezeichnung", 300, "Bezeichnung");
    m_Liste.AddColumn("Text", 300, "Text");
    m_Liste.AddColumn("Brutto", 100, "Vk", 1, 1);
    m_Liste.AddColumn("Netto", 100, "Ek", 1, 1);
    m_Liste.SetStrechColNo(2);
    // Table, columns and query have to be in place before LoadData reads the rows.
    m_Liste.SetQuery(Artikel.ListeNachID());
    m_Liste.LoadData();
    return TRUE;
}

void CArtikelSelectDlg::OnOK()
{
    EndDialog(IDOK);
}

void CArtikelSelectDlg::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CArtikelSelectDlg::OnSize(UINT, int cx, int cy)
{
    FollowSize(cx, cy, IDC_AS_LISTE, {IDCANCEL, IDOK});
}

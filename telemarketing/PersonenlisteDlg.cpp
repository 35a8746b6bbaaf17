/*
 * Lets the user decide what to do about persons who already have the name being entered. The
 * caller sets both names before the dialog opens, because OnInitDialog queries with them, fills
 * the list and words the title from the number of rows. Each way out then ends the dialog with its
 * own result code.
 */
#include "telemarketing/PersonenlisteDlg.h"

#include "core/Escape.h"
#include "family/kvimmoass/records/PersonenSuche.h"
#include "platform/afxbase/Resource.h"
#include "telemarketing/PersonenRes.h"

BEGIN_MESSAGE_MAP(CPersonenlisteDlg, CBkDialog)
ON_BN_CLICKED(IDIGNORE, OnIgnorieren)
ON_NOTIFY(NM_DBLCLK, IDC_PERSONENLISTE_LISTE, OnDblclkListe)
END_MESSAGE_MAP()

CPersonenlisteDlg::CPersonenlisteDlg(CWnd* parent) : CBkDialog(IDD_PERSONENLISTE, parent) {}

CPersonenlisteDlg::~CPersonenlisteDlg() = default;

void CPersonenlisteDlg::DoDataExchange(CDataExchange* dx)
{
    CBkDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PERSONENLISTE_TITEL, m_ctrlTitel);
    DDX_Control(dx, IDOK, m_btnUebernehmen);
    DDX_Control(dx, IDIGNORE, m_btnIgnorieren);
    DDX_Control(dx, IDCANCEL, m_btnVerwerfen);
    DDX_Control(dx, IDC_PERSONENLISTE_LISTE, m_Liste);
}

BOOL CPersonenlisteDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    SetFont("Arial", 12, 400);
    SetEditFont("Arial", 12, 400);
    SetEditBordercolor(RGB(120, 120, 120));
    EnableEasyMove(1);
    SetBackgroundColor(RGB(227, 189, 127));
    if (auto picture = kvafx::FindResourceFile("pictures/PersonenlisteDlg.jpg"))
        SetBackgroundPicture(CString(picture->c_str()), false);

    m_btnUebernehmen.LoadBitmaps(IDB_UEBERNEHMEN, IDB_UEBERNEHMEN_GEDRUECKT, IDB_UEBERNEHMEN_FOKUS);
    m_btnIgnorieren.LoadBitmaps(IDB_IGNORIEREN, IDB_IGNORIEREN_GEDRUECKT, IDB_IGNORIEREN_FOKUS);
    m_btnVerwerfen.LoadBitmaps(IDB_VERWERFEN, IDB_VERWERFEN_GEDRUECKT, IDB_VERWERFEN_FOKUS);

    m_Liste.SetShadowSize(0);
    m_Liste.SetBordercolor(RGB(120, 120, 120));
    // The record and the columns are set before the query is loaded into them. Selecting the first
    // row afterwards gives the accept button a row to refer to even if the user clicks nothing in
    // the list.
    m_Liste.SetTabelle(m_Person);
    m_Liste.AddColumn("Person", 180, "Name");
    m_Liste.AddColumn("Firma", 280, "Firma");
    m_Liste.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_Liste.LoadQuery(PersonenGleichenNamensListe(m_strName.str(), m_strVorname.str()));
    m_Liste.SelectFirstRow();

    // Counted after loading, as the title depends on it: 1 gives the singular sentence, 3 gives "3
    // Personen ... sind".
    const int anzahl = m_Liste.GetCount();
    const std::string titel = anzahl == 1
                                  ? Format("Eine Person mit Namen %s %s ist bereits eingegeben",
                                           m_strVorname.str().c_str(), m_strName.str().c_str())
                                  : Format("%d Personen mit Namen %s %s sind bereits eingegeben", anzahl,
                                           m_strVorname.str().c_str(), m_strName.str().c_str());
    m_ctrlTitel.SetWindowText(titel.c_str());
    return TRUE;
}

void CPersonenlisteDlg::OnOK()
{
    // The results 1, 5 and 2 have the same values as the Windows ids IDOK, IDIGNORE and IDCANCEL;
    // callers tell the outcomes apart by them.
    EndDialog(1);
}

void CPersonenlisteDlg::OnIgnorieren()
{
    EndDialog(5);
}

void CPersonenlisteDlg::OnCancel()
{
    EndDialog(2);
}

void CPersonenlisteDlg::OnDblclkListe(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    // The double-clicked row is the one taken over.
    const int item = reinterpret_cast<NMLISTVIEW*>(hdr)->iItem;
    // A double click on the empty part of the list reports item -1; the dialog then stays open.
    if (item < 0)
        return;
    // The row has to be selected before the dialog ends, because result 1 stands for the selected
    // person.
    m_Liste.SelectRow(item);
    EndDialog(1);
}

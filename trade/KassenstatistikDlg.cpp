/*
 * Shows the till's figures in one list whose columns depend on m_nAnsicht. Abfrage builds the
 * statement from the view, the period and m_Tag, LoadData hands it to the list, and a change of
 * period repeats both. A double click in the period view opens a second dialog of the same class,
 * switched to the article view.
 */
#include "trade/KassenstatistikDlg.h"

#include "core/Escape.h"
#include "trade/KasseRes.h"
#include "trade/records/KassenListen.h"

BEGIN_MESSAGE_MAP(CKassenstatistikDlg, CDialog)
ON_NOTIFY(NM_DBLCLK, IDC_KS_LISTE, OnDblclkListe)
ON_CBN_SELCHANGE(IDC_KS_ZEITRAUM, OnSelchangeZeitraum)
END_MESSAGE_MAP()

CKassenstatistikDlg::CKassenstatistikDlg(CWnd* parent) : CDialog(IDD_KASSENSTATISTIK, parent) {}

void CKassenstatistikDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_KS_LISTE, m_Liste);
    DDX_Control(dx, IDC_KS_ZEITRAUM, m_ctrlZeitraum);
    DDX_CBIndex(dx, IDC_KS_ZEITRAUM, m_nZeitraum);
}

BOOL CKassenstatistikDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The position of a text is the index that ends up in m_nZeitraum and is cast to
    // kasse::Zeitraum, so this order must match that enumeration.
    for (const char* text : {"Tag", "Monat", "Jahr"})
        m_ctrlZeitraum.AddString(text);
    m_nZeitraum = 0;
    UpdateData(FALSE);
    m_Liste.SetTabelle(m_Beleg);
    m_Liste.ListFont.Set("Arial", 11, 400);
    // The columns are added only here, so m_nAnsicht must be set before DoModal.
    if (m_nAnsicht == 0)
    {
        m_Liste.AddColumn("Datum", 80, "Datum", 0, 2);
        m_Liste.AddColumn("Einnahmen", 80, "Einnahmen", 1, 1);
        m_Liste.AddColumn("Wareneinsatz", 95, "Wareneinsatz", 1, 1);
        m_Liste.AddColumn("Rohertrag", 80, "Rohertrag", 1, 1);
        m_Liste.AddColumn("Aufschlag", 80, "Aufschlag", 1, 5);
        m_Liste.AddColumn("Menge", 80, "Menge", 1, 0);
        m_Liste.AddColumn("Kunden", 60, "Kunden", 1, 0);
        m_Liste.AddColumn("Ums./Kunde", 90, "UpK", 1, 1);
    }
    else
    {
        m_Liste.AddColumn("Bezeichnung", 200, "Bezeichnung1", 0, 0);
        m_Liste.AddColumn("Menge", 80, "Menge", 1, 7);
        m_Liste.AddColumn("ME", 50, "ME", 0, 0);
        m_Liste.AddColumn("Einnahmen", 80, "Einnahmen", 1, 1);
        m_Liste.AddColumn("Wareneinsatz", 95, "Wareneinsatz", 1, 1);
        m_Liste.AddColumn("Rohertrag", 80, "Rohertrag", 1, 1);
        m_Liste.AddColumn("Aufschlag", 80, "Aufschlag", 1, 5);
        m_Liste.AddColumn("Kunden", 60, "Kunden", 1, 0);
        m_Liste.AddColumn("Ums./Kunde", 90, "UpK", 1, 1);
        m_Liste.AddColumn("Menge/Kunde", 95, "MpK", 1, 7);
        m_Liste.AddColumn("Datum", 85, "Datum", 0, 2);
    }
    LoadData();
    return TRUE;
}

std::string CKassenstatistikDlg::Abfrage()
{
    // The list formats the statement once more: its percent signs are doubled for that pass.
    std::string text;
    // A '%Y' in the statement leaves here as '%%Y' and is '%Y' again once the list has formatted
    // it.
    for (char c : kasse::Statistik(m_Beleg, m_Position, kasse::Ansicht(m_nAnsicht), kasse::Zeitraum(m_nZeitraum),
                                   m_Tag.Long()))
        text += c == '%' ? std::string("%%") : std::string(1, c);
    return text;
}

void CKassenstatistikDlg::LoadData()
{
    // The text is the list's format already: its run is the second pass.
    m_Liste.SetQueryString("%s", Abfrage().c_str());
    m_Liste.LoadData();
}

void CKassenstatistikDlg::OnDblclkListe(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    if (m_nAnsicht != 0)
        return;
    // A double click beside the rows reports item -1; the first selected row is taken then, and
    // without a selection nothing opens.
    const int item = reinterpret_cast<NMLISTVIEW*>(hdr)->iItem >= 0
                         ? reinterpret_cast<NMLISTVIEW*>(hdr)->iItem
                         : m_Liste.GetFirstSelectedItem();
    MYSQL_ROW row = item >= 0 ? m_Liste.GetRow(item) : nullptr;
    if (!row || !m_Beleg.GetData(row))
        return;
    CKassenstatistikDlg artikel(nullptr);
    artikel.m_nAnsicht = 1;
    // The new dialog starts with the period "Tag", so a month or year row also opens on the single
    // day its date field holds.
    artikel.m_Tag = static_cast<const CDatum&>(m_Beleg.DatumZeit);
    artikel.DoModal();
}

void CKassenstatistikDlg::OnSelchangeZeitraum()
{
    // Brings the new selection into m_nZeitraum; without this, Abfrage would use the old period
    // again.
    UpdateData(TRUE);
    LoadData();
}

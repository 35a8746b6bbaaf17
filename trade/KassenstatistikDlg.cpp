#include "trade/KassenstatistikDlg.h"

#include "core/Escape.h"
#include "trade/KasseRes.h"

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
    for (const char* text : {"Tag", "Monat", "Jahr"})
        m_ctrlZeitraum.AddString(text);
    m_nZeitraum = 0;
    UpdateData(FALSE);
    m_Liste.SetTabelle(m_Beleg);
    m_Liste.ListFont.Set("Arial", 11, 400);
    if (m_nAnsicht == 0)
    {
        m_Liste.AddColumn("Datum", 80, "Datum", 0, 2);
        m_Liste.AddColumn("Einnahmen", 80, "Einnahmen", 1, 1);
        m_Liste.AddColumn("Wareneinsatz", 80, "Wareneinsatz", 1, 1);
        m_Liste.AddColumn("Rohertrag", 80, "Rohertrag", 1, 1);
        m_Liste.AddColumn("Aufschlag", 80, "Aufschlag", 1, 5);
        m_Liste.AddColumn("Menge", 80, "Menge", 1, 0);
        m_Liste.AddColumn("Kunden", 60, "Kunden", 1, 0);
        m_Liste.AddColumn("Ums./Kunde", 80, "UpK", 1, 1);
    }
    else
    {
        m_Liste.AddColumn("Bezeichnung", 200, "Bezeichnung1", 0, 0);
        m_Liste.AddColumn("Menge", 80, "Menge", 1, 7);
        m_Liste.AddColumn("ME", 50, "ME", 0, 0);
        m_Liste.AddColumn("Einnahmen", 80, "Einnahmen", 1, 1);
        m_Liste.AddColumn("Wareneinsatz", 80, "Wareneinsatz", 1, 1);
        m_Liste.AddColumn("Rohertrag", 80, "Rohertrag", 1, 1);
        m_Liste.AddColumn("Aufschlag", 80, "Aufschlag", 1, 5);
        m_Liste.AddColumn("Kunden", 60, "Kunden", 1, 0);
        m_Liste.AddColumn("Ums./Kunde", 80, "UpK", 1, 1);
        m_Liste.AddColumn("Menge/Kunde", 80, "MpK", 1, 7);
        m_Liste.AddColumn("Datum", 85, "Datum", 0, 2);
    }
    LoadData();
    return TRUE;
}

std::string CKassenstatistikDlg::Abfrage()
{
    // The purchase prices are net: the cost of goods adds the VAT of the receipt's year.
    const std::string faktor = Format("IF(YEAR(B.DatumZeit) < 2007, %.4f, %.4f)", 1 + MwStProzent(2006) / 100,
                                      1 + MwStProzent(2007) / 100);
    const std::string ek = "P.EK * " + faktor;
    // The statement is a format twice over (here and when the list runs it): a percent sign
    // for the server is written four times.
    std::string sql = "SELECT B.*, COUNT(DISTINCT B.ID) AS Kunden, "
                      "ROUND(ROUND(SUM(P.Menge * P.VK), 2) / COUNT(DISTINCT B.ID), 2) AS UpK, ";
    if (m_nAnsicht == 1)
        sql += "SUM(P.Menge) / COUNT(DISTINCT B.ID) AS MpK, ";
    sql += "DATE_FORMAT(B.DatumZeit, '%%%%Y-%%%%m-%%%%d') AS Datum, ";
    if (m_nAnsicht == 1)
        sql += "P.Bezeichnung1, ";
    sql += "ROUND(SUM(P.Menge * P.VK), 2) AS Einnahmen, ROUND(SUM(P.Menge * " + ek +
           "), 2) AS Wareneinsatz, ROUND(SUM(P.Menge * (P.VK - " + ek +
           ")), 2) AS Rohertrag, ROUND(100 * SUM(P.Menge * (P.VK - " + ek + ")) / SUM(P.Menge * " + ek +
           "), 2) AS Aufschlag, ";
    if (m_nAnsicht == 1)
        sql += "SUM(P.Menge) AS Menge, P.ME ";
    else
        sql += "CONCAT(ROUND(SUM(IF(P.ME='Kg', P.Menge, 0)), 2), ' Kg') AS Menge ";
    sql += "FROM %s B LEFT JOIN %s P ON B.ID=P.IDParent ";
    if (m_nAnsicht == 1)
    {
        sql += "WHERE DATE_FORMAT(B.DatumZeit, '%%%%Y%%%%m%%%%d')=%ld GROUP BY P.Bezeichnung1 ORDER BY "
               "P.Bezeichnung1";
        return Format(sql.c_str(), m_Beleg.GetFullTableName(), m_Position.GetFullTableName(), m_Tag.Long());
    }
    const char* gruppe = m_nZeitraum == 2   ? "YEAR(B.DatumZeit)"
                         : m_nZeitraum == 1 ? "YEAR(B.DatumZeit), MONTH(B.DatumZeit)"
                                            : "Datum";
    sql += "GROUP BY %s ORDER BY Datum DESC";
    return Format(sql.c_str(), m_Beleg.GetFullTableName(), m_Position.GetFullTableName(), gruppe);
}

void CKassenstatistikDlg::LoadData()
{
    // Formatted once with the table names; the list's own run is the second pass.
    m_Liste.SetQueryString("%s", Abfrage().c_str());
    m_Liste.LoadData();
}

void CKassenstatistikDlg::OnDblclkListe(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    if (m_nAnsicht != 0)
        return;
    const int item = reinterpret_cast<NMLISTVIEW*>(hdr)->iItem >= 0
                         ? reinterpret_cast<NMLISTVIEW*>(hdr)->iItem
                         : m_Liste.GetFirstSelectedItem();
    MYSQL_ROW row = item >= 0 ? m_Liste.GetRow(item) : nullptr;
    if (!row || !m_Beleg.GetData(row))
        return;
    CKassenstatistikDlg artikel(nullptr);
    artikel.m_nAnsicht = 1;
    artikel.m_Tag = static_cast<const CDatum&>(m_Beleg.DatumZeit);
    artikel.DoModal();
}

void CKassenstatistikDlg::OnSelchangeZeitraum()
{
    UpdateData(TRUE);
    LoadData();
}

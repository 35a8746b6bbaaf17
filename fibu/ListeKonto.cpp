#include "fibu/ListeKonto.h"

#include "core/Escape.h"
#include "fibu/Kontoauszug.h"

BEGIN_MESSAGE_MAP(CListeKonto, CListe)
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnclick)
ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblclk)
END_MESSAGE_MAP()

CListeKonto::CListeKonto()
    : m_Order("FIBU Letzte Sortierung",
              {"Datum", "Periode", "Gegenkonto", "Bezeichnung", "Text", "Belegnr", "Soll", "Haben"}, "Datum",
              "Datum")
{
}

CListeKonto::~CListeKonto()
{
    ReleaseResult();
}

void CListeKonto::Init()
{
    SetTabelle(m_Buchung);
    AddColumn("Datum", 60, "Datum", 0, 2);
    AddColumn("Periode", 24, "Periode", 0, 0);
    AddColumn("Gegenkonto", 60, "Gegenkonto", 0, 0);
    AddColumn("Bezeichnung", 163, "Bezeichnung", 0, 0);
    AddColumn("Text", 173, "Text", 0, 0);
    AddColumn("Belegnr.", 75, "Belegnr", 0, 0);
    AddColumn("Soll", 93, "Soll", 1, 1, 2);
    AddColumn("Haben", 94, "Haben", 1, 1, 2);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeKonto::LoadData(CString konto)
{
    SetTabelle(m_Buchung);
    m_strKonto = konto;
    CListe::LoadData(nullptr);
    const std::string nummer = Escape(konto.str());
    m_Soll = 0;
    m_Haben = 0;
    MYSQL_RES* res =
        m_Buchung.NewQuery("SELECT SUM(IF(SollHaben, 0, Betrag)) AS Soll, SUM(IF(SollHaben, Betrag, 0)) "
                           "AS Haben FROM %s WHERE Konto ='%s'",
                           m_Buchung.GetFullTableName(), nummer.c_str());
    if (MYSQL_ROW row = m_Buchung.FetchRow(res))
    {
        m_Soll = m_Buchung.GetMoneyField(row, "Soll");
        m_Haben = m_Buchung.GetMoneyField(row, "Haben");
    }
    m_Buchung.FreeResult(res);
    m_Saldo = m_Soll.value - m_Haben.value;
    // Every booking of the account is listed, so the rows add up to the totals; a missing
    // counter account only leaves its name empty.
    CKonto konten;
    LoadQuery(Format(
        "SELECT B.*, IF(SollHaben,0.00,Betrag) AS Soll, IF(SollHaben,Betrag,0.00) AS Haben, "
        "K.Bezeichnung FROM %s B LEFT JOIN %s K ON K.Konto=B.Gegenkonto WHERE B.Konto='%s' ORDER BY %s",
        m_Buchung.GetFullTableName(), konten.GetFullTableName(), nummer.c_str(), m_Order.Get().c_str()));
}

bool CListeKonto::WhenDeleteObject(UINT id)
{
    m_Buchung.Seek(int(id));
    unsigned zeile = m_Buchung.IDParent;
    if (m_Buchung.ID != id || zeile == 0)
        return false;
    m_Buchungszeile.Seek(int(zeile));
    // A refused delete fails the list's transaction, which the list checks and tells.
    if (m_Buchungszeile.ID == zeile)
        m_Buchungszeile.Delete("");
    m_Buchung.Delete(Format("IDParent=%u", zeile).c_str());
    return true;
}

void CListeKonto::OnColumnclick(NMHDR* hdr, LRESULT* result)
{
    m_Order.ClickAndStore(hdr ? reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem : -1);
    LoadData(m_strKonto);
    if (result)
        *result = 0;
    passToOwner(hdr);
}

void CListeKonto::OnDblclk(NMHDR* hdr, LRESULT* result)
{
    int item = hdr ? reinterpret_cast<NMLISTVIEW*>(hdr)->iItem : -1;
    unsigned id = item >= 0 ? GetRowID(item) : 0;
    if (id && m_Buchung.Seek(int(id)) && m_Buchung.ID == id)
    {
        CBuchung buchung(m_Buchung);
        CKontoauszug dlg(GetParent());
        dlg.SetKonto(m_Buchung.Gegenkonto);
        dlg.m_nSelectRow = buchung.GetGegenbuchung();
        dlg.DoModal();
    }
    if (result)
        *result = 0;
    passToOwner(hdr);
}

void CListeKonto::passToOwner(NMHDR* hdr)
{
    if (CWnd* owner = hdr ? GetParent() : nullptr)
        owner->WindowProc(WM_NOTIFY, WPARAM(hdr->idFrom), reinterpret_cast<LPARAM>(hdr));
}

#include "fibu/ListeBankBuchungen.h"

#include "core/Escape.h"
#include "fibu/Bankkonto.h"
#include "fibu/FibuBankBuchenDlg.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvimmoass/records/Konto.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

BEGIN_MESSAGE_MAP(CListeBankBuchungen, CFarbListe)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDrawBuchungen)
ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblClkBuchungen)
END_MESSAGE_MAP()

void CListeBankBuchungen::Init()
{
    SetShadowSize(7, true);
    SetEverySecondRowBk(0xE8E8E8);
    SetTabelle(m_Buchung);
    AddColumn("Datum", 66, "Datum", 2, 2, -1);
    AddColumn("Gegenkonto", 45, "Gegenkonto", 0, 0, -1);
    AddColumn("Bezeichnung", 100, "Bezeichnung", 0, 0, -1);
    AddColumn("Belegnr", 65, "Belegnr", 0, 0, -1);
    AddColumn("Text", 65, "Text", 0, 0, -1);
    AddColumn("Betrag", 60, "VBetrag", 1, 1, -1);
    AddColumn("Saldo", 60, "Stand", 1, 1, 2);
    SetStrechColNo(2);
}

bool CListeBankBuchungen::HatStand(const std::string& konto)
{
    return konto.compare(0, 2, "12") == 0 || konto == "1000";
}

void CListeBankBuchungen::LoadData()
{
    // The server sums the signed amounts in the order of the result (date, then ID): the
    // balance after each posting, counted from the account's first one.
    const std::string stand =
        HatStand(m_strKonto)
            ? "SUM(IF(B.SollHaben,-B.Betrag,B.Betrag)) OVER (ORDER BY B.Datum, B.ID) AS Stand, "
            : "";
    CBuchungszeile zeilen;
    CBankkonto bank;
    CKonto konten;
    SetQuery(Format(
        "SELECT B.*, IF(B.SollHaben,-B.Betrag,B.Betrag) AS VBetrag, IF(B.SollHaben,0.00,B.Betrag) AS "
        "Soll, IF(B.SollHaben,B.Betrag,0.00) AS Haben, %sK.Bezeichnung, BK.ID AS IDbank, BK.Saldo FROM %s "
        "B LEFT JOIN %s Z ON Z.ID=B.IDParent LEFT JOIN %s BK ON BK.ID=Z.IDBankkonto LEFT JOIN %s K ON "
        "K.Konto=B.Gegenkonto WHERE B.Konto='%s' ORDER BY B.Datum, B.ID",
        stand.c_str(), m_Buchung.GetFullTableName(), zeilen.GetFullTableName(), bank.GetFullTableName(),
        konten.GetFullTableName(), Escape(m_strKonto).c_str()));
    CMyList::LoadData();
}

void CListeBankBuchungen::SelectBuchungszeile(int idParent)
{
    unsigned id = 0;
    MYSQL_RES* res =
        m_Buchung.Query(Format("SELECT ID FROM %s WHERE Konto='%s' AND IDParent=%d ",
                               m_Buchung.GetFullTableName(), Escape(m_strKonto).c_str(), idParent)
                            .c_str());
    if (MYSQL_ROW row = m_Buchung.FetchRow(res))
        id = row[0] ? unsigned(std::strtoul(row[0], nullptr, 10)) : 0;
    m_Buchung.FreeResult(res);
    SelectRowByID(id);
}

void CListeBankBuchungen::DeleteSelected()
{
    if (AfxMessageBox("Wirklich löschen?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    std::vector<unsigned> ids;
    GetFirstSelectedItem();
    while (unsigned id = GetNextSelectedID())
        ids.push_back(id);
    for (unsigned id : ids)
    {
        CBuchung posting;
        CBuchungszeile zeile;
        // A refused delete has been told; the marked lines after it stay, and the list shows what is left.
        if (posting.Seek(int(id)) && posting.IDParent && zeile.Seek(int(posting.IDParent)) &&
            !zeile.DeleteComplete())
            break;
    }
    LoadData();
    UnselectAll();
}

void CListeBankBuchungen::OnDblClkBuchungen(NMHDR* hdr, LRESULT* result)
{
    const unsigned parent = m_Buchung.ID ? m_Buchung.IDParent : 0;
    if (auto* panel = dynamic_cast<CFibuBankBuchenDlg*>(GetParent()); panel && parent)
        panel->LoadBuchungszeile(parent);
    OnDblClk(hdr, result);
}

void CListeBankBuchungen::OnCustomDrawBuchungen(NMHDR* hdr, LRESULT* result)
{
    MYSQL_ROW row = CellStage(hdr, result);
    if (!row)
        return;
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
    // Colours are 0x00BBGGRR. Both balances compare as money texts, to the cent; a posting
    // without a statement line reads as zero.
    auto cents = [](double value) { return std::llround(value * 100.0); };
    if (cd->iSubItem == 0 && m_Buchung.GetIntField(row, "IDbank") != 0)
        cd->clrText = 0x007800;
    else if (cd->iSubItem == 6 &&
             cents(m_Buchung.GetDoubleField(row, "Saldo")) != cents(m_Buchung.GetDoubleField(row, "Stand")))
        cd->clrText = 0x0000FF;
}

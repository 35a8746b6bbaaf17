/*
 * Fills the list from a query built for m_strKonto, so a new account shows only after the next
 * LoadData. Init binds m_Buchung as the list's table, and the drawing and double-click handlers
 * read from that same record. Double click and deletion both work on the booking line behind a
 * posting, reached through IDParent, not on the posting alone.
 */
#include "fibu/ListeBankBuchungen.h"

#include "core/Money.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "fibu/Bankkonto.h"
#include "fibu/FibuBankBuchenDlg.h"
#include "fibu/records/BankBuchen.h"

#include <cmath>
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
    AddColumn("Gegenkonto", 80, "Gegenkonto", 0, 0, -1);
    AddColumn("Bezeichnung", 100, "Bezeichnung", 0, 0, -1);
    AddColumn("Belegnr", 65, "Belegnr", 0, 0, -1);
    AddColumn("Text", 65, "Text", 0, 0, -1);
    AddColumn("Betrag", 60, "VBetrag", 1, 1, -1);
    AddColumn("Saldo", 60, "Stand", 1, 1, 2);
    SetStrechColNo(2);
}

bool CListeBankBuchungen::HatStand(const std::string& konto)
{
    // "1200" matches by its first two characters, "1000" only as a whole, so "1001" gets no
    // balance. An empty account is valid here and gives false.
    return konto.compare(0, 2, "12") == 0 || konto == "1000";
}

void CListeBankBuchungen::LoadData()
{
    // The temporary CBankkonto lives until the whole call has returned, so its table name stays
    // valid while the query is built.
    SetQuery(BankBuchungenAbfrage(m_strKonto, HatStand(m_strKonto), CBankkonto().GetFullTableName()));
    CMyList::LoadData();
}

void CListeBankBuchungen::SelectBuchungszeile(int idParent)
{
    // Rows are keyed by posting ID, so the booking line's ID has to be translated first.
    const unsigned id = BuchungDerZeile(m_strKonto, idParent);
    SelectRowByID(id);
}

void CListeBankBuchungen::DeleteSelected()
{
    if (AfxMessageBox("Wirklich löschen?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The IDs are gathered before the first delete, so the walk over the selection is finished by
    // then.
    std::vector<unsigned> ids;
    GetFirstSelectedItem();
    while (unsigned id = GetNextSelectedID())
        ids.push_back(id);
    for (unsigned id : ids)
    {
        // Two marked postings may share one booking line: deleting it removes both, the second
        // Seek then fails and the loop goes on.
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
    // Column 6 displays Stand but is checked against Saldo: 250.00 beside 249.99 turns red. Column
    // 0 turns green when IDbank is set.
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
    // Colours are 0x00BBGGRR. Both balances compare as money texts, to the cent; a posting
    // without a statement line reads as zero.
    if (cd->iSubItem == 0 && m_Buchung.GetIntField(row, "IDbank") != 0)
        cd->clrText = 0x007800;
    else if (cd->iSubItem == 6 && CMoney::Cents(m_Buchung.GetDoubleField(row, "Saldo")) !=
                                      CMoney::Cents(m_Buchung.GetDoubleField(row, "Stand")))
        cd->clrText = 0x0000FF;
}

/*
 * Shows bank statement lines limited by bookkeeping account and date range, sorted by the clicked
 * header. The setters store their value and call Reload, which builds the query from all the
 * stored values, so a new filter keeps the others and the sorting. Init has to come first, since
 * Reload returns at once without a table. Passing SQL to Reload replaces the built query and
 * switches the list to a mode where a double click only selects.
 */
#include "fibu/ListeBankkonto.h"

#include "fibu/FibuBankBuchenDlg.h"
#include "fibu/FibuBankkontoDlg.h"
#include "fibu/records/BankBuchen.h"

BEGIN_MESSAGE_MAP(CListeBankkonto, CFarbListe)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDrawBank)
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnClickBank)
ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblClkBank)
END_MESSAGE_MAP()

void CListeBankkonto::Init(CTabelle& table)
{
    SetShadowSize(7, true);
    SetEverySecondRowBk(0xE8E8E8);
    SetTabelle(table);
    AddColumn("Datum", 70, "Datum", 0, 2);
    AddColumn("Name", 150, "Name", 0, 0);
    AddColumn("Betrag", 80, "Betrag", 1, 1);
    AddColumn("Saldo", 80, "Saldo", 1, 1);
    SetStrechColNo(1);
}

void CListeBankkonto::SetFibukonto(std::string fibukonto)
{
    m_strFibukonto = std::move(fibukonto);
    Reload();
}

void CListeBankkonto::SetVon(CDatum von)
{
    m_Von = von;
    Reload();
}

void CListeBankkonto::SetBis(CDatum bis)
{
    m_Bis = bis;
    Reload();
}

void CListeBankkonto::Reload(const std::string& sql)
{
    CTabelle* table = GetTabelle();
    if (!table)
        return;
    // Remembered before loading, so the same line can be selected again in the new result.
    const unsigned current = table->ID;
    std::string query = sql;
    if (query.empty())
    {
        query = BankzeilenAbfrage(table->GetFullTableName(), m_strFibukonto, m_Von, m_Bis, m_strSortierung,
                                  m_bAbsteigend);
    }
    else if (!m_bEigeneAbfrage)
    {
        // Added only on the first query of this kind; the flag keeps later ones from adding it
        // twice. Index 4 is this column, behind the four from Init.
        AddColumn("Verwendung", 60, "Verwendung", 0, 0);
        SetStrechColNo(4);
        m_bEigeneAbfrage = true;
    }
    SetQuery(query);
    LoadData();
    SelectRowByID(current);
}

void CListeBankkonto::SortByColumn(int column)
{
    // A second click on the same header flips the direction, while a new column keeps the current
    // one: descending by Name stays descending when Betrag is clicked.
    if (column == m_nSortSpalte)
        m_bAbsteigend = !m_bAbsteigend;
    else
    {
        m_nSortSpalte = column;
        // Column 0 shows the date but sorts by Nummer, as does any column not named here.
        m_strSortierung = column == 1 ? "Name" : column == 2 ? "BK.Betrag" : column == 3 ? "Saldo" : "Nummer";
    }
    Reload();
}

void CListeBankkonto::OnColumnClickBank(NMHDR* hdr, LRESULT* result)
{
    SortByColumn(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem);
    *result = 0;
}

void CListeBankkonto::OnDblClkBank(NMHDR* hdr, LRESULT* result)
{
    OnDblClk(hdr, result);
    // In the choice of collective orders a double click only selects.
    if (m_bEigeneAbfrage)
        return;
    // Under any other parent the cast gives null and the double click ends here.
    auto* bank = dynamic_cast<CFibuBankkontoDlg*>(GetParent());
    CFibuBankBuchenDlg* panel = bank ? bank->GetBuchenDlg() : nullptr;
    if (!panel)
        return;
    panel->ShowSaldo();
    panel->LoadBankzeile();
    panel->SetFocus();
}

void CListeBankkonto::OnCustomDrawBank(NMHDR* hdr, LRESULT* result)
{
    MYSQL_ROW row = CellStage(hdr, result);
    CTabelle* table = GetTabelle();
    if (!row || !table)
        return;
    // A line with a booking gets a green date. Amounts and balances turn red only below zero, so
    // 0.00 keeps the normal colour.
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
    // Colours are 0x00BBGGRR.
    if (cd->iSubItem == 0 && table->GetIntField(row, "IDBuchung") != 0)
        cd->clrText = 0x007800;
    else if (cd->iSubItem == 2 && table->GetDoubleField(row, "Betrag") < 0)
        cd->clrText = 0x0000FF;
    else if (cd->iSubItem == 3 && table->GetDoubleField(row, "Saldo") < 0)
        cd->clrText = 0x0000FF;
}

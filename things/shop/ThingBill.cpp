/*
 * Finds and numbers shop bills, sums them and walks their lines. The sums are asked of the
 * database on each call, by the ID of the loaded bill. NextLine keeps its result open between
 * calls and loads each row into m_Pos, which the sums also use for their queries. A walk should
 * reach its 0 before another bill is loaded into the object, or it goes on with the old bill's
 * lines.
 */
#include "things/shop/ThingBill.h"

#include "core/Escape.h"
#include "core/RowReading.h"
#include "things/shop/ShopSecrets.h"
#include "things/shop/ThingWKUser.h"

CThingBillPos::CThingBillPos()
{
    m_strTable = "thingbillpos";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDThingBill", &IDThingBill, 'i', 10, 0, 1);
    m_Felder.Add("IDThing", &IDThing, 'i', 10, 0, 1);
    m_Felder.Add("Preis", &Preis, 'm', 10, 2, 0);
    m_Felder.Add("Menge", &Menge, 'm', 10, 2, 0);
    m_Felder.Add("ME", &ME, 'S', 50, 0, 1);
    m_Felder.Add("Name", &Name, 'S', 100, 0, 1);
    m_Felder.Add("Text", &Text, 'S', 0, 0, 0);
}

std::string CThingBillPos::GetSupplierCodes()
{
    if (!IDThing)
        return {};
    CTabelle deal;
    deal.SetTableName("thingdeal");
    deal.SetDatabase(GetDatabase());
    std::string codes;
    MYSQL_RES* res = deal.Query(
        Format("SELECT SuppCode1, SuppCode2 FROM %s WHERE IDParent=%u", deal.GetFullTableName(), IDThing)
            .c_str());
    // Only the first row counts. The space is put in even when both codes are empty.
    if (MYSQL_ROW row = deal.FetchRow(res))
        codes = deal.GetField(row, "SuppCode1") + " " + deal.GetField(row, "SuppCode2");
    deal.FreeResult(res);
    return codes;
}

CThingBill::CThingBill()
{
    m_strTable = "thingbill";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDThingWKUser", &IDThingWKUser, 'i', 10, 0, 1);
    m_Felder.Add("BillNo", &BillNo, 'S', kBillNoWidth, 0, 1);
    m_Felder.Add("Anschrift", &Anschrift, 'S', 0, 0, 0);
    m_Felder.Add("LAnschrift", &LAnschrift, 'S', 0, 0, 0);
    m_Felder.Add("Datum", &Datum, 'D', 0, 0, 1);
    m_Felder.Add("Transactionid", &Transactionid, 'S', 19, 0, 1);
    // Customers quote their bill numbers: two bills never share one.
    AddIndex("billno_unique", "BillNo", kUniqueIndex);
}

CThingBill::~CThingBill()
{
    closeLines();
}

void CThingBill::closeLines()
{
    if (m_pLines)
        m_Pos.FreeResult(m_pLines);
    // Cleared so that a second call frees nothing and NextLine knows it has to query again.
    m_pLines = nullptr;
}

std::string CThingBill::GetLastBillNo(int user)
{
    CThingBill newest;
    newest.SetDatabase(GetDatabase());
    LoadFirstRow(newest, Format("SELECT * FROM %s WHERE IDThingWKUser=%d ORDER BY ID DESC LIMIT 1",
                                newest.GetFullTableName(), user));
    return newest.ID ? newest.BillNo : std::string();
}

int CThingBill::FindByBillNo(std::string billNo)
{
    if (!FitsShopColumn(billNo, kBillNoWidth))
    {
        Seek(0);
        // A number wider than the column cannot be stored there. The ID is cleared so that the
        // object does not pass for a bill found earlier.
        ID = 0;
        return 0;
    }
    const std::string text = EscapeFor(connection(), billNo.data(), billNo.size());
    return int(
        LoadFirstRow(*this, Format("SELECT * FROM %s WHERE BillNO='%s'", GetFullTableName(), text.c_str())));
}

std::string CThingBill::NewBillNo()
{
    CThingBill probe;
    probe.SetDatabase(GetDatabase());
    for (;;)
    {
        // Four bytes give the eight digits. An empty number means there is no randomness to be
        // had, and it is returned to end the loop, so callers have to expect it.
        std::string number = RandomHex(4);
        if (number.empty() || !probe.FindByBillNo(number))
            return number;
    }
}

CMoney CThingBill::GetNet()
{
    CMoney net;
    m_Pos.SetDatabase(GetDatabase());
    MYSQL_RES* res = m_Pos.Query(
        Format("SELECT SUM(Menge*Preis) AS Netto FROM %s WHERE IDThingBill=%u", m_Pos.GetFullTableName(), ID)
            .c_str());
    if (MYSQL_ROW row = m_Pos.FetchRow(res))
        net = m_Pos.GetMoneyField(row, "Netto");
    m_Pos.FreeResult(res);
    return net;
}

CMoney CThingBill::GetVAT()
{
    // The rate follows the bill's own year, so an old bill keeps its rate. At 19 percent a net sum
    // of 200.00 gives 38.00.
    return CMoney(GetNet() * MwStProzent(Datum.year) / 100.0);
}

CMoney CThingBill::GetGross()
{
    // Read once, so that the tax and the sum it is added to rest on the same query.
    const CMoney net = GetNet();
    return CMoney(net * MwStProzent(Datum.year) / 100.0 + net);
}

// For a bill of two lines the calls return 1, 2, 0 and then 1 again, because the end closes the
// result and the next call opens a new one.
int CThingBill::NextLine()
{
    if (!m_pLines)
    {
        m_nLineCounter = 0;
        m_Pos.SetDatabase(GetDatabase());
        m_pLines = m_Pos.Query(
            Format("SELECT * FROM %s WHERE IDThingBill=%u ORDER BY ID", m_Pos.GetFullTableName(), ID)
                .c_str());
        // A failed query looks like a bill without lines; the next call tries it again.
        if (!m_pLines)
            return 0;
    }
    if (MYSQL_ROW row = m_Pos.FetchRow(m_pLines))
    {
        m_Pos.GetData(row);
        return ++m_nLineCounter;
    }
    closeLines();
    return 0;
}

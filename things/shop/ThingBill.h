#pragma once
// The shop's bills (thingbill) with their lines (thingbillpos), the bill numbers, the sums,
// the line walk of the printout, and the printout itself: a bill to the customer or, with
// IsOrder, the order to the supplier, with the terms of business appended.

#include "core/Datum.h"
#include "core/Money.h"
#include "core/Tabelle.h"
#include "family/kvimmoass/records/PDF.h"

#include <string>
#include <vector>

class CThingBillPos : public CTabelle
{
  public:
    CThingBillPos();

    // "SuppCode1 SuppCode2" of the entry's shop data; empty without shop data.
    std::string GetSupplierCodes();

    unsigned IDThingBill = 0;
    unsigned IDThing = 0;
    CMoney Preis;
    CMoney Menge;
    std::string ME;
    std::string Name;
    std::string Text;
};

class CThingBill : public CTabelle, public CPDF
{
  public:
    CThingBill();
    ~CThingBill() override;
    CThingBill(const CThingBill&) = delete;
    CThingBill& operator=(const CThingBill&) = delete;

    // The number of the user's newest bill; empty when none.
    std::string GetLastBillNo(int user);
    int FindByBillNo(std::string billNo);
    // Eight random hexadecimal digits that no bill carries yet.
    std::string NewBillNo();

    CMoney GetNet();
    // At the VAT rate of the bill's year, as the printout shows it.
    CMoney GetVAT();
    CMoney GetGross();
    // The next line of this bill in the line object: 1, 2, ... and 0 after the last (then the
    // next call starts over).
    int NextLine();

    void Pdf() override;
    void PdfTotals();

    unsigned IDThingWKUser = 0;
    std::string BillNo;
    std::string Anschrift;
    std::string LAnschrift;
    CDatum Datum;
    std::string Transactionid;

    std::string IntroText;
    std::string ClosingText;
    bool IsOrder = false;
    CThingBillPos m_Pos;

    static constexpr unsigned kBillNoWidth = 50;

  private:
    struct Column
    {
        float x;
        std::string title;
        int align; // 0 left, 1 right, 2 centred
    };
    void closeLines();
    void tableTitle();
    void pageBreak();
    void textLine(const std::string& text, float x, float y, int align);
    void rule(float x1, float x2, float y, float width, bool blue);

    CMoney m_LineTotal;
    CMoney m_Sum;
    int m_nPosition = 0;
    int m_nLineCounter = 0;
    MYSQL_RES* m_pLines = nullptr;
    std::vector<Column> m_Columns;
};

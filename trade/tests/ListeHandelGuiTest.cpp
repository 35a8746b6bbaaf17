/*
 * Runs the trade list controls inside a bare dialog against a real database and compares the cells
 * they show. Each test books documents and items through the record classes, creates the host
 * window, and then initialises the list for a kind before loading it by an ID or a search text. A
 * change of kind or of the expanded view takes effect on the rows with the next load. The expected
 * texts depend on the order of the bookings, since document numbers, row order and open quantities
 * follow from them.
 */
#include "handellistenres.h"
#include "platform/afx/Dialog.h"
#include "trade/ListeHandel.h"
#include "family/kvhandel/records/tests/HandelDb.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

namespace
{
// The list with its columns readable by the test.
template <typename List> class COpen : public List
{
  public:
    using List::m_Columns;
};

// Gives a list a real window to live in. The list type is a parameter, so one dialog template
// serves every list under test.
template <typename List> class CHandelListHost : public CDialog
{
  public:
    CHandelListHost() : CDialog(IDD_HANDELLISTE) {}
    COpen<List> m_list;

  protected:
    // Ties m_list to the control of the dialog template. This happens while the window is being
    // created, so the tests call CreateForRun before they touch the list.
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_HANDELLISTE_LIST, m_list); }
};

class ListeHandelGuiTest : public HandelDbTest
{
  protected:
    template <typename List> std::vector<std::string> column(List& list, int c)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.GetCount(); ++i)
            out.push_back(list.GetCellText(i, c));
        return out;
    }
    template <typename List> std::vector<std::string> titles(List& list)
    {
        std::vector<std::string> out;
        for (const CColumn& c : list.m_Columns)
            out.push_back(c.m_strTitle.GetString());
        return out;
    }
};

using Texts = std::vector<std::string>;
} // namespace

TEST_F(ListeHandelGuiTest, DocumentListsShowTheKindsDocumentsOfTheAddress)
{
    CRechnung r;
    r.Add(5, 1, 100);
    // Marks the first invoice alone as free of VAT. The same object is then reused for two more,
    // and the list shows "mit" for the next one, so Add does not carry the flag over.
    r.KeineMwSt = 1;
    ASSERT_NE(r.Update(""), 0);
    r.Add(5, 1, 100);
    r.Add(6, 1, 100);
    // Both are delivery note records; the last argument of Add tells them apart. The cases below
    // find one under ALR_LIEFERSCHEIN and the other under kind 5.
    CLieferschein plain, auswahl;
    plain.Add(5, 1, 0);
    auswahl.Add(5, 1, 1);

    CHandelListHost<CListeALR> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init(ALR_RECHNUNG);
    EXPECT_EQ(host.m_list.LoadData(5), 2);
    // Newest first. The third invoice belongs to address 6 and must not appear.
    EXPECT_EQ(column(host.m_list, 0), (Texts{"2", "1"}));
    // The VAT flag is the third column.
    EXPECT_EQ(column(host.m_list, 2), (Texts{"mit", "ohne"}));
    // A row is read into the kind's document record, as the view reads the selected one.
    ASSERT_TRUE(host.m_list.SelectRowByID(r.ID - 2));
    MYSQL_ROW row = host.m_list.GetRow(host.m_list.GetFirstSelectedItem());
    ASSERT_NE(row, nullptr);
    // GetDokument gives the record that fits the current kind. For invoices that is m_Rechnung,
    // which is why the flag can be read there afterwards.
    ASSERT_NE(host.m_list.GetDokument().GetData(row), 0);
    EXPECT_EQ(host.m_list.GetDokument().Nummer.Long(), 1);
    EXPECT_EQ(host.m_list.m_Rechnung.KeineMwSt, 1);

    // The kinds run on one list object, so rows left over from the kind before would be noticed.
    // Address 0 must give an empty list, not the invoices of all addresses.
    struct Case
    {
        int kind;
        unsigned idAdr;
        int rows;
    } cases[] = {{ALR_LIEFERSCHEIN, 5, 1}, {5, 5, 1}, {6, 5, 0}, {ALR_AUFTRAG, 5, 0}, {ALR_RECHNUNG, 0, 0}};
    for (const Case& c : cases)
    {
        host.m_list.SetType(c.kind);
        EXPECT_EQ(host.m_list.LoadData(c.idAdr), c.rows) << c.kind;
        EXPECT_EQ(host.m_list.GetCount(), c.rows) << c.kind;
    }
    // The columns follow the kind at once, without a load.
    host.m_list.SetType(ALR_KREDITOR);
    EXPECT_EQ(host.m_list.GetColumnCount(), 4);
    host.DestroyWindow();
}

TEST_F(ListeHandelGuiTest, PositionListsShowItemsPerUnitOrPerReference)
{
    CBestellung bestellung;
    const unsigned id = bestellung.Add(3, 1, 100);
    CKreditor kreditor;
    kreditor.Add(3, 1);
    std::vector<CWare> items(3);
    for (size_t i = 0; i < items.size(); ++i)
    {
        // Items 0 and 1 share the reference A1 and item 2 has B2, which gives three rows per unit
        // but two per reference.
        ASSERT_EQ(items[i].Seek(int(item(i < 2 ? "A1" : "B2", "S" + std::to_string(i)))), 1);
        ASSERT_TRUE(items[i].AddTo(ALR_BESTELLUNG, id));
    }
    // Receiving one of the two A1 items makes the open column differ: empty for S0, 1 for the
    // others.
    ASSERT_TRUE(items[0].WareneingangBuchen(kreditor));

    CHandelListHost<CListeALRPos> host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init(ALR_BESTELLUNG);
    EXPECT_EQ(host.m_list.LoadData(id), 3);
    EXPECT_EQ(titles(host.m_list),
              (Texts{"Referenz", "Bezeichnung", "Seriennummer", "Offen", "Einzelpreis"}));
    EXPECT_EQ(column(host.m_list, 2), (Texts{"S0", "S1", "S2"}));
    EXPECT_EQ(column(host.m_list, 3), (Texts{"", "1", "1"}));
    // Folded, each reference is one row and the third column holds the number of items instead of
    // a serial number. A1 has 2 items with 1 still open, B2 has 1 and 1.
    host.m_list.SetExpand(false);
    EXPECT_EQ(host.m_list.LoadData(id), 2);
    EXPECT_EQ(column(host.m_list, 2), (Texts{"2", "1"}));
    EXPECT_EQ(column(host.m_list, 3), (Texts{"1", "1"}));
    EXPECT_EQ(host.m_list.LoadData(0), 0);

    CAuftrag auftrag;
    const unsigned idAuftrag = auftrag.Add(3, 1, 100);
    CAuftragsPos p;
    p.IDParent = idAuftrag;
    p.Referenz1 = "A1";
    p.Menge = 2;
    ASSERT_NE(p.QuickInsert(false), 0u);
    // The item is attached to the order's position, not to the order itself. One of the 2 ordered
    // then counts as delivered.
    ASSERT_TRUE(items[0].AddTo(WG_AUFTRAGSPOSITION, p.ID));
    host.m_list.SetType(ALR_AUFTRAG);
    EXPECT_EQ(host.m_list.LoadData(idAuftrag), 1);
    EXPECT_EQ(titles(host.m_list), (Texts{"Referenz", "Bezeichnung", "Menge", "Geliefert", "Einzelpreis"}));
    EXPECT_EQ(host.m_list.GetCellText(0, 3), "1");
    host.DestroyWindow();
}

TEST_F(ListeHandelGuiTest, ConversionListsShowItsInputsAndOutputsApart)
{
    CWare source;
    ASSERT_EQ(source.Seek(int(item("Q", "IN"))), 1);
    CKreditor beleg;
    unsigned idUmbau = 0;
    // Books the conversion of item Q into a new item Z; beleg receives the document whose ID the
    // lists below are opened with.
    ASSERT_NE(source.UmbauBuchen(beleg, idUmbau, "Z"), 0u);
    CHandelListHost<CListeUmbauPos> host;
    ASSERT_TRUE(host.CreateForRun(false));
    // The second argument picks the side: 0 lists what went into the conversion, 1 what came out
    // of it.
    host.m_list.Init(beleg.ID, 0);
    EXPECT_EQ(host.m_list.LoadData(), 1);
    EXPECT_EQ(host.m_list.GetCellText(0, 2), "IN");
    host.m_list.Init(beleg.ID, 1);
    EXPECT_EQ(host.m_list.LoadData(), 1);
    EXPECT_EQ(host.m_list.GetCellText(0, 0), "Z");
    // An explicit 0 means no document and empties the list, while the call without an argument
    // uses the document given to Init.
    EXPECT_EQ(host.m_list.LoadData(0), 0);
    host.DestroyWindow();
}

TEST_F(ListeHandelGuiTest, StockListsShowTheItemsEachBookingMayTake)
{
    CAuftrag auftrag;
    const unsigned idAuftrag = auftrag.Add(5, 1, 100);
    CAuftragsPos p;
    p.IDParent = idAuftrag;
    p.Referenz1 = "W";
    p.Menge = 3;
    ASSERT_NE(p.QuickInsert(false), 0u);
    CKreditor kreditor;
    kreditor.Add(9, 1);
    CBestellung bestellung;
    bestellung.Add(9, 1, 100);
    CLieferschein note, auswahl;
    note.Add(5, 1, 0);
    auswahl.Add(5, 1, 1);
    CRechnung rechnung;
    rechnung.Add(5, 1, 100);
    CGutschrift gutschrift;
    gutschrift.Add(5, 1, 100);
    std::vector<CWare> w(7);
    // The seven items end up in different states. S0 is received, S1 also reserved for the order,
    // S2 also out on selection, S3 ordered but not yet received. S4 and S5 are delivered for the
    // order position, S5 is invoiced as well, and S6 was never on a purchase order.
    for (size_t i = 0; i < w.size(); ++i)
    {
        ASSERT_EQ(w[i].Seek(int(item("W", "S" + std::to_string(i)))), 1);
        if (i != 6)
        {
            ASSERT_TRUE(w[i].AddTo(ALR_BESTELLUNG, bestellung.ID));
        }
        if (i != 3 && i != 6)
        {
            ASSERT_TRUE(w[i].WareneingangBuchen(kreditor));
        }
    }
    ASSERT_TRUE(w[1].AddTo(ALR_AUFTRAG, idAuftrag));
    ASSERT_TRUE(w[2].AddTo(5, auswahl.ID));
    for (int i : {4, 5})
    {
        ASSERT_TRUE(w[i].AddTo(WG_AUFTRAGSPOSITION, p.ID));
        ASSERT_TRUE(w[i].AddTo(ALR_LIEFERSCHEIN, note.ID));
    }
    ASSERT_TRUE(w[5].AddTo(ALR_RECHNUNG, rechnung.ID));
    // Another reference, which the search for "W" has to keep out; it turns up again in the folded
    // list at the end.
    item("V", "ANDERE");

    // Kind 0 shows all stock, kind 1 leaves out S2, and kinds 2, 3 and 11 leave out the reserved
    // S1 too. Kind 4 offers what is delivered but not invoiced, kind 5 what is still to be
    // received. Kinds 7 to 10 show the order position: 3 ordered less S4 and S5 leaves 1 open.
    struct Case
    {
        int kind;
        unsigned idDokument;
        const char* column; // the serial numbers (items) or "reference:open" (open positions)
    } cases[] = {
        {0, 0, "S0,S1,S2,S6"},
        {1, 0, "S0,S1,S6"},
        {2, 0, "S0,S6"},
        {3, 0, "S0,S6"},
        {11, 0, "S0,S6"},
        {4, rechnung.ID, "S4"},
        {5, 0, "S3"},
        {7, note.ID, "W:1"},
        {8, kreditor.ID, "W:1"},
        {9, rechnung.ID, "W:1"},
        {10, gutschrift.ID, "W:1"},
    };
    CHandelListHost<CListeWare> host;
    ASSERT_TRUE(host.CreateForRun(false));
    for (const Case& c : cases)
    {
        host.m_list.Init(c.kind);
        host.m_list.SetIDDokument(c.idDokument);
        host.m_list.LoadData(std::string("W"));
        std::string shown;
        for (int i = 0; i < host.m_list.GetCount(); ++i)
        {
            // Kinds 7 to 10 list order positions, which have no serial number, so reference and
            // open quantity are compared instead.
            std::string cell = c.kind >= 7 && c.kind <= 10
                                   ? host.m_list.GetCellText(i, 1) + ":" + host.m_list.GetCellText(i, 3)
                                   : host.m_list.GetCellText(i, 2);
            shown += (i ? "," : "") + cell;
        }
        EXPECT_EQ(shown, c.column) << "kind " << c.kind;
    }
    // The open order position carries its order and its own ID.
    host.m_list.Init(7);
    host.m_list.SetIDDokument(note.ID);
    // An empty search text does not filter, and still there is only this one open position.
    ASSERT_EQ(host.m_list.LoadData(std::string()), 1);
    MYSQL_ROW row = host.m_list.GetRow(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(unsigned(host.m_list.m_Position.GetIntField(row, "IDAuftrag")), idAuftrag);
    EXPECT_EQ(unsigned(host.m_list.m_Position.GetIntField(row, "ID")), p.ID);

    host.m_list.Init(6);
    // For kind 6 the number passed is the item's own ID. S5 is found although it is already
    // invoiced.
    EXPECT_EQ(host.m_list.LoadData(w[5].ID), 1);
    EXPECT_EQ(host.m_list.GetCellText(0, 2), "S5");
    host.m_list.Init(0);
    host.m_list.SetExpand(false);
    host.m_list.LoadData(std::string());
    // One row per reference: V with its single item, then W with the four that kind 0 listed
    // above, S0, S1, S2 and S6.
    EXPECT_EQ(column(host.m_list, 2), (Texts{"1", "4"}));
    host.DestroyWindow();
}

#pragma once
// Trade's lists: the documents of an address by kind, the positions of one
// document, and the inputs and outputs of a conversion. Kinds are the trade document kinds.
//
// Columns by kind:
//   CListeALR      0, 1, 3, 5, 6: "Nummer", "Datum", "Text"; 2, 7: "Nummer", "Datum", "MwSt"
//                  (sub-item 2: "ohne" with the no-VAT flag, else "mit"), "Text"; 4: "Rechnung",
//                  "Datum", "Faktor", "Text"
//   CListeALRPos   0: "Referenz", "Bezeichnung", "Menge", "Geliefert", "Einzelpreis"; the others,
//                  expanded (one row per item): "Referenz", "Bezeichnung", "Seriennummer",
//                  "Einzelpreis"; compressed (one row per reference): "Referenz", "Bezeichnung",
//                  "Menge", "Einzelpreis"; kind 3 adds "Offen" (items not yet received)
//   CListeUmbauPos "Referenz", "Bezeichnung", "Seriennummer", "Eingang"
//   CListeWare     items: "Referenz", "Bezeichnung", "Seriennummer", "Eingang", "EK", "Preis"
//                  (compressed: "Referenz", "Bezeichnung", "Menge", "Preis"); open positions
//                  (7 to 10): "Beleg", "Referenz", "Bezeichnung", "Offen", rows carrying
//                  IDAuftrag (kind 7) and ID
//
// CListeWare kinds: items 0 in stock; 1 in stock and not lent (for a delivery note); 2, 3 and
// 11 free (for a lent note or a reservation); 4 delivered to the document's customer and not
// invoiced; 5 ordered and not received; 6 the one item of an open credit position. Open
// positions: 7 the order positions of the document's customer still open; 8 references
// ordered and not received (supplier of the document); 9 references delivered to the
// document's customer and not invoiced; 10 items invoiced to the customer and not credited.

#include "family/kvdata/windows/Liste.h"
#include "family/kvhandel/records/ALR.h"
#include "family/kvhandel/records/Auftrag.h"
#include "family/kvhandel/records/Bestellung.h"
#include "family/kvhandel/records/Gutschrift.h"
#include "family/kvhandel/records/Kreditor.h"
#include "family/kvhandel/records/Lieferschein.h"
#include "family/kvhandel/records/Rechnung.h"

class CListeALR : public CListe
{
  public:
    ~CListeALR() override;
    void Init(int kind);
    // Another kind: its columns and its document record.
    void SetType(int kind);
    int GetType() const { return m_nType; }
    // The documents of the address; the row count, 0 (empty list) for address 0.
    int LoadData(unsigned idAdr);
    // The document record of the current kind, into which rows are read.
    CALR& GetDokument();

    CAuftrag m_Auftrag;
    CLieferschein m_Lieferschein;
    CRechnung m_Rechnung;
    CBestellung m_Bestellung;
    CKreditor m_Kreditor;
    CGutschrift m_Gutschrift;

  private:
    int m_nType = 0;
};

class CListeALRPos : public CListe
{
  public:
    ~CListeALRPos() override;
    void Init(int kind);
    void SetType(int kind);
    int GetType() const { return m_nType; }
    // One row per stock item (true) or per reference.
    void SetExpand(bool expand);
    bool GetExpand() const { return m_bExpand; }
    // The positions of the document; the row count, 0 (empty list) for document 0.
    int LoadData(unsigned idDokument);

    CAuftragsPos m_Position;
    CWare m_Ware;

  private:
    int m_nType = 0;
    bool m_bExpand = true;
};

class CListeUmbauPos : public CListe
{
  public:
    ~CListeUmbauPos() override;
    // The conversion document and the side: 0 the items that went in, 1 those that came out.
    void Init(unsigned idKreditor, int kind);
    void SetType(int kind) { m_nType = kind; }
    int LoadData(unsigned idKreditor);
    int LoadData() { return LoadData(m_nIDKreditor); }

    CWare m_Ware;

  private:
    unsigned m_nIDKreditor = 0;
    int m_nType = 0;
};

class CListeWare : public CListe
{
  public:
    ~CListeWare() override;
    void Init(int kind);
    void SetType(int kind);
    int GetType() const { return m_nType; }
    // The document whose customer or supplier the kinds 4 and 7 to 10 look at.
    void SetIDDokument(unsigned id) { m_nIDDokument = id; }
    void SetExpand(bool expand);
    bool GetExpand() const { return m_bExpand; }
    // The rows of the reference (empty: all references); the row count.
    int LoadData(const std::string& referenz);
    // Kind 6: the item of an open credit position; other kinds: all rows.
    int LoadData(unsigned id);

    CWare m_Ware;
    CAuftragsPos m_Position;

  private:
    int load(const std::string& referenz, unsigned id);
    int m_nType = 0;
    unsigned m_nIDDokument = 0;
    bool m_bExpand = true;
};

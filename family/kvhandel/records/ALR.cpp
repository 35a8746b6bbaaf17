#include "family/kvhandel/records/ALR.h"
#include "core/TableExists.h"

#include <cstdlib>

CALR::CALR()
{
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDAdr", &IDParent, 'i', 10, 0, 1);
    m_Felder.Add("IDUser", &IDUser, 'i', 10, 0, 1);
    m_Felder.Add("Nummer", &Nummer, 'n', 10, 0, 1);
    m_Felder.Add("Datum", &Datum, 'D', 10, 0, 1);
    m_Felder.Add("Obertext", &Obertext, 'S', 0);
    m_Felder.Add("Untertext", &Untertext, 'S', 0);
}

// A copy starts as a fresh document of its class (columns registered, item pointer at its own
// item) and then takes the other's values.
CALR::CALR(const CALR& o) : CALR()
{
    *this = o;
}

CALR& CALR::operator=(const CALR& o)
{
    if (this == &o)
        return *this;
    CTabelle::operator=(o);
    CPDF::operator=(o);
    CopyFields(o);
    // What is not a column: the document's kind and its page and sum state. The item
    // pointer stays: each document keeps pointing at its own item.
    m_nType = o.m_nType;
    m_nSubType = o.m_nSubType;
    m_nSeite = o.m_nSeite;
    m_nPositionen = o.m_nPositionen;
    m_nPosition = o.m_nPosition;
    m_strDokument = o.m_strDokument;
    m_Menge = o.m_Menge;
    m_Summe = o.m_Summe;
    m_MengeGesamt = o.m_MengeGesamt;
    m_SummeGesamt = o.m_SummeGesamt;
    m_nReserve = o.m_nReserve;
    m_bNurOffene = o.m_bNurOffene;
    return *this;
}

CAuftrag::CAuftrag()
{
    m_strTable = "auftrag";
    m_nType = ALR_AUFTRAG;
    m_pPosition = &m_Position;
}

CAuftrag::CAuftrag(const CAuftrag& o) : CAuftrag()
{
    *this = o;
}

CLieferschein::CLieferschein()
{
    m_strTable = "lieferschein";
    m_nType = ALR_LIEFERSCHEIN;
    m_Felder.Add("Type", &Type, 'i', 1, 0, 1);
    m_pPosition = &m_Position;
}

CLieferschein::CLieferschein(const CLieferschein& o) : CLieferschein()
{
    *this = o;
}

CRechnung::CRechnung()
{
    m_strTable = "rechnung";
    m_nType = ALR_RECHNUNG;
    m_Felder.Add("KeineMwSt", &KeineMwSt, 'i', 1, 0, 1);
    m_pPosition = &m_Position;
}

CRechnung::CRechnung(const CRechnung& o) : CRechnung()
{
    *this = o;
}

CBestellung::CBestellung()
{
    m_strTable = "bestellung";
    m_nType = ALR_BESTELLUNG;
    m_pPosition = &m_Position;
}

CBestellung::CBestellung(const CBestellung& o) : CBestellung()
{
    *this = o;
}

CKreditor::CKreditor()
{
    m_strTable = "kreditor";
    m_nType = ALR_KREDITOR;
    m_Felder.Add("Rechnungsnummer", &Rechnungsnummer, 'S', 50, 0, 1);
    m_Felder.Add("Waehrungsfaktor", &Waehrungsfaktor, 'm', 12, 8, 1);
    m_pPosition = &m_Position;
}

CKreditor::CKreditor(const CKreditor& o) : CKreditor()
{
    *this = o;
}

CGutschrift::CGutschrift()
{
    m_strTable = "gutschrift";
    m_nType = ALR_GUTSCHRIFT;
}

CWarenbestand::CWarenbestand()
{
    m_nType = ALR_WARENBESTAND;
    m_pPosition = &m_Position;
}

CWarenbestand::CWarenbestand(const CWarenbestand& o) : CWarenbestand()
{
    *this = o;
}

CRechnungY::CRechnungY()
{
    m_strTable = "rechnungen";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDAdr", &IDParent, 'i', 10, 0, 1);
    m_Felder.Add("IDUser", &IDUser, 'i', 10, 0, 1);
    m_Felder.Add("Rechnungsnummer", &Rechnungsnummer, 'n', 10, 0, 1);
    m_Felder.Add("Datum", &Datum, 'D', 10, 0, 1);
    m_Felder.Add("Untertext", &Untertext, 'S', 0);
    m_Felder.Add("Obertext", &Obertext, 'S', 0);
    m_Felder.Add("Gutschrift", &Gutschrift, 'i', 1, 0, 1);
    m_Felder.Add("MwStSatz", &MwStSatz, 'm', 12, 2, 1);
}

int CRechnungY::GetAnzahlRechnungen(int idAdr)
{
    CRechnungY rechnungen;
    // Without the trade module's table there is no invoice, and asking would be an error.
    if (!TableExists(rechnungen))
        return 0;
    MYSQL_RES* res =
        rechnungen.NewQuery("SELECT COUNT(*) FROM %s WHERE IDAdr=%d", rechnungen.GetFullTableName(), idAdr);
    MYSQL_ROW row = rechnungen.FetchRow(res);
    const int anzahl = row && row[0] ? std::atoi(row[0]) : 0;
    rechnungen.FreeResult(res);
    return anzahl;
}

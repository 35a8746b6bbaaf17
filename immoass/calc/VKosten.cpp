/*
 * Works out which yearly cost amount applies to a property and which year comes next, and keeps
 * copies of the rows with offers. Both answers draw on the purchase date, which Kaufdatum reads
 * from immobilien through a table object of its own. The offer class adds two key columns to the
 * live layout and leaves the replacing of copies to OfferCopy::SaveCopies.
 */
#include "immoass/calc/VKosten.h"

#include "core/Datum.h"
#include "core/Escape.h"

#include <vector>

namespace
{
void registerColumns(CVKosten& t, const char* tabelle)
{
    t.m_strTable = tabelle;
    t.m_Felder.Add("ID", &t.ID, 'i', 0, 0, 0);
    t.m_Felder.Add("IDParent", &t.IDParent, 'i', 10, 0, 1);
    t.m_Felder.Add("Jahr", &t.Jahr, 'i', 4, 0, 1);
    t.m_Felder.Add("Betrag", &t.Betrag, 'm', 12, 2, 0);
}
} // namespace

CVKosten::CVKosten()
{
    registerColumns(*this, "vkosten");
}

CVKosten::CVKosten(const char* tabelle)
{
    registerColumns(*this, tabelle);
}

CVKosten& CVKosten::operator=(const CVKosten& other)
{
    return operator=(&other);
}

// other must not be null; OfferCopy's assignments return on null before they get here.
CVKosten& CVKosten::operator=(const CVKosten* other)
{
    ID = other->ID;
    CopyFields(*other);
    return *this;
}

bool CVKosten::Kaufdatum(unsigned idImmobilie, CDatum& kauf)
{
    CTabelle immobilien;
    immobilien.SetTableName("immobilien");
    immobilien.SetDatabase(GetDatabase());
    MYSQL_RES* res =
        immobilien.NewQuery("SELECT Kauf FROM %s WHERE ID=%u", immobilien.GetFullTableName(), idImmobilie);
    if (!res)
        return false;
    MYSQL_ROW row = immobilien.FetchRow(res);
    if (row)
        kauf = immobilien.GetDatumField(row, "Kauf");
    // The date is read before this point because the row's data goes with the result; afterwards
    // only the pointer is compared.
    immobilien.FreeResult(res);
    return row != nullptr;
}

CMoney CVKosten::GetVKosten(unsigned idImmobilie, int jahr)
{
    CDatum kauf;
    if (!Kaufdatum(idImmobilie, kauf))
        return 0;
    double betrag = 0;
    MYSQL_RES* res =
        NewQuery("SELECT * FROM %s WHERE IDParent=%u ORDER BY Jahr", GetFullTableName(), idImmobilie);
    if (res)
    {
        // Rows arrive by ascending Jahr and each one not after jahr overwrites the one before.
        // With 100 from 2010 and 120 from 2015, the year 2014 gives 100 and 2009 gives 0.
        while (MYSQL_ROW row = FetchRow(res))
            if (GetIntField(row, "Jahr") <= jahr)
                betrag = GetDoubleField(row, "Betrag");
        FreeResult(res);
    }
    // A purchase after the 15th counts from the next month.
    if (jahr == kauf.year)
        betrag = betrag / 12 * (13 - kauf.monat());
    // With 1200 a year and a purchase month of 4, the purchase year gets 1200 / 12 * 9 = 900.
    return betrag;
}

int CVKosten::GetNextFreeJahr(unsigned idImmobilie)
{
    CDatum kauf;
    Kaufdatum(idImmobilie, kauf);
    int jahr = kauf.year;
    MYSQL_RES* res =
        NewQuery("SELECT MAX(Jahr) AS x FROM %s WHERE IDParent=%u ", GetFullTableName(), idImmobilie);
    if (res)
    {
        MYSQL_ROW row = FetchRow(res);
        // MAX returns a row even when the property has no costs, so only a nonzero value replaces
        // the purchase year; 2015 leads to 2016.
        if (row && GetIntField(row, "x") != 0)
            jahr = GetIntField(row, "x") + 1;
        FreeResult(res);
    }
    return jahr;
}

// The live constructor has already added its columns under the name vkosten; OfferCopy then set
// the new name, and the offer keys follow as the last columns.
CVKostenAngebot::CVKostenAngebot() : OfferCopy("vkostenangebote")
{
    RegisterOfferColumns("IDVKosten");
}

void CVKostenAngebot::SaveVKosten(unsigned idAngebot, unsigned idImmobilie, unsigned idParent)
{
    // The lambda runs after the live columns are copied and before the insert, so idParent
    // replaces the copied IDParent in the stored row.
    SaveCopies(idAngebot, Format("IDParent=%u", idImmobilie),
               [idParent](CVKostenAngebot& kopie) { kopie.IDParent = idParent; });
}

void CVKostenAngebot::SetIDAngebotByIDForeignAngebot(unsigned alt, unsigned neu)
{
    std::vector<unsigned> ids;
    MYSQL_RES* res = NewQuery("SELECT ID FROM %s WHERE IDAngebot=%u", GetFullTableName(), alt);
    if (!res)
        return;
    while (MYSQL_ROW row = FetchRow(res))
        ids.push_back(unsigned(GetIntField(row, "ID")));
    FreeResult(res);
    // The keys were collected first, so the result is released before this object is reused to
    // load and update each row.
    for (unsigned id : ids)
        if (Seek(int(id)))
        {
            IDAngebot = int(neu);
            QuickUpdate();
        }
}

std::string CVKosten::GridSql(int idParent)
{
    return Format("SELECT * FROM %s WHERE IDParent=%d ORDER BY ID", GetFullTableName(), idParent);
}

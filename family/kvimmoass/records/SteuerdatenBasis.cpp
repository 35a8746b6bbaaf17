/*
 * Binds the columns of the income and tax tables to record members and loads either record by
 * address. Each constructor registers its columns in m_Felder, through which the base class
 * reaches the members. Both GetByIDAdr methods go through loadByAddress and differ only in the
 * order they pass. The text getters turn stored codes into German words for display.
 */
#include "family/kvimmoass/records/SteuerdatenBasis.h"

#include "core/Escape.h"
#include "family/kvimmoass/records/EinkommenBasis.h"

namespace
{
// The first row of the table for the address in the given order; a blank record for 0.
unsigned int loadByAddress(CTabelle& into, unsigned int idAdr, const char* order)
{
    // Address 0 means no person: no query runs, and the record is emptied so that nothing of an
    // earlier person remains.
    if (!idAdr)
    {
        into.Blank();
        into.ID = 0;
        return 0;
    }
    // The order is appended straight after the number, so it must be empty or begin with a space.
    return LoadFirstRow(into, Format("SELECT * FROM %s WHERE IDAdr=%u%s", into.GetFullTableName(), idAdr, order));
}
} // namespace

CEinkommenBasis::CEinkommenBasis()
{
    m_strTable = "einkommen";
    // The strings are the database's column names and must keep their spelling, Kichensteuersatz
    // included. The type letter has to fit the member behind the pointer: 'i' an integer, 'm' a
    // CMoney, 'S' a std::string.
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("Jahr", &Jahr, 'i', 4, 0, 1);
    m_Felder.Add("Kichensteuersatz", &Kichensteuersatz, 'i', 1, 0, 0);
    m_Felder.Add("SteuerTabelle", &SteuerTabelle, 'i', 1, 0, 0);
    m_Felder.Add("Einkommen", &Einkommen, 'm', 12, 2, 0);
    m_Felder.Add("IndexProzent", &IndexProzent, 'm', 5, 2, 0);
    m_Felder.Add("IDAdrForeign", &IDAdrForeign, 'S', 10, 0, 1);
}

unsigned int CEinkommenBasis::GetByIDAdr(unsigned int idAdr)
{
    // Years sort ascending, so with rows for 2003 and 2005 the one of 2003 is loaded.
    return loadByAddress(*this, idAdr, " ORDER BY Jahr LIMIT 1");
}

std::string CEinkommenBasis::GetKirchensteuersatzString() const
{
    // The value is the rate itself, not an index; one without a case, such as 7, gives
    // "unbekannt".
    switch (Kichensteuersatz)
    {
    case 0:
        return "Keine";
    case 8:
        return "8 %";
    case 9:
        return "9 %";
    default:
        return "unbekannt";
    }
}

CSteuerdatenBasis::CSteuerdatenBasis()
{
    m_strTable = "steuerdaten";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("EigenheimzulageFaehig", &EigenheimzulageFaehig, 'i', 1, 0, 0);
    m_Felder.Add("EinkommenAusVuV", &EinkommenAusVuV, 'i', 1, 0, 0);
    m_Felder.Add("Familienstand", &Familienstand, 'i', 1, 0, 0);
    m_Felder.Add("Gueterstand", &Gueterstand, 'i', 1, 0, 0);
    m_Felder.Add("Steuerprogression", &Steuerprogression, 'm', 6, 2, 0);
    m_Felder.Add("Kinder", &Kinder, 'm', 5, 2, 0);
    m_Felder.Add("IDAdrForeign", &IDAdrForeign, 'S', 10, 0, 1);
}

unsigned int CSteuerdatenBasis::GetByIDAdr(unsigned int idAdr)
{
    // No order is given: should an address have several rows, the server decides which one is
    // loaded.
    return loadByAddress(*this, idAdr, "");
}

const char* CSteuerdatenBasis::GetFamilienstandText() const
{
    // A newly constructed record holds 0 and therefore reads "verheiratet". An unknown code gives
    // an empty text, never a null pointer, so the result can be printed directly.
    switch (Familienstand)
    {
    case 0:
        return "verheiratet";
    case 1:
        return "ledig";
    case 2:
        return "geschieden";
    case 3:
        return "verwitwet";
    default:
        return "";
    }
}

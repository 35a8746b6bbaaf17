#include "family/kvimmoass/records/PAZ.h"
#include "core/Escape.h"
#include "core/RowReading.h"
#include "family/kvimmoass/records/Person.h"

CPAZ::CPAZ()
{
    m_strTable = "personadresszuordnung";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDPerson", &IDPerson, 'i', 10, 0, 1);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("Adressart", &Adressart, 'S', 50, 50, 1);
}

unsigned CPAZ::Add(CPerson& person, int idAdr, const std::string& kind, bool quick)
{
    if (!person.ID || !idAdr)
        return 0;
    // A person may belong to one address in several kinds: only the same kind is the same link.
    if (unsigned id = LoadFirstRow(*this, Format("SELECT * FROM %s WHERE IDPerson=%u AND IDAdr=%d AND "
                                                 "Adressart='%s' ORDER BY ID LIMIT 1",
                                                 GetFullTableName(), person.ID, idAdr, Escape(kind).c_str())))
        return id;
    // Without an answer the link is unknown, not absent: adding it could make a second.
    if (!GetStatus())
        return 0;
    IDPerson = int(person.ID);
    IDAdr = idAdr;
    Adressart = kind;
    return quick ? QuickInsert(false) : unsigned(Insert());
}

int CPAZ::Remove(CPerson& person, int idAdr)
{
    return Delete(Format("IDPerson=%u AND IDAdr=%d", person.ID, idAdr).c_str());
}

int CPAZ::FillIfEmpty()
{
    if (GetCount() > 0)
        return 0;
    CPerson person;
    person.SetDatabase(GetDatabase());
    std::string personen = person.GetFullTableName();
    return Execute(
        Format("INSERT INTO %s (IDPerson, IDAdr, Adressart) SELECT ID, IDAdr, '' FROM %s WHERE IDAdr<>0 "
               "ORDER BY ID",
               GetFullTableName(), personen.c_str()));
}

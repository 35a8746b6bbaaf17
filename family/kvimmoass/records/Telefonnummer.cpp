/*
 * Maintains the index that leads from a phone number to its owner. SeekTelefon and Add both look
 * numbers up through loadByTelefon, Add in order to refuse duplicates. Rebuild walks the addresses
 * and their persons and passes each number through Add, using this record's own fields as working
 * storage, so their former content is lost. Since the first owner keeps a number, the order in
 * which Rebuild offers them decides who gets it.
 */
#include "family/kvimmoass/records/Telefonnummer.h"

#include "core/Escape.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"

CTelefonnummer::CTelefonnummer()
{
    m_strTable = "telefonnummer";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("IDPerson", &IDPerson, 'i', 10, 0, 1);
    m_Felder.Add("Telefon", &Telefon, 'S', 30, 0, 1);
}

bool CTelefonnummer::loadByTelefon(const std::string& telefon)
{
    MYSQL_RES* res =
        NewQuery("SELECT * FROM %s WHERE Telefon='%s'", GetFullTableName(), Escape(telefon).c_str());
    MYSQL_ROW row = FetchRow(res);
    // Both a row and its successful reading are needed. Otherwise the fields are blanked, so the
    // owner of a number sought before is not taken for this one's.
    const bool found = row && GetData(row);
    if (!found)
        Blank();
    FreeResult(res);
    return found;
}

void CTelefonnummer::SeekTelefon(const std::string& telefon)
{
    loadByTelefon(telefon);
}

void CTelefonnummer::Add()
{
    if (Telefon.empty() || IDAdr == 0)
        return;
    // The duplicate check needs a record of its own, because the look-up overwrites or clears the
    // fields waiting here to be inserted.
    CTelefonnummer existing;
    existing.SetDatabase(GetDatabase());
    if (existing.loadByTelefon(Telefon))
        return;
    ID = 0;
    QuickInsert(false);
}

void CTelefonnummer::Rebuild(RowProgress& progress)
{
    CAdresse adresse;
    CPerson person;
    adresse.SetDatabase(GetDatabase());
    person.SetDatabase(GetDatabase());
    progress.Show("Erzeuge Daten für Rufnummernidentifikation");

    // An address without a main number is passed over entirely, along with its fax number and its
    // persons.
    MYSQL_RES* adressen =
        adresse.NewQuery("SELECT * FROM %s WHERE LENGTH(Telefon) > 0", adresse.GetFullTableName());
    if (!adressen)
    {
        progress.Close();
        return;
    }
    progress.Start(int(adresse.GetRowCount(adressen)));
    while (MYSQL_ROW row = adresse.FetchRow(adressen))
    {
        progress.Step();
        adresse.GetData(row);
        const int idAdr = int(adresse.ID);
        // Sets all the fields anew for each number, since they still hold the previous one. Empty
        // numbers need no test here because Add drops them.
        auto add = [&](int idPerson, const std::string& telefon) {
            ID = 0;
            IDAdr = idAdr;
            IDPerson = idPerson;
            Telefon = telefon;
            Add();
        };
        // The address record is reused, and the person loop may have left a person selected, so
        // the selection goes back to 0 before the main number is built. That number comes first: a
        // mobile number equal to it stays indexed with person 0.
        adresse.SelectPerson(0);
        add(0, adresse.GetTelefonnummer());
        if (!adresse.Telefax.empty())
            add(0, adresse.GetTelefaxnummer());

        MYSQL_RES* personen =
            person.NewQuery("SELECT * FROM %s WHERE IDAdr=%d", person.GetFullTableName(), idAdr);
        // The row pointers of each result stay valid while the index statements run between.
        while (MYSQL_ROW prow = personen ? person.FetchRow(personen) : nullptr)
        {
            person.GetData(prow);
            const int idPerson = int(person.ID);
            if (!person.Durchwahl.empty())
            {
                // The person is selected before the extension number is built from the address; a
                // mobile number comes from the person record alone and needs no selection.
                adresse.SelectPerson(idPerson);
                add(idPerson, adresse.GetDurchwahlnummer(idPerson));
            }
            if (!person.Mobiltelefon.empty())
                add(idPerson, person.GetMobiltelefonnummer());
        }
        person.FreeResult(personen);
    }
    adresse.FreeResult(adressen);
    progress.Close();
}

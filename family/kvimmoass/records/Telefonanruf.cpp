/*
 * Stores incoming calls and ties them to addresses and persons through the number index,
 * CTelefonnummer. AddCall looks the number up as the call arrives, and AssignAll repeats the
 * look-up later for stored calls. AssignAdresse works the other way: it writes a given owner to
 * the calls and to the index, so later look-ups find it. Each method passes its own database to
 * the index record before using it.
 */
#include "family/kvimmoass/records/Telefonanruf.h"

#include "core/Escape.h"
#include "family/kvimmoass/records/Telefonnummer.h"

CTelefonanruf::CTelefonanruf()
{
    m_strTable = "telefonanruf";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("IDPerson", &IDPerson, 'i', 10, 0, 1);
    m_Felder.Add("Telefon", &Telefon, 'S', 30, 0, 1);
    m_Felder.Add("MSISDN", &MSISDN, 'S', 10, 0, 1);
    m_Felder.Add("Datum", &Datum, 'D', 8, 0, 1);
    m_Felder.Add("Zeit", &Zeit, 'Z', 0, 0, 1);
}

void CTelefonanruf::AddCall(const std::string& telefon, const std::string& msisdn)
{
    if (telefon.empty())
        return;
    CTelefonnummer nummer;
    nummer.SetDatabase(GetDatabase());
    nummer.SeekTelefon(telefon);
    // An unknown number leaves the index fields cleared, so the call is still recorded, with
    // address 0.
    IDAdr = nummer.IDAdr;
    IDPerson = nummer.IDPerson;
    Datum.Today();
    Zeit.Now();
    Telefon = telefon;
    MSISDN = msisdn;
    // The record may hold an earlier call; ID 0 makes this one a new row.
    ID = 0;
    Insert();
}

void CTelefonanruf::AssignAll(RowProgress& progress)
{
    CTelefonnummer nummer;
    nummer.SetDatabase(GetDatabase());
    progress.Show("Ordne aufgezeichneten Anrufen Adressen und Personen zu.");
    MYSQL_RES* res = NewQuery("SELECT * FROM %s WHERE Telefon!='0'", GetFullTableName());
    if (!res)
    {
        progress.Close();
        return;
    }
    progress.Start(int(GetRowCount(res)));
    while (MYSQL_ROW row = FetchRow(res))
    {
        progress.Step();
        // The whole row is loaded before two fields change, so the update writes the other columns
        // back with their stored values.
        GetData(row);
        nummer.SeekTelefon(Telefon);
        // Skipping here, before the assignment, keeps an owner set earlier from being overwritten
        // with 0.
        if (nummer.ID == 0)
            continue;
        IDAdr = nummer.IDAdr;
        IDPerson = nummer.IDPerson;
        QuickUpdate();
    }
    FreeResult(res);
    progress.Close();
}

void CTelefonanruf::AssignAdresse(int idAdr, int idPerson)
{
    if (Telefon.empty())
        return;
    const std::string telefon = Escape(Telefon);
    NewQuery("UPDATE %s SET IDAdr=%d, IDPerson=%d WHERE Telefon='%s'", GetFullTableName(), idAdr, idPerson,
             telefon.c_str());

    CTelefonnummer nummer;
    nummer.SetDatabase(GetDatabase());
    // The look-up comes first so that an existing index row is saved under its own ID. It clears
    // the fields when the number is unknown, which is why Telefon has to be set again afterwards.
    nummer.SeekTelefon(Telefon);
    nummer.Telefon = Telefon;
    nummer.IDAdr = idAdr;
    nummer.IDPerson = idPerson;
    nummer.QuickSave();
}

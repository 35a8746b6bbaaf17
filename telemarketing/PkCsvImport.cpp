/*
 * Imports prospects from a table with one person per row. ImportProspects walks the rows, reports
 * progress and counts what importRow returns; importRow writes person, private address, firm
 * address, their links and the prospect as one transaction. The order of the writes follows the
 * ids: each record is inserted before another one refers to it. Message turns the counts into the
 * text for the user.
 */
#include "telemarketing/PkCsvImport.h"
#include "core/InsertFailure.h"

#include "core/Table.h"
#include "core/Escape.h"
#include "core/Number.h"
#include "core/Transaktion.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/PAZ.h"
#include "family/kvimmoass/records/Person.h"
#include "telemarketing/PotentiellerKunde.h"

namespace
{
const char* const kVorgang = "Importiert aus CSV-Datei";

std::string wert(CTableRow& row, const char* title)
{
    return Trim(row.GetValue(title).GetDisplayText(), ' ');
}

// Closes the gap that an empty part leaves: name, empty title and first name joined by blanks give
// two blanks in a row, which become one.
std::string ohneDoppelteBlanks(std::string text)
{
    Replace(text, "  ", " ", true);
    return Trim(text, ' ');
}

// The firm address with that name, post code and town, so that the employees of one firm
// share it; 0 when there is none.
unsigned vorhandeneFirma(CAdresse& firma)
{
    // Both sides of each comparison are trimmed, so stray blanks do not produce a second firm. If
    // several addresses match, the lowest ID is taken.
    unsigned id = 0;
    if (MYSQL_RES* res = firma.NewQuery("SELECT ID FROM %s WHERE TRIM(FirmenName)='%s' AND TRIM(Plz)='%s' "
                                        "AND TRIM(Ort)='%s' ORDER BY ID LIMIT 1",
                                        firma.GetFullTableName(), Escape(Trim(firma.FirmenName)).c_str(),
                                        Escape(Trim(firma.Plz)).c_str(), Escape(Trim(firma.Ort)).c_str()))
    {
        if (MYSQL_ROW row = firma.FetchRow(res))
            id = unsigned(firma.GetLongField(row, "ID"));
        firma.FreeResult(res);
    }
    return id;
}

enum class Ergebnis
{
    Uebersprungen,
    Importiert,
    Fehler
};

Ergebnis importRow(CTableRow& row, bool& neueFirma)
{
    neueFirma = false;
    CPerson person;
    CAdresse privat, firma;
    CPotentiellerKunde pk;
    CPAZ paz;
    CVorgang vorgang;
    person.Anrede = wert(row, "Anrede");
    person.Name = wert(row, "Nachname");
    person.Vorname = wert(row, "Vorname");
    // Rows without a surname and persons already known are left before the transaction begins, so
    // nothing is written for them.
    if (person.Name.empty() || person.AlredyExists(0))
        return Ergebnis::Uebersprungen;

    // One row is one unit: a failed write removes what the row wrote before, so no link or
    // prospect points to a row that is not there.
    CTransaktion transaktion(person.GetDatabase());
    person.Titel = wert(row, "Titel");
    person.Position = wert(row, "Position");
    person.Email = wert(row, "fEmail");
    person.Mobiltelefon = wert(row, "fMobil");
    person.MobiltelefonPrivat = wert(row, "pMobil");
    person.Durchwahl = wert(row, "fTelefon");
    person.DurchwahlFax = wert(row, "fTelefax");
    const std::string geburt = wert(row, "GebDat");
    // A bare year becomes its first of January, so "1970" gives 01.01.1970. Ten characters are
    // taken as a full date; with any other length the date of birth stays unset.
    if (geburt.size() == 4)
        person.Geburtsdatum = CString("01.01." + geburt);
    else if (geburt.size() == 10)
        person.Geburtsdatum = geburt.c_str();
    person.SetAnsprache();
    if (!person.QuickInsert(false))
        return Ergebnis::Fehler;

    privat.Strasse = wert(row, "pStrasse");
    privat.Plz = wert(row, "pPLZ");
    privat.Ort = wert(row, "pOrt");
    privat.Telefon = wert(row, "pTelefon");
    privat.Telefax = wert(row, "pTelefax");
    privat.FirmenEmail = wert(row, "pEmail");
    privat.IDForeign = wert(row, "KNR");
    privat.Suchbegriff = ohneDoppelteBlanks(person.Name + " " + person.Titel + " " + person.Vorname);
    privat.SelectPerson(int(person.ID));
    privat.Briefanrede();
    if (!privat.QuickInsert(false))
        return Ergebnis::Fehler;
    // Person and address refer to each other, so this link has to wait until both have been
    // inserted and have their IDs.
    person.AssignAdresse(int(privat.ID));
    person.QuickUpdate();
    paz.Add(person, int(privat.ID), "privat", false);
    vorgang.InsertUserVorgang(privat.ID, kVorgang);

    firma.FirmenName = wert(row, "fName");
    firma.Strasse = wert(row, "fStrasse");
    firma.Plz = wert(row, "fPLZ");
    firma.Ort = wert(row, "fOrt");
    firma.Telefon = wert(row, "fTelefon");
    firma.Telefax = wert(row, "fTelefax");
    firma.Briefanrede();
    firma.Suchbegriff = GetLeft(firma.FirmenName, 50);
    if (!firma.FirmenName.empty())
    {
        // With a firm found, only its ID is used: street and telephone numbers of this row are not
        // written to it, and it does not count as new.
        if (const unsigned vorhanden = vorhandeneFirma(firma))
            firma.ID = vorhanden;
        else
        {
            if (!firma.QuickInsert(false))
                return Ergebnis::Fehler;
            neueFirma = true;
            vorgang.InsertUserVorgang(firma.ID, kVorgang);
        }
        // The same link record has just served the private address and is cleared before it takes
        // the firm.
        paz.Blank();
        paz.Add(person, int(firma.ID), "geschäftlich", false);
    }

    pk.IDPerson = person.ID;
    // A row without a firm name has no firm address, hence 0 here.
    pk.IDAdrFirma = firma.FirmenName.empty() ? 0 : firma.ID;
    pk.IDAdrPrivat = privat.ID;
    pk.Adressquelle = "Importiert MB";
    pk.Vorzimmer = wert(row, "fVorzimmer");
    pk.TelVorzimmer = wert(row, "fVorzimmerTelefon");
    pk.QuickInsert(false);
    if (!transaktion.Commit())
    {
        // The firm inserted above belongs to the failed transaction, so it is no longer reported
        // as new.
        neueFirma = false;
        return Ergebnis::Fehler;
    }
    return Ergebnis::Importiert;
}
} // namespace

// Skipped rows are not mentioned: of 10 rows with 2 skipped and 1 failed, the text tells of 7
// persons and 1 row not imported.
std::string PkCsvImportResult::Message() const
{
    CNumber p(personen, true), f(firmen, true);
    std::string text = Format("Es wurden %s Personen und %s Firmenadressen importiert", p.Str(), f.Str());
    if (fehler)
    {
        CNumber n(fehler, true);
        text += Format(fehler == 1 ? "\n%s Zeile konnte nicht importiert werden."
                                   : "\n%s Zeilen konnten nicht importiert werden.",
                       n.Str());
    }
    return text;
}

PkCsvImportResult ImportProspects(CTable& table, const std::function<void(int, int)>& progress)
{
    // Rows that could not be saved are counted and told in the summary.
    CInsertFailureToldByCaller toldHere;
    PkCsvImportResult result;
    const int anzahl = table.GetRowCount();
    for (int nr = 0; nr < anzahl; ++nr)
    {
        CTableRow* row = table.GetRow(UINT(nr));
        // Called before the row is handled and counted from 1, so skipped and failed rows advance
        // the display too. An empty function is allowed.
        if (progress)
            progress(nr + 1, anzahl);
        bool neueFirma = false;
        switch (importRow(*row, neueFirma))
        {
        case Ergebnis::Importiert:
            ++result.personen;
            // Only newly inserted firms count; ten employees of one new firm give 10 persons and 1
            // firm.
            result.firmen += neueFirma ? 1 : 0;
            break;
        case Ergebnis::Fehler:
            ++result.fehler;
            break;
        case Ergebnis::Uebersprungen:
            break;
        }
    }
    return result;
}

/*
 * Writes a property or an address with all its dependent rows to a text stream, reads such blocks
 * back, deletes them and reconciles imported addresses. Each group of rows is a count followed by
 * its records, and the reader takes the groups by position, so writer and reader must keep the
 * same order. Parent references in the stream belong to the sender and are replaced by the IDs
 * given out here. No function opens a transaction, so the caller must hold one to undo a partial
 * import or delete.
 */
#include "immoass/property/ImmobilienTransfer.h"

#include "core/Escape.h"
#include "immoass/property/Darlehen.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/calc/VKosten.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/property/Datensatz.h"
#include "immoass/property/DepotEinzahlung.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/MietJahr.h"
#include "immoass/property/Steuerdaten.h"
#include "immoass/property/Werbungskosten.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// Sets the integer column of that name (the ID or a parent reference) whatever member type
// the table binds it to.
void setzeSpalte(CTabelle& t, const char* name, unsigned wert)
{
    // An unknown name or a column that is not an integer is passed over silently. Writing through
    // unsigned also serves int members, as both have the same size and C++ permits that access.
    const CFeld* f = t.GetFeld(name);
    if (f && f->member && (f->type == 'i' || f->type == 'u'))
        *static_cast<unsigned*>(f->member) = wert;
}

// The rows of `sql` (ascending ID) written as a count and records, each followed by an empty line.
void zeilenSchreiben(std::ostream& os, CTabelle& t, const std::string& sql)
{
    CQuery q(t);
    t.Query(sql.c_str());
    // The count must precede the records because zeilenLesen learns from it how many to read.
    os << q.RowCount() << '\n';
    while (q.GetRowData())
    {
        DatensatzSchreiben(os, t);
        os << '\n';
    }
}

// The ascending ID order carries over to the receiver, which inserts the rows in the order of the
// stream.
std::string abfrage(CTabelle& t, const char* spalte, unsigned id)
{
    return Format("SELECT * FROM %s WHERE %s=%u ORDER BY ID", t.GetFullTableName(), spalte, id);
}

// Reads a count and that many records; each gets `spalte` = parent and is inserted when
// speichern. The IDs of the stored rows go to `ids` when given.
bool zeilenLesen(std::istream& is, CTabelle& t, const char* spalte, unsigned parent, bool speichern,
                 std::vector<unsigned>* ids = nullptr)
{
    // A count of 0 is valid and reads no records. Without speichern the records are still read in
    // full, which checks the stream and moves it on to the next group.
    int anzahl = 0;
    if (!kvstream::AnzahlLesen(is, anzahl))
        return false;
    for (int i = 0; i < anzahl; ++i)
    {
        if (!DatensatzLesen(is, t))
            return false;
        if (!speichern)
            continue;
        // Set after reading, because the record has just brought the sender's parent ID with it.
        setzeSpalte(t, spalte, parent);
        const unsigned id = t.QuickInsert(false);
        if (!id)
            return false;
        if (ids)
            ids->push_back(id);
    }
    return true;
}

// The IDs of the property's loans in ascending order.
std::vector<unsigned> darlehenDer(unsigned idImmobilie)
{
    CDarlehen darlehen;
    std::vector<unsigned> ids;
    CQuery q(darlehen);
    darlehen.Query(abfrage(darlehen, "IDImmobilie", idImmobilie).c_str());
    while (q.GetRowData())
        ids.push_back(darlehen.ID);
    return ids;
}

bool ausfuehren(CTabelle& t, const std::string& sql)
{
    return t.Execute(sql) != 0;
}

bool immobilieLesen(std::istream& is, CImmobilie& immobilie, bool speichern)
{
    // The ID the caller passed in decides where the property is stored. Reading the record may
    // overwrite it, so it is kept here and put back before QuickSave.
    const unsigned idVorher = immobilie.ID;
    if (!DatensatzLesen(is, immobilie))
        return false;
    unsigned id = 0;
    if (speichern)
    {
        setzeSpalte(immobilie, "ID", idVorher);
        if (!immobilie.QuickSave())
            return false;
        // Fetched only after saving, when a new property has its ID. In a mere check id stays 0
        // and is never written.
        id = immobilie.ID;
    }
    CVKosten vkosten;
    CWerbungskosten werbungskosten;
    CDepotEinzahlung depot;
    CMietJahr miete;
    // The same order as in ImmobilieSchreiben: costs, Werbungskosten, deposits, rents, then the
    // loans.
    if (!zeilenLesen(is, vkosten, "IDParent", id, speichern) ||
        !zeilenLesen(is, werbungskosten, "IDImmobilie", id, speichern) ||
        !zeilenLesen(is, depot, "IDImmobilie", id, speichern) || !zeilenLesen(is, miete, "IDImmobilie", id, speichern))
        return false;
    int darlehenAnzahl = 0;
    if (!kvstream::AnzahlLesen(is, darlehenAnzahl))
        return false;
    CDarlehen darlehen;
    CZinssatz zins;
    CTilgungssatz tilgung;
    // Loans cannot go through zeilenLesen, since each record is followed by its own two groups of
    // stages. These need the new loan ID, so the loan is inserted before they are read.
    for (int i = 0; i < darlehenAnzahl; ++i)
    {
        if (!DatensatzLesen(is, darlehen))
            return false;
        unsigned idDarlehen = 0;
        if (speichern)
        {
            setzeSpalte(darlehen, "IDImmobilie", id);
            idDarlehen = darlehen.QuickInsert(false);
            if (!idDarlehen)
                return false;
        }
        if (!zeilenLesen(is, zins, "IDDarlehen", idDarlehen, speichern) ||
            !zeilenLesen(is, tilgung, "IDDarlehen", idDarlehen, speichern))
            return false;
    }
    return true;
}
} // namespace

std::ostream& ImmobilieSchreiben(std::ostream& os, CImmobilie& immobilie)
{
    const unsigned id = immobilie.ID;
    DatensatzSchreiben(os, immobilie);
    os << '\n';
    CVKosten vkosten;
    zeilenSchreiben(os, vkosten, abfrage(vkosten, "IDParent", id));
    CWerbungskosten werbungskosten;
    zeilenSchreiben(os, werbungskosten, abfrage(werbungskosten, "IDImmobilie", id));
    CDepotEinzahlung depot;
    zeilenSchreiben(os, depot, abfrage(depot, "IDImmobilie", id));
    CMietJahr miete;
    zeilenSchreiben(os, miete, abfrage(miete, "IDImmobilie", id));

    // The loans are listed first: writing a loan's stages runs statements of their own.
    const std::vector<unsigned> ids = darlehenDer(id);
    CDarlehen darlehen;
    // The loan count comes from the ID list, and each loan is then fetched singly, followed by its
    // Zinssatz rows and its Tilgungssatz rows.
    os << ids.size() << '\n';
    for (unsigned idDarlehen : ids)
    {
        darlehen.Seek(int(idDarlehen));
        DatensatzSchreiben(os, darlehen);
        os << '\n';
        CZinssatz zins;
        zeilenSchreiben(os, zins, abfrage(zins, "IDDarlehen", idDarlehen));
        CTilgungssatz tilgung;
        zeilenSchreiben(os, tilgung, abfrage(tilgung, "IDDarlehen", idDarlehen));
    }
    return os;
}

bool ImmobilieEinlesen(std::istream& is, CImmobilie& immobilie)
{
    return immobilieLesen(is, immobilie, true);
}

// Nothing is stored, but the stream is consumed and immobilie is overwritten with the values read.
// An import after the check has to start again from the beginning of the block.
bool ImmobiliePruefen(std::istream& is, CImmobilie& immobilie)
{
    return immobilieLesen(is, immobilie, false);
}

// The results are joined with &=, which does not short-circuit, so later deletes still run after a
// failure. With mitImmobilie false the property row stays and only its dependent rows go.
bool ImmobilieLoeschen(CImmobilie& immobilie, bool mitImmobilie)
{
    const unsigned id = immobilie.ID;
    bool ok = true;
    CVKosten vkosten;
    ok &= ausfuehren(vkosten, Format("DELETE FROM %s WHERE IDParent=%u", vkosten.GetFullTableName(), id));
    CWerbungskosten werbungskosten;
    CDepotEinzahlung depot;
    CMietJahr miete;
    for (CTabelle* t : {static_cast<CTabelle*>(&werbungskosten), static_cast<CTabelle*>(&depot),
                        static_cast<CTabelle*>(&miete)})
        ok &= ausfuehren(*t, Format("DELETE FROM %s WHERE IDImmobilie=%u", t->GetFullTableName(), id));

    // The loan IDs are listed before anything is removed from the loans, as the stages can be
    // found only through them.
    const std::vector<unsigned> ids = darlehenDer(id);
    CZinssatz zins;
    CTilgungssatz tilgung;
    for (unsigned idDarlehen : ids)
    {
        ok &= ausfuehren(zins, Format("DELETE FROM %s WHERE IDDarlehen=%u", zins.GetFullTableName(), idDarlehen));
        ok &=
            ausfuehren(tilgung, Format("DELETE FROM %s WHERE IDDarlehen=%u", tilgung.GetFullTableName(), idDarlehen));
        CDarlehen zweites;
        // A loan that can no longer be found is skipped and does not count as a failure.
        if (zweites.Seek(int(idDarlehen)))
            ok &= zweites.QuickDelete("") != 0;
    }
    if (mitImmobilie)
        ok &= immobilie.QuickDelete("") != 0;
    return ok;
}

// Persons, tax data and incomes follow the address in the order in which AdresseEinlesen expects
// them.
std::ostream& AdresseSchreiben(std::ostream& os, CAdresse& adresse)
{
    const unsigned id = adresse.ID;
    DatensatzSchreiben(os, adresse);
    os << '\n';
    CPerson person;
    zeilenSchreiben(os, person, abfrage(person, "IDAdr", id));
    CSteuerdaten steuerdaten;
    zeilenSchreiben(os, steuerdaten, abfrage(steuerdaten, "IDAdr", id));
    CEinkommen einkommen;
    zeilenSchreiben(os, einkommen, abfrage(einkommen, "IDAdr", id));
    return os;
}

bool AdresseEinlesen(std::istream& is, CAdresse& adresse)
{
    const unsigned idVorher = adresse.ID;
    if (!DatensatzLesen(is, adresse))
        return false;
    // As with properties, the caller's ID replaces the one from the stream; AdressenUebernehmen
    // passes 0.
    setzeSpalte(adresse, "ID", idVorher);
    if (!adresse.QuickSave())
        return false;
    const unsigned id = adresse.ID;

    CPerson person;
    int anzahl = 0;
    if (!kvstream::AnzahlLesen(is, anzahl))
        return false;
    // Persons have a loop of their own because they are tied to the address through AssignAdresse,
    // not by setting a single column.
    for (int i = 0; i < anzahl; ++i)
    {
        if (!DatensatzLesen(is, person))
            return false;
        person.AssignAdresse(int(id));
        if (!person.QuickInsert(false))
            return false;
    }
    CSteuerdaten steuerdaten;
    CEinkommen einkommen;
    return zeilenLesen(is, steuerdaten, "IDAdr", id, true) && zeilenLesen(is, einkommen, "IDAdr", id, true);
}

// Removes just the rows that hang on the address; the address row itself is left in place.
bool AdresseLoeschen(CAdresse& adresse)
{
    const unsigned id = adresse.ID;
    CPerson person;
    CSteuerdaten steuerdaten;
    CEinkommen einkommen;
    bool ok = true;
    for (CTabelle* t : {static_cast<CTabelle*>(&person), static_cast<CTabelle*>(&steuerdaten),
                        static_cast<CTabelle*>(&einkommen)})
        ok &= ausfuehren(*t, Format("DELETE FROM %s WHERE IDAdr=%u", t->GetFullTableName(), id));
    return ok;
}

// Decides between an imported address and the local one it stems from. Say the import was stored
// as 50 with IDOriginal 12: if local 12 is missing or was edited earlier, 50 takes over the number
// 12; otherwise 50 is deleted. Equal dates favour the local row.
bool AdresseZuordnen(CAdresse& adresse)
{
    const unsigned neu = adresse.ID;
    const unsigned original = unsigned(adresse.IDOriginal);
    // Without an origin of its own the import is a new address: it stays as it is.
    if (original == 0 || original == neu)
        return true;

    CAdresse lokal;
    const bool vorhanden = lokal.Seek(int(original)) != 0;
    CPerson person;
    CSteuerdaten steuerdaten;
    CEinkommen einkommen;
    const std::vector<CTabelle*> abhaengige = {&person, &steuerdaten, &einkommen};
    bool ok = true;

    if (!vorhanden || lokal.LastEdit.Long() < adresse.LastEdit.Long())
    {
        // The import wins: the local row and its dependants go, the import takes the ID.
        if (vorhanden)
        {
            ok &= ausfuehren(adresse, Format("DELETE FROM %s WHERE ID=%u", adresse.GetFullTableName(), original));
            for (CTabelle* t : abhaengige)
                ok &= ausfuehren(*t, Format("DELETE FROM %s WHERE IDAdr=%u", t->GetFullTableName(), original));
        }
        // Makes sure the number is really free before the import is moved to it; a row still there
        // would leave two addresses claiming one ID.
        if (!ok || adresse.CountRows(Format("SELECT COUNT(*) FROM %s WHERE ID=%u", adresse.GetFullTableName(),
                                            original)) != 0)
            return false;
        ok &= ausfuehren(adresse, Format("UPDATE %s SET ID=%u WHERE ID=%u", adresse.GetFullTableName(), original, neu));
        // The dependent rows were stored under the new ID and must follow the address to its
        // original one, or they would point at a number that no longer exists.
        for (CTabelle* t : abhaengige)
            ok &= ausfuehren(*t, Format("UPDATE %s SET IDAdr=%u WHERE IDAdr=%u", t->GetFullTableName(), original, neu));
        // The record in memory follows only when every statement worked.
        if (ok)
            adresse.ID = original;
        return ok;
    }

    // The local row is as new or newer: it keeps its persons, tax data and incomes; the
    // imported row goes with its own.
    ok &= ausfuehren(adresse, Format("DELETE FROM %s WHERE ID=%u", adresse.GetFullTableName(), neu));
    for (CTabelle* t : abhaengige)
        ok &= ausfuehren(*t, Format("DELETE FROM %s WHERE IDAdr=%u", t->GetFullTableName(), neu));
    return ok;
}

/*
 * Stores a property calculation as an offer row plus copies of its dependent rows, and carries
 * such an offer back into the live tables. SaveWithCopies writes the offer row first, because the
 * copies are filed under its ID; LoadWithCopies runs the other way through SetImmobilie and
 * SetSteuerdaten. KeepCopies and RestoreKept belong together: one parks the copies under a
 * placeholder row, the other brings them back. The whole operations open a CTransaktion and report
 * success only after Commit, while the helpers they call open none and may leave a half-done state
 * on failure.
 */
#include "immoass/property/ImmobilienAngebot.h"

#include "core/Escape.h"
#include "core/OrphanRows.h"
#include "core/Transaktion.h"
#include "immoass/property/DarlehenAngebot.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/property/TilgungssatzAngebot.h"
#include "immoass/calc/VKosten.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/property/DepotEinzahlungAngebot.h"
#include "immoass/property/EinkommenAngebot.h"
#include "immoass/property/ImmoErwerberTextAngebot.h"
#include "immoass/property/MietenAngebot.h"
#include "immoass/property/RowQueries.h"
#include "immoass/property/SteuerdatenAngebot.h"
#include "immoass/property/WerbungskostenAngebot.h"
#include "platform/afxbase/CodePage.h"

#include <initializer_list>
#include <vector>

// The base constructor has already run, so these four columns come on top of what it registered,
// and the table name set here is the one that counts. Each entry binds a column to the address of
// a member of this object.
CImmobilienAngebot::CImmobilienAngebot()
{
    m_strTable = "immobilienangebote";
    m_Felder.Add("IDImmobilie", &IDImmobilie, 'i', 10, 0, 1);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("Angebotsbezeichnung", &Angebotsbezeichnung, 'S', 100, 0, 0);
    m_Felder.Add("Datum", &Datum, 'D', 10, 0, 1);
}

// The pointer assignments go through CImmobilie, which knows nothing of these four members. A
// further column of the offer needs a line here as well as in the constructor.
void CImmobilienAngebot::copyOwnColumns(const CImmobilienAngebot& other)
{
    IDImmobilie = other.IDImmobilie;
    IDAdr = other.IDAdr;
    Angebotsbezeichnung = other.Angebotsbezeichnung;
    Datum = other.Datum;
}

// Takes over a property without becoming it: offer 7 assigned from property 42 stays ID 7 and gets
// IDImmobilie 42. Buyer, name and date are not touched, so SaveWithCopies may set them beforehand.
// Null or the object itself changes nothing.
CImmobilienAngebot& CImmobilienAngebot::operator=(const CImmobilie* immobilie)
{
    if (!immobilie || immobilie == this)
        return *this;
    // Kept aside because the base assignment may bring in the ID of the live record, which would
    // make a later Update hit the wrong offer.
    const unsigned int eigene = ID;
    CImmobilie::operator=(immobilie);
    ID = eigene;
    IDImmobilie = immobilie->ID;
    return *this;
}

// The static type of the pointer chooses between the two assignments: a CImmobilie pointer keeps
// the offer's ID, a pointer to an offer makes this object a full double of the other.
CImmobilienAngebot& CImmobilienAngebot::operator=(const CImmobilienAngebot* other)
{
    if (!other || other == this)
        return *this;
    // The cast selects the base overload for the property columns; the offer's own four follow
    // separately.
    CImmobilie::operator=(static_cast<const CImmobilie*>(other));
    copyOwnColumns(*other);
    return *this;
}

namespace
{
// The offer's copies of one table, oldest first; false when they cannot be read.
template <class Copy> bool readCopies(CDatenbank* db, unsigned idAngebot, std::vector<Copy>& zeilen)
{
    // One record serves as the row buffer and is copied into the vector after each fetch. All rows
    // are thus in memory before insertLive runs its first insert.
    Copy kopie;
    kopie.SetDatabase(db);
    CQuery q(kopie);
    if (!kopie.NewQuery("SELECT * FROM %s WHERE IDAngebot=%u ORDER BY ID", kopie.GetFullTableName(),
                        idAngebot))
        return false;
    while (q.GetRowData())
        zeilen.push_back(kopie);
    return true;
}

// Inserts a live row for each of the offer's copies of one table; own sets the owner of the
// new row. inserted(copy, live row) follows each row written. False when anything failed.
template <class Live, class Copy, class Owner, class Inserted>
bool insertLive(CDatenbank* db, unsigned idAngebot, Owner own, Inserted inserted)
{
    std::vector<Copy> kopien;
    if (!readCopies(db, idAngebot, kopien))
        return false;
    for (const Copy& kopie : kopien)
    {
        // A fresh record per copy keeps values of the previous row from leaking into the next.
        Live live;
        live.SetDatabase(db);
        live.CopyFields(kopie);
        // Runs after CopyFields, so the new owner wins over any owner column that came along with
        // the copy.
        own(live);
        if (!live.Insert())
            return false;
        // Called only after a successful insert, when the live row has its new ID; the loans need
        // that ID for their stages.
        inserted(kopie, live);
    }
    return true;
}

// The form for tables without dependent rows: Live and Copy are named by the caller, Owner is
// deduced, and the callback does nothing.
template <class Live, class Copy, class Owner> bool insertLive(CDatenbank* db, unsigned idAngebot, Owner own)
{
    return insertLive<Live, Copy>(db, idAngebot, own, [](const Copy&, const Live&) {});
}

// The format must take the table name as %s first and the ID as %u second. A zero result of
// Execute counts as failure.
bool deleteWhere(CTabelle& table, const char* format, unsigned id)
{
    return table.Execute(Format(format, table.GetFullTableName(), id)) != 0;
}
} // namespace

// Works without a transaction of its own: a return of 0 may leave the live tables partly replaced,
// so the caller has to hold one, as LoadWithCopies does.
unsigned CImmobilienAngebot::SetImmobilie(CImmobilie* immobilie)
{
    if (!immobilie)
        return 0;
    CDatenbank* db = GetDatabase();
    CImmobilie suche;
    suche.SetDatabase(db);
    const std::vector<unsigned> gefunden = rowquery::keys(
        suche, Format("SELECT ID FROM %s WHERE Bezeichnung='%s' AND Einheit='%s'", suche.GetFullTableName(),
                      Escape(Bezeichnung).c_str(), Escape(Einheit).c_str()));
    // If several properties share name and unit, the first row returned is overwritten and the
    // others stay as they are. 0 stands for no match and leads to an insert.
    const unsigned idGefunden = gefunden.empty() ? 0 : gefunden.front();

    // The order matters: the assignment may carry the offer's ID into the live record, so the ID
    // found is set afterwards. Otherwise Update would address a property by an offer's number.
    immobilie->operator=(static_cast<const CImmobilie*>(this));
    immobilie->ID = idGefunden;
    if (idGefunden ? !immobilie->Update("") : !immobilie->Insert())
        return 0;
    const unsigned idLive = immobilie->ID;

    // The live loans go with their stages; a new property has none.
    CDarlehen darlehen;
    darlehen.SetDatabase(db);
    CZinssatz zins;
    zins.SetDatabase(db);
    CTilgungssatz tilg;
    tilg.SetDatabase(db);
    // The stages know only their loan, not the property. They must go while the loan rows can
    // still be listed, so the loans themselves are deleted after this loop.
    for (unsigned idDarlehen :
         rowquery::keys(darlehen, Format("SELECT * FROM %s WHERE IDImmobilie=%u ORDER BY ID",
                                         darlehen.GetFullTableName(), idLive)))
        if (!deleteWhere(zins, "DELETE FROM %s WHERE IDDarlehen=%u", idDarlehen) ||
            !deleteWhere(tilg, "DELETE FROM %s WHERE IDDarlehen=%u", idDarlehen))
            return 0;
    if (!deleteWhere(darlehen, "DELETE FROM %s WHERE IDImmobilie=%u", idLive))
        return 0;
    CZinssatzAngebot zinsKopie;
    zinsKopie.SetDatabase(db);
    CTilgungssatzAngebot tilgKopie;
    tilgKopie.SetDatabase(db);
    // Loans get new IDs; their stages follow them there.
    if (!insertLive<CDarlehen, CDarlehenAngebot>(
            db, ID, [idLive](CDarlehen& d) { d.IDImmobilie = int(idLive); },
            [&](const CDarlehenAngebot& kopie, const CDarlehen& live) {
                // The first ID names the copied loan, the second the live loan just inserted. If
                // copy 5 became loan 90, the stages kept for 5 are written under 90.
                zinsKopie.InsertZinssatz(kopie.ID, live.ID);
                tilgKopie.InsertTilgungssatz(kopie.ID, live.ID);
            }))
        return 0;

    CMietJahr mieten;
    mieten.SetDatabase(db);
    CWerbungskosten werbungskosten;
    werbungskosten.SetDatabase(db);
    CVKosten vkosten;
    vkosten.SetDatabase(db);
    CDepotEinzahlung depot;
    depot.SetDatabase(db);
    // Each table is emptied before its copies are inserted, so old and new rows never mix. The
    // chain stops at the first failure. Note that the costs refer to the property through
    // IDParent, unlike the other tables.
    const bool ok =
        deleteWhere(mieten, "DELETE FROM %s WHERE IDImmobilie=%u", idLive) &&
        insertLive<CMietJahr, CMietenAngebot>(db, ID, [idLive](CMietJahr& m) { m.IDImmobilie = idLive; }) &&
        deleteWhere(werbungskosten, "DELETE FROM %s WHERE IDImmobilie=%u", idLive) &&
        insertLive<CWerbungskosten, CWerbungskostenAngebot>(
            db, ID, [idLive](CWerbungskosten& w) { w.IDImmobilie = idLive; }) &&
        deleteWhere(vkosten, "DELETE FROM %s WHERE IDParent=%u", idLive) &&
        insertLive<CVKosten, CVKostenAngebot>(db, ID, [idLive](CVKosten& v) { v.IDParent = idLive; }) &&
        deleteWhere(depot, "DELETE FROM %s WHERE IDImmobilie=%u", idLive) &&
        insertLive<CDepotEinzahlung, CDepotEinzahlungAngebot>(
            db, ID, [idLive](CDepotEinzahlung& d) { d.IDImmobilie = idLive; });
    return ok ? idLive : 0;
}

// Empties and refills the tax data, then the incomes; a failure skips the steps after it. Nothing
// is returned, so the caller has only its Commit to judge by.
void CImmobilienAngebot::SetSteuerdaten(unsigned idAdr)
{
    CDatenbank* db = GetDatabase();
    CSteuerdaten steuerdaten;
    steuerdaten.SetDatabase(db);
    CEinkommen einkommen;
    einkommen.SetDatabase(db);
    // The copies go to the buyer they replace the data of: the buyer they were saved for may
    // be another one.
    if (deleteWhere(steuerdaten, "DELETE FROM %s WHERE IDAdr=%u", idAdr) &&
        insertLive<CSteuerdaten, CSteuerdatenAngebot>(db, ID,
                                                      [idAdr](CSteuerdaten& s) { s.IDAdr = idAdr; }) &&
        deleteWhere(einkommen, "DELETE FROM %s WHERE IDAdr=%u", idAdr))
        insertLive<CEinkommen, CEinkommenAngebot>(db, ID, [idAdr](CEinkommen& e) { e.IDAdr = idAdr; });
}

void CImmobilienAngebot::SetIDAdrByIDForeignAdr(const std::string& key, unsigned idAdr)
{
    // LEFT counts characters, so the key is cut by characters too.
    const std::string kopf = Utf8Left(key, 10);
    // The matching offers are collected first and the query object leaves its scope before the
    // updates start, so no row is changed while the result is still being read.
    std::vector<CImmobilienAngebot> angebote;
    {
        CImmobilienAngebot zeile;
        zeile.SetDatabase(GetDatabase());
        CQuery q(zeile);
        if (!zeile.NewQuery("SELECT * FROM %s WHERE LEFT(Angebotsbezeichnung, 10)='%s'",
                            zeile.GetFullTableName(), Escape(kopf).c_str()))
            return;
        while (q.GetRowData())
            angebote.push_back(zeile);
    }
    for (CImmobilienAngebot& angebot : angebote)
    {
        angebot.IDAdr = idAdr;
        // The text to remove is cut from the stored name, not taken from the key, so it fits the
        // stored spelling even if the SQL comparison ignores case. With the key "0000000123", the
        // name "0000000123Haus" becomes "Haus". An empty name skips Replace, as there is nothing
        // to search for.
        const std::string erste = Utf8Left(angebot.Angebotsbezeichnung, 10);
        if (!erste.empty())
            Replace(angebot.Angebotsbezeichnung, erste, "");
        angebot.QuickUpdate();
    }
}

// The left join finds offers whose IDAdr has no address row, which includes IDAdr 0 and so a
// placeholder left by KeepCopies. Offers go first, because only then do their copies count as
// orphans. The result speaks for the offers alone.
int CImmobilienAngebot::DeleteUnuseables()
{
    const int ok = DeleteOrphanRows(
        *this, "SELECT I.ID FROM %s I LEFT JOIN %s A ON I.IDAdr=A.ID WHERE A.ID IS NULL", "adressen");
    // The copies of the offers just removed, and any other copy without its offer, go too:
    // loans before their stages.
    CDatenbank* db = GetDatabase();
    // The forwarding reference lets each table be passed as a temporary that lives just for its
    // own clean-up call.
    auto clean = [db](auto&& table) {
        table.SetDatabase(db);
        table.DeleteUnuseables();
    };
    clean(CMietenAngebot());
    clean(CWerbungskostenAngebot());
    clean(CVKostenAngebot());
    clean(CDepotEinzahlungAngebot());
    clean(CSteuerdatenAngebot());
    clean(CEinkommenAngebot());
    clean(CImmoErwerberTextAngebot());
    clean(CDarlehenAngebot());
    clean(CZinssatzAngebot());
    clean(CTilgungssatzAngebot());
    return ok;
}

bool CImmobilienAngebot::SaveWithCopies(const CImmobilie& immobilie, unsigned idAdr, const std::string& name)
{
    // The whole record and the number of undo entries are remembered, since the assignments and
    // the write below change the object long before Commit decides.
    const CImmobilienAngebot vorher(*this);
    const size_t undoVorher = GetUndoCount();
    CDatenbank* db = GetDatabase();
    CTransaktion transaktion(db);
    Datum.Today();
    Angebotsbezeichnung = name;
    IDAdr = idAdr;
    *this = &immobilie;
    // The pointer assignment above kept this offer's ID, so it still tells a stored offer (update)
    // from a new one with ID 0 (insert).
    bool ok = ID ? Update("") != 0 : Insert() != 0;
    if (ok)
    {
        CDarlehenAngebot darlehen;
        CMietenAngebot mieten;
        CWerbungskostenAngebot werbungskosten;
        CVKostenAngebot vkosten;
        CDepotEinzahlungAngebot depot;
        CSteuerdatenAngebot steuerdaten;
        CEinkommenAngebot einkommen;
        CImmoErwerberTextAngebot text;
        for (CTabelle* t : std::initializer_list<CTabelle*>{&darlehen, &mieten, &werbungskosten, &vkosten,
                                                            &depot, &steuerdaten, &einkommen, &text})
            t->SetDatabase(db);
        // From here ID is that of the written offer row. immobilie.ID and IDImmobilie name the
        // same property, as the assignment has just set one from the other. Tax data and incomes
        // hang on the buyer and therefore take idAdr instead.
        darlehen.SaveDarlehen(ID, immobilie.ID, IDImmobilie);
        mieten.SaveMieten(ID, immobilie.ID, IDImmobilie);
        werbungskosten.SaveWerbungskosten(ID, immobilie.ID, IDImmobilie);
        vkosten.SaveVKosten(ID, immobilie.ID, IDImmobilie);
        depot.SaveDepotEinzahlung(ID, immobilie.ID, IDImmobilie);
        steuerdaten.SaveSteuerdaten(ID, idAdr);
        einkommen.SaveEinkommen(ID, idAdr);
        text.SaveImmoErwerberText(ID, immobilie.ID, IDImmobilie, idAdr);
        ok = transaktion.Commit();
    }
    if (ok)
        return true;
    *this = vorher;
    // The copy put back above includes the ID, so an offer whose insert failed counts as new
    // again. The undo entries added during the attempt go as well.
    DropUndoAfter(undoVorher);
    return false;
}

// SetImmobilie must come first: it settles which live property is used and puts its ID into
// immobilie, and the buyer's text is then stored under that ID. On failure the record in memory is
// put back by hand, since a transaction covers only the database.
bool CImmobilienAngebot::LoadWithCopies(CImmobilie& immobilie, unsigned idAdr)
{
    const CImmobilie vorher(immobilie);
    CTransaktion transaktion(GetDatabase());
    bool ok = SetImmobilie(&immobilie) != 0;
    if (ok)
    {
        SetSteuerdaten(idAdr);
        CImmoErwerberTextAngebot text;
        text.SetDatabase(GetDatabase());
        text.SetImmoErwerberText(ID, immobilie.ID, idAdr);
        ok = transaktion.Commit();
    }
    if (!ok)
        immobilie = vorher;
    return ok;
}

bool CImmobilienAngebot::DeleteCopies(CDatenbank* db, unsigned idAngebot)
{
    const std::string bedingung = Format("IDAngebot=%u", idAngebot);
    CWerbungskostenAngebot werbungskosten;
    CMietenAngebot mieten;
    // The loan copies take their copied stages with them.
    CDarlehenAngebot darlehen;
    CVKostenAngebot vkosten;
    CDepotEinzahlungAngebot depot;
    CSteuerdatenAngebot steuerdaten;
    CEinkommenAngebot einkommen;
    CImmoErwerberTextAngebot text;
    bool ok = true;
    for (CTabelle* t : std::initializer_list<CTabelle*>{&werbungskosten, &mieten, &darlehen, &vkosten, &depot,
                                                        &steuerdaten, &einkommen, &text})
    {
        t->SetDatabase(db);
        // Delete stands on the left of && so that it runs for every table even after an earlier
        // failure; swapped, the first failure would skip the rest.
        ok = t->Delete(bedingung.c_str()) != 0 && ok;
    }
    return ok;
}

namespace
{
// Every table that keeps rows under an offer's ID, the loans' stage copies included.
bool moveCopies(CDatenbank* db, unsigned von, unsigned nach)
{
    CWerbungskostenAngebot werbungskosten;
    CMietenAngebot mieten;
    CDarlehenAngebot darlehen;
    CZinssatzAngebot zins;
    CTilgungssatzAngebot tilg;
    CVKostenAngebot vkosten;
    CDepotEinzahlungAngebot depot;
    CSteuerdatenAngebot steuerdaten;
    CEinkommenAngebot einkommen;
    CImmoErwerberTextAngebot text;
    for (CTabelle* t : std::initializer_list<CTabelle*>{&werbungskosten, &mieten, &darlehen, &zins, &tilg,
                                                        &vkosten, &depot, &steuerdaten, &einkommen, &text})
    {
        t->SetDatabase(db);
        if (!t->Execute(
                Format("UPDATE %s SET IDAngebot=%u WHERE IDAngebot=%u", t->GetFullTableName(), nach, von)))
            return false;
    }
    return true;
}
} // namespace

// Only the copies move; the offer row itself stays. The caller must hold on to the old row too,
// because RestoreKept needs it as alt.
unsigned CImmobilienAngebot::KeepCopies(CDatenbank* db, unsigned idAngebot)
{
    CImmobilienAngebot platzhalter;
    platzhalter.SetDatabase(db);
    CTransaktion transaktion(platzhalter.GetDatabase());
    const unsigned id = platzhalter.QuickInsert(false);
    // The placeholder must exist first, as its new ID is the target of the move. Any failure
    // returns before or at Commit, so the caller gets no usable ID.
    if (!id || !moveCopies(platzhalter.GetDatabase(), idAngebot, id) || !transaktion.Commit())
        return 0;
    return id;
}

bool CImmobilienAngebot::RestoreKept(CDatenbank* db, const CImmobilienAngebot& alt, unsigned platzhalter)
{
    CImmobilienAngebot angebot(alt);
    angebot.SetDatabase(db);
    CTransaktion transaktion(angebot.GetDatabase());
    CDatenbank* d = angebot.GetDatabase();
    // The order is essential. With offer 7 and placeholder 31, the newer copies under 7 are
    // deleted first, then those under 31 move to 7; the other way round, the delete would take the
    // restored ones too. The placeholder is removed by SQL because angebot carries the ID of alt.
    return DeleteCopies(d, alt.ID) && moveCopies(d, platzhalter, alt.ID) && angebot.QuickUpdate() != 0 &&
           angebot.Execute(Format("DELETE FROM %s WHERE ID=%u", angebot.GetFullTableName(), platzhalter)) &&
           transaktion.Commit();
}

bool CImmobilienAngebot::DeleteWithCopies(CDatenbank* db, unsigned idAngebot)
{
    CImmobilienAngebot angebot;
    angebot.SetDatabase(db);
    CTransaktion transaktion(angebot.GetDatabase());
    // The early return leaves without Commit, so copies already deleted are not given up on their
    // own.
    if (!DeleteCopies(angebot.GetDatabase(), idAngebot) ||
        !angebot.Execute(Format("DELETE FROM %s WHERE ID=%u", angebot.GetFullTableName(), idAngebot)))
        return false;
    return transaktion.Commit();
}

// ID settles the order of offers saved on the same day.
std::string CImmobilienAngebot::ListeSql(int idAdr)
{
    return Format("SELECT * FROM %s WHERE IDAdr =%d ORDER BY Datum, ID", GetFullTableName(), idAdr);
}

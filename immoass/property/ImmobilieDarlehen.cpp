// The loans of a property in the database: by their number, the main loan that takes up the
// equity, the take-over of another property's financing, and the deletes of a property's rows.
#include "core/Escape.h"
#include "core/Global.h"
#include "core/InsertFailure.h"
#include "core/Transaktion.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/calc/VKosten.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/property/Immobilie.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// The IDs of a property's loans in ID order: the number of a loan is its position here.
std::vector<unsigned> darlehenIDs(CDatenbank* db, unsigned idImmobilie)
{
    std::vector<unsigned> ids;
    CDarlehen zeile;
    zeile.SetDatabase(db);
    MYSQL_RES* res = zeile.NewQuery("SELECT ID FROM %s WHERE IDImmobilie=%u ORDER BY ID",
                                    zeile.GetFullTableName(), idImmobilie);
    if (!res)
        return ids;
    while (MYSQL_ROW row = zeile.FetchRow(res))
        ids.push_back(unsigned(zeile.GetLongField(row, "ID")));
    zeile.FreeResult(res);
    return ids;
}

int zahl(const std::string& text)
{
    return int(std::strtol(text.c_str(), nullptr, 10));
}

// Copies the rate and repayment stages of one loan to another; the quick form records no undo.
template <class Stufe> void kopiereStufen(CDatenbank* db, unsigned von, unsigned nach, bool quick)
{
    Stufe leser;
    leser.SetDatabase(db);
    MYSQL_RES* res =
        leser.NewQuery("SELECT * FROM %s WHERE IDDarlehen=%u ORDER BY ID", leser.GetFullTableName(), von);
    if (!res)
        return;
    while (MYSQL_ROW row = leser.FetchRow(res))
    {
        leser.GetData(row);
        Stufe neu = leser;
        neu.SetDatabase(db);
        neu.IDDarlehen = int(nach);
        if (quick)
            neu.QuickInsert(false);
        else
            neu.Insert();
    }
    leser.FreeResult(res);
}

void kopiereAlleStufen(CDatenbank* db, unsigned von, unsigned nach, bool quick)
{
    kopiereStufen<CZinssatz>(db, von, nach, quick);
    kopiereStufen<CTilgungssatz>(db, von, nach, quick);
}

// Copies every loan of one property, with its stages, to another; the new loans' IDs.
void kopiereDarlehen(CDatenbank* db, unsigned quelle, unsigned ziel, bool quick)
{
    CDarlehen leser;
    leser.SetDatabase(db);
    MYSQL_RES* res =
        leser.NewQuery("SELECT * FROM %s WHERE IDImmobilie=%u ORDER BY ID", leser.GetFullTableName(), quelle);
    if (!res)
        return;
    while (MYSQL_ROW row = leser.FetchRow(res))
    {
        leser.GetData(row);
        CDarlehen neu;
        neu.SetDatabase(db);
        neu = &leser;
        neu.IDImmobilie = int(ziel);
        const unsigned id = quick ? neu.QuickInsert(false) : unsigned(neu.Insert());
        if (id)
            kopiereAlleStufen(db, leser.ID, id, quick);
    }
    leser.FreeResult(res);
}
} // namespace

unsigned CImmobilie::GetIDDarlehenByNummer(int n)
{
    if (n < 1)
        return 0;
    const std::vector<unsigned> ids = darlehenIDs(GetDatabase(), ID);
    return size_t(n) <= ids.size() ? ids[size_t(n - 1)] : 0;
}

int CImmobilie::GetDarlehensnummer(unsigned idDarlehen)
{
    const std::vector<unsigned> ids = darlehenIDs(GetDatabase(), ID);
    const auto it = std::find(ids.begin(), ids.end(), idDarlehen);
    return it == ids.end() ? 0 : int(it - ids.begin()) + 1;
}

bool CImmobilie::DarlehenNummer(int n, CDarlehen& darlehen)
{
    darlehen.SetDatabase(GetDatabase());
    const unsigned id = GetIDDarlehenByNummer(n);
    return id != 0 && darlehen.Seek(int(id)) != 0;
}

CMoney CImmobilie::GetDarlehensBrutto(int n)
{
    CDarlehen d;
    return DarlehenNummer(n, d) ? d.GetBrutto() : CMoney(0);
}

CMoney CImmobilie::GetDarlehensNominal(int n)
{
    CDarlehen d;
    return DarlehenNummer(n, d) ? d.GetNominalProzent() : CMoney(0);
}

CMoney CImmobilie::GetDarlehensZinsNF(int n)
{
    CDarlehen d;
    return DarlehenNummer(n, d) ? d.GetZinsNfProzent() : CMoney(0);
}

CMoney CImmobilie::GetDarlehensSondertilgung(int n, int k)
{
    CDarlehen d;
    if (!DarlehenNummer(n, d))
        return 0;
    return k == 1 ? d.GetSondertilgung() : d.GetSondertilgung2();
}

int CImmobilie::GetDarlehensSondertilgungMonat(int n, int k)
{
    CDarlehen d;
    if (!DarlehenNummer(n, d))
        return 0;
    return k == 1 ? d.GetSTMonat() : d.GetSTMonat2();
}

int CImmobilie::GetDarlehensSondertilgungJahr(int n, int k)
{
    CDarlehen d;
    if (!DarlehenNummer(n, d))
        return 0;
    return k == 1 ? d.GetSTJahr() : d.GetSTJahr2();
}

void CImmobilie::SetNominalzinsByNummer(int n, CMoney prozent)
{
    CDarlehen d;
    if (!DarlehenNummer(n, d))
        return;
    d.SetNominalProzent(prozent);
    d.UpdateChanged();
}

void CImmobilie::SetZinsNFByNummer(int n, CMoney prozent)
{
    CDarlehen d;
    if (!DarlehenNummer(n, d))
        return;
    d.SetZinsNfProzent(prozent);
    d.UpdateChanged();
}

void CImmobilie::SetSondertilgungByNummer(int n, int k, CMoney betrag)
{
    CDarlehen d;
    if (!DarlehenNummer(n, d))
        return;
    if (k == 1)
        d.SetSondertilgung(betrag);
    else
        d.SetSondertilgung2(betrag);
    d.UpdateChanged();
}

void CImmobilie::SetSondertilgungMonatByNummer(int n, int k, std::string monat)
{
    CDarlehen d;
    if (!DarlehenNummer(n, d))
        return;
    if (k == 1)
        d.SetSTMonat(zahl(monat));
    else
        d.SetSTMonat2(zahl(monat));
    d.UpdateChanged();
}

void CImmobilie::SetSondertilgungJahrByNummer(int n, int k, std::string jahr)
{
    CDarlehen d;
    if (!DarlehenNummer(n, d))
        return;
    if (k == 1)
        d.SetSTJahr(zahl(jahr));
    else
        d.SetSTJahr2(zahl(jahr));
    d.UpdateChanged();
}

void CImmobilie::SetBruttodarlehenByNummer(int n, CMoney betrag)
{
    CDarlehen d;
    if (!DarlehenNummer(n, d))
        return;
    CMoney bisher = d.GetBrutto();
    if (std::string(bisher.Str()) == std::string(betrag.Str()))
        return;
    ClearDateFields();
    SetWerbungskosten();
    SetMieteinnahmen();
    SetDarlehen();
    d.SetZinssaetze();
    d.SetDisagioBeginn(Kauf);
    d.SetBeginn(GetDarlehensbeginn());
    const CMoney eigenkapital = Eigenkapital();
    d.SetBrutto(betrag);
    // A refused store (told) leaves the main loan as it is, too.
    if (!d.UpdateChanged())
        return;
    SetDarlehen();
    SetHauptdarlehen(eigenkapital, 0, 0);
}

int CImmobilie::GetMaxJahrLvTilgung()
{
    int jahr = 0;
    for (const CDarlehen* d : Darlehensliste)
        if (d->GetTilgungsart() == 1 && d->GetBrutto().value != 0)
            jahr = std::max(jahr, d->GetAblaufJahr());
    return jahr;
}

void CImmobilie::SetHauptdarlehen(CMoney eigenkapital, int runden, int eigenkapitalNebenkosten)
{
    ClearDateFields();
    if (Darlehensliste.empty())
    {
        CGlobal global;
        global.SetDatabase(GetDatabase());
        CDarlehen neu;
        neu = addDarlehen();
        neu.SetDatabase(GetDatabase());
        neu.SetTilgungProzent(global.GetBetrag("IMMOASS Default anfängliche Tilgung in Prozent", 2.0));
        neu.SetZinsNfProzent(global.GetBetrag("IMMOASS Default Zins nach Festschreibung", 4.5));
        neu.SetBestKondition();
        if (m_pDarlehenSchreiber)
        {
            *m_pDarlehenSchreiber = neu;
            m_pDarlehenSchreiber->Insert();
        }
        else
            neu.Insert();
        SetDarlehen();
        // Without a stored loan there is nothing to fit.
        if (Darlehensliste.empty())
            return;
    }
    CDarlehen* haupt = Darlehensliste[0];
    const double ziel = eigenkapitalNebenkosten ? Nebenkosten().value
                                                : std::max(eigenkapital.value, Mindesteigenkapital().value);
    HauptdarlehenAnpassen(*haupt, ziel, runden);
}

void CImmobilie::CopyLoans(unsigned idQuelle)
{
    // Taking over one's own financing would delete the very rows it copies.
    if (idQuelle == ID)
        return;
    // A property another desk deleted meanwhile gets no loans: it is told and left gone.
    if (RowExists() == 0)
    {
        TellRowDeleted();
        return;
    }
    CImmobilie quelle;
    quelle.SetDatabase(GetDatabase());
    if (!quelle.Seek(int(idQuelle)))
        return;
    quelle.SetWerbungskosten();
    quelle.SetMieteinnahmen();
    quelle.SetDarlehen();

    // Loans, costs and text are one take-over: when the text is refused (another desk changed
    // it or deleted the property), the property keeps its own financing.
    CTransaktion t(GetDatabase());
    CVKosten kosten;
    kosten.SetDatabase(GetDatabase());
    kosten.QuickDelete(Format("IDParent=%u", ID).c_str());
    MYSQL_RES* res = kosten.NewQuery("SELECT * FROM %s WHERE IDParent=%u ORDER BY ID",
                                     kosten.GetFullTableName(), quelle.ID);
    if (res)
    {
        while (MYSQL_ROW row = kosten.FetchRow(res))
        {
            kosten.GetData(row);
            CVKosten neu = kosten;
            neu.SetDatabase(GetDatabase());
            neu.IDParent = ID;
            neu.Insert();
        }
        kosten.FreeResult(res);
    }

    DeleteAllLoans();
    kopiereDarlehen(GetDatabase(), quelle.ID, ID, false);

    SetWerbungskosten();
    SetMieteinnahmen();
    SetDarlehen();
    FinanzText = quelle.FinanzText;
    SetEigenkapital(quelle.Eigenkapital(), 0, 0);
    // Only what the take-over changed, over the property as this desk read it; a refusal was
    // told there.
    if (UpdateChanged() == 1)
        t.Commit();
    else
        t.Rollback();
    // The members show the loans the property has now.
    SetWerbungskosten();
    SetMieteinnahmen();
    SetDarlehen();
}

void CImmobilie::FinanzierungKopieren(CImmobilie& ziel, CMoney eigenkapital)
{
    if (ziel.ID == ID)
        return;
    for (unsigned id : darlehenIDs(ziel.GetDatabase(), ziel.ID))
    {
        CDarlehen d;
        d.SetDatabase(ziel.GetDatabase());
        d.ID = id;
        d.DeleteComplete(true);
    }
    kopiereDarlehen(ziel.GetDatabase(), ID, ziel.ID, true);
    ziel.SetWerbungskosten();
    ziel.SetMieteinnahmen();
    ziel.SetDarlehen();
    ziel.SetEigenkapital(eigenkapital, 0, 0);
    ziel.Seek(int(ziel.ID));
    ziel.FinanzText = FinanzText;
    ziel.UpdateChanged();
}

void CImmobilie::DarlehenZuordnen(CImmobilie& ziel, CMoney eigenkapital, int nummer, unsigned idDarlehen)
{
    if (ziel.ID == ID)
        return;
    CDatenbank* db = ziel.GetDatabase();
    CDarlehen quelle;
    quelle.SetDatabase(db);
    // A loan that cannot be read would blank the target's loan: nothing is replaced then.
    if (!quelle.Seek(int(idDarlehen)))
        return;
    const unsigned idAlt = ziel.GetIDDarlehenByNummer(nummer);
    if (idAlt == idDarlehen)
        return;
    CDarlehen neu;
    neu.SetDatabase(db);
    neu = &quelle;
    neu.IDImmobilie = int(ziel.ID);
    if (idAlt)
    {
        // The target's loan takes the copy's values over the loan as read here: what another
        // desk stored meanwhile in a column the copy changes is told and kept, and a loan it
        // deleted is not written again; its stages stay until the loan is written.
        CDarlehen alt;
        alt.SetDatabase(db);
        if (!alt.Seek(int(idAlt)))
            return;
        neu.ID = idAlt;
        if (!neu.UpdateChanged(alt))
            return;
        alt.DeleteComplete(false);
    }
    else if (!neu.QuickInsert(false))
        return;
    kopiereAlleStufen(db, idDarlehen, neu.ID, true);

    ziel.SetWerbungskosten();
    ziel.SetMieteinnahmen();
    ziel.SetDarlehen();
    ziel.SetEigenkapital(eigenkapital, 0, 0);
}

void CImmobilie::DeleteAllLoans()
{
    CDarlehen zeile;
    zeile.SetDatabase(GetDatabase());
    MYSQL_RES* res = zeile.NewQuery("SELECT * FROM %s WHERE IDImmobilie=%u ", zeile.GetFullTableName(), ID);
    if (res)
    {
        CZinssatz zins;
        CTilgungssatz tilgung;
        zins.SetDatabase(GetDatabase());
        tilgung.SetDatabase(GetDatabase());
        while (MYSQL_ROW row = zeile.FetchRow(res))
        {
            const std::string bedingung = Format("IDDarlehen=%ld", zeile.GetLongField(row, "ID"));
            zins.Delete(bedingung.c_str());
            tilgung.Delete(bedingung.c_str());
        }
        zeile.FreeResult(res);
    }
    zeile.Delete(Format("IDImmobilie=%u", ID).c_str());
}

void CImmobilie::DeleteAllWerbungskosten()
{
    CWerbungskosten zeile;
    zeile.SetDatabase(GetDatabase());
    ExecuteWrite(zeile, Format("DELETE FROM %s WHERE IDImmobilie=%u ", zeile.GetFullTableName(), ID));
}

void CImmobilie::DeleteAllMieten()
{
    Mieten.DeleteAll();
    CMietJahr zeile;
    zeile.SetDatabase(GetDatabase());
    ExecuteWrite(zeile, Format("DELETE FROM %s WHERE IDImmobilie=%u ", zeile.GetFullTableName(), ID));
}

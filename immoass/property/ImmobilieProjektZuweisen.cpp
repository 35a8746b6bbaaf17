// The units of a building project share most inputs: one group of this property's values is
// written into the selected units (or one given unit). Every call is one transaction, so a
// unit is either fully assigned or, on a failure, every unit keeps its old values. Another desk
// may work on a target meanwhile: each target is read under its lock and gets only the
// assigned columns, so that desk's other columns stay, and a target it deleted gets nothing.
#include "core/Escape.h"
#include "core/RowReading.h"
#include "core/StoreChanged.h"
#include "core/Transaktion.h"
#include "immoass/property/ImmoBild.h"
#include "immoass/property/ImmoHinweisTexte.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/RowQueries.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
using Arbeit = std::function<bool(CImmobilie& ziel)>;

// Reads the row locked until the transaction ends, so no other desk's store on it comes between
// this read and the write; the row's ID, 0 when it is gone.
template <class Record> unsigned gesperrtLesen(Record& zeile, unsigned id)
{
    return LoadFirstRow(zeile,
                        Format("SELECT * FROM %s WHERE ID=%u FOR UPDATE", zeile.GetFullTableName(), id));
}

// Writes what `aendern` changes in the record, and only that, over the row as read; without an
// undo entry, as the assignment is undone by none.
template <class Record, class Change> bool speichern(Record& zeile, Change aendern)
{
    return StoreChanged(zeile, aendern, false) == 1;
}

bool anAuswahl(CImmobilie& quelle, const Arbeit& arbeit)
{
    CTransaktion t(quelle.GetDatabase());
    // The selection is read once: a row selected meanwhile is not half-assigned.
    const std::vector<unsigned> ids = quelle.AusgewaehlteIDs();
    for (unsigned id : ids)
    {
        if (!t.Ok())
            break;
        if (id == quelle.ID)
            continue;
        CImmobilie ziel;
        ziel.SetDatabase(quelle.GetDatabase());
        // A unit deleted since the selection is simply not there.
        if (!gesperrtLesen(ziel, id))
            continue;
        // A unit moved to another company since the selection is no longer this project's.
        if (ziel.IDCompany != quelle.IDCompany)
            continue;
        // A write refused before it reached the server (a text too long) fails the call too.
        if (!arbeit(ziel))
            return false;
    }
    return t.Commit();
}

bool kopieren(CImmobilie& quelle, unsigned idZiel, const Arbeit& arbeit)
{
    if (idZiel == quelle.ID)
        return true;
    CTransaktion t(quelle.GetDatabase());
    CImmobilie ziel;
    ziel.SetDatabase(quelle.GetDatabase());
    if (!gesperrtLesen(ziel, idZiel))
        return t.Commit();
    if (ziel.IDCompany != quelle.IDCompany)
        return false;
    if (!arbeit(ziel))
        return false;
    return t.Commit();
}

// Copies the named columns from the source into the target record (memory only).
void spalten(const CImmobilie& quelle, CImmobilie& ziel, std::initializer_list<const char*> namen)
{
    for (const char* name : namen)
    {
        const CFeld* von = quelle.GetFeld(name);
        const CFeld* nach = ziel.GetFeld(name);
        if (von && nach)
            CTabelle::CopyValue(*nach, *von);
    }
}

bool spaltenZuweisen(const CImmobilie& quelle, CImmobilie& ziel, std::initializer_list<const char*> namen)
{
    return speichern(ziel, [&](CImmobilie& z) { spalten(quelle, z, namen); });
}

// The source's income-related expense rows, read once for all targets; false when the read
// failed (the targets would lose their rows for nothing).
bool werbungskostenLesen(CImmobilie& quelle, std::vector<CWerbungskosten>& zeilen)
{
    CWerbungskosten zeile;
    zeile.SetDatabase(quelle.GetDatabase());
    MYSQL_RES* res =
        zeile.NewQuery("SELECT * FROM %s WHERE IDImmobilie=%u ORDER BY ID", zeile.GetFullTableName(), quelle.ID);
    if (!res)
        return false;
    while (MYSQL_ROW row = zeile.FetchRow(res))
        if (zeile.GetData(row))
            zeilen.push_back(zeile);
    zeile.FreeResult(res);
    return true;
}

// The target's expense rows become copies of the source's.
bool werbungskostenKopieren(std::vector<CWerbungskosten>& quelle, CImmobilie& ziel)
{
    CWerbungskosten loeschen;
    loeschen.SetDatabase(ziel.GetDatabase());
    if (!loeschen.Execute(Format("DELETE FROM %s WHERE IDImmobilie=%u", loeschen.GetFullTableName(), ziel.ID)))
        return false;
    for (CWerbungskosten& zeile : quelle)
    {
        zeile.IDImmobilie = ziel.ID;
        if (!zeile.QuickInsert(false))
            return false;
    }
    return true;
}

bool hinweistexteKopieren(CImmobilie& quelle, unsigned idZiel)
{
    CImmoHinweisTexte zeile;
    zeile.SetDatabase(quelle.GetDatabase());
    if (!zeile.Execute(Format("DELETE FROM %s WHERE IDImmobilie=%u", zeile.GetFullTableName(), idZiel)))
        return false;
    const std::vector<unsigned> texte =
        rowquery::keys(zeile,
                       Format("SELECT IDTexte FROM %s WHERE IDImmobilie=%u ORDER BY ID", zeile.GetFullTableName(),
                              quelle.ID),
                       "IDTexte");
    for (unsigned idTexte : texte)
    {
        CImmoHinweisTexte neu;
        neu.SetDatabase(quelle.GetDatabase());
        neu.IDImmobilie = idZiel;
        neu.IDTexte = idTexte;
        if (!neu.QuickInsert(false))
            return false;
    }
    return true;
}

const std::initializer_list<const char*> kBauzeitzinsen = {
    "BauzeitzinsenArt", "BauzeitzinsenFinanzieren", "BauzeitzinsenProzent", "BauzeitzinsenBetrag",
    "BauzeitzinsenProzent1", "BauzeitzinsenProzent2", "BauzeitzinsenProzent3", "BzFaelligkeit1",
    "BzFaelligkeit2", "BzFaelligkeit3", "BzFaelligkeit4", "BzFaelligkeit5", "BzFaelligkeit6",
    "BzFaelligkeit7", "BzAnteil1", "BzAnteil2", "BzAnteil3", "BzAnteil4", "BzAnteil5", "BzAnteil6",
    "BzAnteil7", "BzFaelligkeitAbKauf"};

const std::initializer_list<const char*> kNebenkosten = {
    "BankgebBez", "GrunderwerbsteuerAuf", "KapitalbeschaffungProzent", "NotarProzent", "MaklerProzent",
    "MietgarantieText", "MietgarantieJahr", "MietgarantieMonate", "Mietpoolhinweis", "MietgaNichtFinanz",
    "MietgarantieMwSt", "Denkmalzuschuss", "DenkmalzuschussProQm", "GwStPrz", "KuecheMietzuschlag", "Kueche",
    "KuecheKP", "KuecheAfAabJahr", "KuecheAfAabMonat", "KuecheAfAJahre", "KuecheBezeichnung", "KuecheSupp",
    "MoebelMietzuschlag", "MoebelSupp", "Moebel", "MoebelKP", "MoebelZumObjektwert", "MoebelAfAabJahr",
    "MoebelAfAabMonat", "MoebelAfAJahre", "MoebelBezeichnung", "ZusatzKosten", "ZusatzKostenMtl",
    "ZusatzKostenMtlJahr", "ZusatzKostenMtlText", "ZusatzKostenText", "IF_EinmaligeEinzahlung",
    "Erhaltungsaufwand"};

const std::initializer_list<const char*> kKaufvertragsdaten = {
    "Nutzflaeche", "Grundbuch", "Blatt", "Flur", "Flurstueck", "NotarPerson", "Notariat", "Finanzierungszusage"};

const std::initializer_list<const char*> kGaragenbezeichnung = {"BezGarageSingular", "BezGaragePlural",
                                                                "BezStellplatzSingular", "BezStellplatzPlural"};

const std::initializer_list<const char*> kHinweise = {"ZinssatzNachFestschreibung",     "Zusatzhinweis",
                                                      "EigenkapitalSicherheiten",       "SchaetzBearbeitungskosten",
                                                      "ZusatzhinweisDrucken",           "HaftungsausschlussUnterdruecken"};

bool leerNachTrimmen(const std::string& text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

// The target keeps its equity: the main loan takes up what the new interest changes. The
// calculation runs on a copy, so what it fills in on the way (the transfer-tax rate) is not
// saved with the target's row.
bool bauzeitzinsenZuweisen(const CImmobilie& quelle, CImmobilie& ziel)
{
    CImmobilie rechnung(ziel);
    rechnung.SetWerbungskosten();
    rechnung.SetMieteinnahmen();
    rechnung.SetDarlehen();
    const CMoney eigenkapital = rechnung.Eigenkapital();
    if (!spaltenZuweisen(quelle, ziel, kBauzeitzinsen))
        return false;
    spalten(quelle, rechnung, kBauzeitzinsen);
    rechnung.SetEigenkapital(eigenkapital, 0, 0);
    return true;
}
} // namespace

std::vector<unsigned> CImmobilie::AusgewaehlteIDs()
{
    return rowquery::keys(*this, Format("SELECT ID FROM %s WHERE selected AND IDCompany=%d ORDER BY ID",
                                        GetFullTableName(), IDCompany));
}

bool CImmobilie::FinanzierungAnAuswahl()
{
    SetWerbungskosten();
    SetMieteinnahmen();
    SetDarlehen();
    const CMoney eigenkapital = Eigenkapital();
    return anAuswahl(*this, [&](CImmobilie& ziel) {
        FinanzierungKopieren(ziel, eigenkapital);
        return true;
    });
}

bool CImmobilie::BauzeitzinsenAnAuswahl()
{
    return anAuswahl(*this, [&](CImmobilie& ziel) { return bauzeitzinsenZuweisen(*this, ziel); });
}

bool CImmobilie::BauzeitzinsenKopieren(unsigned idZiel)
{
    return kopieren(*this, idZiel, [&](CImmobilie& ziel) { return bauzeitzinsenZuweisen(*this, ziel); });
}

bool CImmobilie::BauzeitzinsenSpeichern()
{
    CTransaktion t(GetDatabase());
    CImmobilie zeile;
    zeile.SetDatabase(GetDatabase());
    if (!gesperrtLesen(zeile, ID) || !spaltenZuweisen(*this, zeile, kBauzeitzinsen))
        return false;
    return t.Commit();
}

bool CImmobilie::NebenkostenAnAuswahl()
{
    std::vector<CWerbungskosten> werbungskosten;
    if (!werbungskostenLesen(*this, werbungskosten))
        return false;
    return anAuswahl(*this, [&](CImmobilie& ziel) {
        return werbungskostenKopieren(werbungskosten, ziel) && speichern(ziel, [&](CImmobilie& z) {
                   spalten(*this, z, kNebenkosten);
                   if (leerNachTrimmen(z.KuecheBezeichnung))
                       z.KuecheBezeichnung = "Küche";
                   if (leerNachTrimmen(z.MoebelBezeichnung))
                       z.MoebelBezeichnung = "Möblierung";
               });
    });
}

bool CImmobilie::GaragenmietenAnAuswahl()
{
    std::vector<CMietJahr> quellJahre;
    {
        CMietJahr zeile;
        zeile.SetDatabase(GetDatabase());
        for (unsigned id : rowquery::keys(zeile, Format("SELECT ID FROM %s WHERE IDImmobilie=%u ORDER BY Jahr",
                                                        zeile.GetFullTableName(), ID)))
            if (zeile.Seek(int(id)))
                quellJahre.push_back(zeile);
    }
    return anAuswahl(*this, [&](CImmobilie& ziel) {
        for (const CMietJahr& q : quellJahre)
        {
            CMietJahr zeile;
            zeile.SetDatabase(GetDatabase());
            // Years the target has no row for get none.
            for (unsigned id : rowquery::keys(zeile, Format("SELECT ID FROM %s WHERE IDImmobilie=%u AND Jahr=%d ",
                                                            zeile.GetFullTableName(), ziel.ID, q.Jahr)))
            {
                if (!gesperrtLesen(zeile, id))
                    continue;
                if (!speichern(zeile, [&](CMietJahr& z) {
                        z.ProGarage = q.ProGarage;
                        z.ProStellplatz = q.ProStellplatz;
                        z.ProGarage_Selbstgenutzt = q.ProGarage_Selbstgenutzt;
                        z.ProStellplatz_Selbstgenutzt = q.ProStellplatz_Selbstgenutzt;
                    }))
                    return false;
            }
        }
        return true;
    });
}

bool CImmobilie::KaufvertragsdatenAnAuswahl()
{
    return anAuswahl(*this, [&](CImmobilie& ziel) { return spaltenZuweisen(*this, ziel, kKaufvertragsdaten); });
}

bool CImmobilie::KaufvertragsdatenKopieren(unsigned idZiel)
{
    return kopieren(*this, idZiel, [&](CImmobilie& ziel) {
        return speichern(ziel, [&](CImmobilie& z) {
            spalten(*this, z, kKaufvertragsdaten);
            spalten(*this, z, {"Kaufvertragsdaten"});
        });
    });
}

bool CImmobilie::KaufvertragsdatentextAnAuswahl()
{
    return anAuswahl(*this, [&](CImmobilie& ziel) { return spaltenZuweisen(*this, ziel, {"Kaufvertragsdaten"}); });
}

bool CImmobilie::KaufvertragsdatentextKopieren(unsigned idZiel)
{
    return kopieren(*this, idZiel,
                    [&](CImmobilie& ziel) { return spaltenZuweisen(*this, ziel, {"Kaufvertragsdaten"}); });
}

bool CImmobilie::MiettextAnAuswahl()
{
    return anAuswahl(*this, [&](CImmobilie& ziel) { return spaltenZuweisen(*this, ziel, {"Miettext"}); });
}

bool CImmobilie::GaragenbezeichnungAnAuswahl()
{
    return anAuswahl(*this, [&](CImmobilie& ziel) { return spaltenZuweisen(*this, ziel, kGaragenbezeichnung); });
}

bool CImmobilie::GaragenbezeichnungKopieren(unsigned idZiel)
{
    return kopieren(*this, idZiel,
                    [&](CImmobilie& ziel) { return spaltenZuweisen(*this, ziel, kGaragenbezeichnung); });
}

bool CImmobilie::GaragenpreiseKopieren(unsigned idZiel)
{
    return kopieren(*this, idZiel,
                    [&](CImmobilie& ziel) { return spaltenZuweisen(*this, ziel, {"KpGarage", "KpStellplatz"}); });
}

bool CImmobilie::WerbungskostenAnAuswahl()
{
    std::vector<CWerbungskosten> werbungskosten;
    if (!werbungskostenLesen(*this, werbungskosten))
        return false;
    return anAuswahl(*this, [&](CImmobilie& ziel) { return werbungskostenKopieren(werbungskosten, ziel); });
}

bool CImmobilie::HinweiseAnAuswahl()
{
    return anAuswahl(*this, [&](CImmobilie& ziel) {
        return hinweistexteKopieren(*this, ziel.ID) && spaltenZuweisen(*this, ziel, kHinweise);
    });
}

bool CImmobilie::HinweiseKopieren(unsigned idZiel)
{
    return kopieren(*this, idZiel, [&](CImmobilie& ziel) { return spaltenZuweisen(*this, ziel, kHinweise); });
}

bool CImmobilie::AB_EinbaukTexteAnAuswahl()
{
    return anAuswahl(*this, [&](CImmobilie& ziel) {
        return spaltenZuweisen(*this, ziel, {"ABEinbaukuecheText1", "ABEinbaukuecheText2"});
    });
}

bool CImmobilie::KFWSachverstaendigerAnAuswahl()
{
    return anAuswahl(*this, [&](CImmobilie& ziel) { return spaltenZuweisen(*this, ziel, {"IDKFWSachv"}); });
}

bool CImmobilie::BildAnAuswahl(unsigned art)
{
    CImmoBild quelle;
    quelle.SetDatabase(GetDatabase());
    const unsigned bild = quelle.Get(ID, art);
    // Without an answer the source's picture is unknown, not absent.
    if (!quelle.GetStatus())
        return false;
    return anAuswahl(*this, [&](CImmobilie& ziel) {
        CImmoBild link;
        link.SetDatabase(GetDatabase());
        if (bild == 0)
        {
            link.Get(ziel.ID, art);
            if (!link.GetStatus() || (link.ID && !link.QuickDelete("")))
                return false;
        }
        else if (!link.Add(ziel.ID, art, bild))
            return false;
        // The main picture is also the record's own column.
        return art != 0 || speichern(ziel, [&](CImmobilie& z) { z.IDXPic = int(bild); });
    });
}

bool CImmobilie::ObjektdatenDatumAnAuswahl()
{
    return anAuswahl(*this, [&](CImmobilie& ziel) {
        return spaltenZuweisen(*this, ziel,
                               {"Notar", "Kauf", "Fertigstellung", "Bezug", "ZinsUndTilgung", "NutzenUndLasten"});
    });
}

bool CImmobilie::ObjektdatenKopieren(unsigned idZiel)
{
    return kopieren(*this, idZiel, [&](CImmobilie& ziel) {
        return spaltenZuweisen(
            *this, ziel, {"Strasse", "Plz", "Ort", "Kauf", "Fertigstellung", "Bezug", "ZinsUndTilgung", "NutzenUndLasten"});
    });
}

bool CImmobilie::Objektdaten2Kopieren(unsigned idZiel)
{
    return kopieren(*this, idZiel, [&](CImmobilie& ziel) {
        return spaltenZuweisen(*this, ziel,
                               {"Baujahr", "Verwaltung", "VerwaltungSE", "VerwaltungSO", "VerwaltungGA", "VerwaltungST",
                                "TextVerwaltungSO", "Instandhaltung"});
    });
}

#include "propadmin/records/IMEinheitImport.h"

#include "core/TableFileValues.h"
#include "core/Escape.h"
#include "core/Transaktion.h"
#include "family/kvimmoass/records/Adresse.h"
#include "propadmin/records/Grundbuch.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMGarage.h"
#include "propadmin/records/IMMiete.h"
#include "propadmin/records/IMTabellen.h"

#include <initializer_list>
#include <map>

namespace
{
// The trimmed value of the line under the column title; empty when the file has no such column.
std::string wert(CTableRow& zeile, const char* titel)
{
    return Trim(zeile.GetValue(titel).text, ' ');
}

struct Neu
{
    std::string telefon, strasse, plz, ort;
};

// The buildings and addresses the import found or made, by name: most lines name the same few,
// and asking the server for each line again would cost statements per line. Only what the
// server gave is kept, so a name in another spelling is still looked up there.
struct Bekannt
{
    std::map<std::string, int> objekte, adressen;
};

// The address whose search term is the value, else a new one named by it; 0 for an empty value.
// False when a new address could not be written.
bool adresse(CDatenbank* db, Bekannt& bekannt, const std::string& name, int& id, const Neu* neu = nullptr)
{
    id = 0;
    // An empty value stands for no address, whatever addresses without a search term exist.
    if (name.empty())
        return true;
    if (const auto it = bekannt.adressen.find(name); it != bekannt.adressen.end())
    {
        id = it->second;
        return true;
    }
    CAdresse a;
    a.SetDatabase(db);
    if (a.GetBySuchbegriff(name))
    {
        id = bekannt.adressen[name] = int(a.ID);
        return true;
    }
    a.Blank();
    a.Suchbegriff = name;
    a.FirmenName = name;
    if (neu)
    {
        a.Telefon = neu->telefon;
        a.Strasse = neu->strasse;
        a.Plz = neu->plz;
        a.Ort = neu->ort;
    }
    id = int(a.QuickInsert(false));
    if (id)
        bekannt.adressen[name] = id;
    return id != 0;
}

// The building of the line: found by its name, or created with the line's addresses.
bool objekt(CDatenbank* db, Bekannt& bekannt, CTableRow& zeile, int& id)
{
    CIMObjekt o;
    o.SetDatabase(db);
    const std::string name = wert(zeile, "Objekt");
    if (const auto it = bekannt.objekte.find(name); it != bekannt.objekte.end())
    {
        id = it->second;
        return true;
    }
    id = o.SeekObjekt(name);
    if (id)
    {
        bekannt.objekte[name] = id;
        return true;
    }
    o.Blank();
    if (!adresse(db, bekannt, wert(zeile, "Bank"), o.IDABank) ||
        !adresse(db, bekannt, wert(zeile, "Eigentümer"), o.IDAEigentum) ||
        !adresse(db, bekannt, wert(zeile, "SE"), o.IDASE) ||
        !adresse(db, bekannt, wert(zeile, "GE"), o.IDAGE))
        return false;
    o.Objekt = name;
    o.Strasse = name;
    o.Plz = wert(zeile, "PLZ");
    o.Ort = wert(zeile, "Standort");
    id = int(o.QuickInsert(false));
    if (id)
        bekannt.objekte[name] = id;
    return id != 0;
}

bool einheit(CDatenbank* db, Bekannt& bekannt, CTableRow& zeile, int idObjekt)
{
    // Tenants become addresses only; no rent row links them to the unit.
    const Neu mieter{wert(zeile, "Telefon"), wert(zeile, "Objekt"), wert(zeile, "PLZ"),
                     wert(zeile, "Standort")};
    int idMieter = 0;
    if (!adresse(db, bekannt, wert(zeile, "Mieter"), idMieter, &mieter))
        return false;
    CIMEinheit e;
    e.SetDatabase(db);
    e.Blank();
    if (!adresse(db, bekannt, wert(zeile, "Vertrieb"), e.IDVertrieb))
        return false;
    e.IDIMObjekt = idObjekt;
    e.Einheit = wert(zeile, "WE");
    e.Balkon = wert(zeile, "Balkon");
    e.Stockwerk = wert(zeile, "Stockwerk");
    e.Wohnflaeche = wert(zeile, "Wohnflaeche");
    e.NKVorauszahlung = wert(zeile, "Betriebskosten");
    e.Wohngeld = wert(zeile, "Wohngeld");
    e.Energieausweis = wert(zeile, "Energieausweis");
    e.Bemerkungen = wert(zeile, "Bemerkungen");
    e.EkObjekt = wert(zeile, "EKGesamt");
    e.VkObjekt = wert(zeile, "VKObjekt");
    if (!e.QuickInsert(false))
        return false;
    const std::string garage = wert(zeile, "Garage");
    if (garage.empty())
        return true;
    CIMGarage g;
    g.SetDatabase(db);
    g.Blank();
    g.Beschreibung = garage;
    g.IDIMEinheit = int(e.ID);
    g.VkGarage = wert(zeile, "VKGarage");
    return g.QuickInsert(false) != 0;
}

// Why the file cannot be imported: a number of a line in another form than German ("1.234,56").
// The titles are the file's first line.
std::string zahlenFehler(CTable& tabelle)
{
    std::string fehler;
    for (int i = 0; i < tabelle.GetRowCount(); ++i)
    {
        CTableRow* zeile = tabelle.GetRow(UINT(i));
        CMoney zahl;
        for (const char* titel :
             {"Wohnflaeche", "Betriebskosten", "Wohngeld", "EKGesamt", "VKObjekt", "VKGarage"})
            if (zeile && !ReadCellAmount(*zeile, i + 2, titel, FileAmountForm::German, zahl, fehler))
                return fehler;
    }
    return fehler;
}

// Everything the import replaces: the four tables of the file and what points at their units.
bool leeren(CDatenbank* db)
{
    CIMEinheit einheiten;
    CIMObjekt objekte;
    CIMGarage garagen;
    CGrundbuch grundbuch;
    CIMMiete mieten;
    CIMReservierung reservierungen;
    CIMVertriebskond provisionen;
    for (CTabelle* t : std::initializer_list<CTabelle*>{&einheiten, &objekte, &garagen, &grundbuch, &mieten,
                                                        &reservierungen, &provisionen})
    {
        t->SetDatabase(db);
        if (!t->Execute(Format("DELETE FROM %s", t->GetFullTableName())))
            return false;
    }
    return true;
}
} // namespace

std::string IMImportErgebnis::Meldung() const
{
    const char* const unveraendert = "Einheiten, Objekte, Garagen und Grundbucheinträge sind unverändert.";
    if (!fehler.empty())
        return Format("Der Import wurde nicht ausgeführt; %s\n\n%s", unveraendert, fehler.c_str());
    if (!ok && fehlerZeile)
        return Format("Der Import ist in Zeile %d fehlgeschlagen und wurde vollständig zurückgenommen; %s",
                      fehlerZeile, unveraendert);
    if (!ok)
        return Format("Der Import ist fehlgeschlagen und wurde vollständig zurückgenommen; %s", unveraendert);
    return Format("Von insgesamt %d Einheiten wurden %d importiert.", zeilen, importiert);
}

IMImportErgebnis ImportiereEinheiten(CDatenbank* db, CTable& tabelle,
                                     const std::function<void(int, int)>& fortschritt)
{
    IMImportErgebnis e;
    e.zeilen = tabelle.GetRowCount();
    e.fehler = zahlenFehler(tabelle);
    if (!e.fehler.empty())
    {
        e.ok = false;
        return e;
    }
    CTransaktion transaktion(db);
    Bekannt bekannt;
    bool ok = transaktion.Ok() && leeren(db);
    for (int i = 0; ok && i < e.zeilen; ++i)
    {
        if (fortschritt)
            fortschritt(i + 1, e.zeilen);
        CTableRow* zeile = tabelle.GetRow(UINT(i));
        int idObjekt = 0;
        ok = zeile && objekt(db, bekannt, *zeile, idObjekt) && einheit(db, bekannt, *zeile, idObjekt) &&
             transaktion.Ok();
        if (ok)
            ++e.importiert;
        else
            e.fehlerZeile = i + 1;
    }
    e.ok = ok && transaktion.Commit();
    if (!e.ok)
        e.importiert = 0;
    return e;
}

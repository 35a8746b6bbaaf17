/*
 * Looks up the tenant and neighbouring rows of a rent and converts the rent to and from yield,
 * price factor and rent per square metre. Lookups use fresh records on the same database, so this
 * row stays untouched. The setters invert the getters and change Miete in memory without saving
 * it.
 */
#include "propadmin/records/IMMiete.h"

#include "core/Escape.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMGarage.h"
#include "propadmin/records/IMTabellen.h"

CIMMiete::CIMMiete()
{
    m_strTable = "immieten";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    KV_IMMIETE_SPALTEN(KV_PROPADMIN_ADD)
    // A unit's (or its garage's) rents by start: the latest rent of each unit and the rent at
    // a key date are found through it alone.
    AddIndex("Einheit_Garage_Ab", "IDIMEinheit,IDIMGarage,Ab");
}

CAdresse CIMMiete::GetMieter()
{
    CAdresse mieter;
    mieter.SetDatabase(GetDatabase());
    mieter.Seek(IDMieter);
    return mieter;
}

CIMMiete CIMMiete::GetNaechsteMiete()
{
    CIMMiete naechste;
    naechste.SetDatabase(GetDatabase());
    // The comparison is strict, so another row starting on the same day is not the next one.
    // Filtering by garage as well keeps a unit's own rents apart from those of its garages.
    propadmin::seekFirst(naechste,
                         Format("SELECT * FROM %s WHERE IDIMEinheit=%d AND IDIMGarage=%d AND AB>%ld "
                                "ORDER BY Ab",
                                naechste.GetFullTableName(), IDIMEinheit, IDIMGarage, Ab.Long()));
    return naechste;
}

CDatum CIMMiete::GetMietbeginn()
{
    CIMMiete erste;
    erste.SetDatabase(GetDatabase());
    // The earliest matching row wins: with rows from 2010 and 2015 for the same tenant the result
    // is the 2010 date.
    propadmin::seekFirst(erste,
                         Format("SELECT * FROM %s WHERE IDMieter=%d AND IDIMEinheit=%d AND IDIMGarage=%d "
                                "AND (Status=%d  OR Status=%d) ORDER BY Ab",
                                erste.GetFullTableName(), IDMieter, IDIMEinheit, IDIMGarage, 0, 3));
    return erste.Ab;
}

void CIMMiete::PreselectMieter(int idMieter)
{
    CIMMiete suche;
    suche.SetDatabase(GetDatabase());
    propadmin::preselect(
        suche, Format("SELECT IDIMEinheit FROM %s WHERE IDMieter=%d", suche.GetFullTableName(), idMieter),
        "IDIMEinheit");
}

double CIMMiete::preis()
{
    // A garage row is measured against the garage's price. The record is read anew on each call,
    // so a changed price counts once it is stored.
    if (IDIMGarage != 0)
    {
        CIMGarage garage;
        garage.SetDatabase(GetDatabase());
        garage.Seek(IDIMGarage);
        return garage.VkGarage.value;
    }
    CIMEinheit einheit;
    einheit.SetDatabase(GetDatabase());
    einheit.Seek(IDIMEinheit);
    return einheit.VkObjekt.value;
}

double CIMMiete::wohnflaeche()
{
    CIMEinheit einheit;
    einheit.SetDatabase(GetDatabase());
    einheit.Seek(IDIMEinheit);
    return einheit.Wohnflaeche.value;
}

CMoney CIMMiete::GetRendite()
{
    const double p = preis();
    if (p == 0)
        return CMoney(0.0);
    // Twelve months times 100 percent gives 1200: a rent of 500 on a price of 120,000 yields 5.
    return CMoney(Miete * 1200 / p);
}

CMoney CIMMiete::GetFaktor()
{
    if (Miete == 0)
        return CMoney(0.0);
    // The price in yearly rents: 120,000 / (500 * 12) = 20.
    return CMoney(preis() / (Miete * 12));
}

CMoney CIMMiete::GetMieteQm()
{
    const double flaeche = wohnflaeche();
    if (flaeche == 0)
        return CMoney(0.0);
    return CMoney(Miete / flaeche);
}

void CIMMiete::SetMieteQm(CMoney proQm)
{
    // An area of 0 sets the rent to 0.
    Miete = proQm * wohnflaeche();
}

void CIMMiete::SetRendite(CMoney rendite)
{
    // A yield of 0 leaves the rent as it is. Otherwise 120,000 / 1200 * 5 gives back 500.
    if (rendite == 0)
        return;
    Miete = preis() / 1200 * rendite;
}

void CIMMiete::SetFaktor(CMoney faktor)
{
    // A factor of 0 would divide by zero, so the rent is kept.
    if (faktor == 0)
        return;
    Miete = preis() / (faktor * 12);
}

std::string CIMMiete::GetStatusText() const
{
    switch (Status)
    {
    case 0:
        return "Ist-Miete";
    case 1:
        return "Soll-Miete";
    case 2:
        return "Wird-Miete";
    case 3:
        return "Leerstand";
    default:
        return "unbekannt";
    }
}

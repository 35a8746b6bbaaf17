/*
 * Works out a unit's rents for a given day from its rent rows and those of its garages, and from
 * them yield, rent per area, tax and gross rent. Two readings run side by side: one looks for the
 * latest row of a fixed status, the other takes the latest row of whatever status and then checks
 * that status. The totals add the unit's figure to a sum over its garages. Nothing is stored; each
 * call queries again.
 */
#include "propadmin/records/IMEinheit.h"

#include "propadmin/records/IMGarage.h"
#include "propadmin/records/IMMieteLookup.h"

namespace
{
constexpr double kUStFaktor = 0.19;
}

using propadmin::stichtag;

// Latest row of this one status begun by the day, even if a row of another status has started
// since. IDIMGarage=0 keeps garage rents out, which are added separately.
CIMMiete CIMEinheit::GetMieteStatusStichtag(int status, CDatum datum)
{
    const long tag = stichtag(datum);
    return propadmin::ersteMiete(GetDatabase(), [&](const char* tabelle) {
        return Format(
            "SELECT * FROM %s WHERE IDIMEinheit=%d AND IDIMGarage=0 AND AB<=%ld AND Status=%d ORDER BY "
            "Ab DESC",
            tabelle, int(ID), tag, status);
    });
}

// The status is not filtered, so a newer row replaces an older one: with Ist-Miete (0) from
// January and Leerstand (3) from March, April gives the Leerstand row here, but the January row
// from GetMieteStatusStichtag(0, ...).
CIMMiete CIMEinheit::GetMieteStichtag(CDatum datum)
{
    const long tag = stichtag(datum);
    return propadmin::ersteMiete(GetDatabase(), [&](const char* tabelle) {
        return Format("SELECT * FROM %s WHERE IDIMEinheit=%d AND IDIMGarage=0 AND AB<=%ld ORDER BY Ab DESC",
                      tabelle, int(ID), tag);
    });
}

// Looks forward where the two lookups above look back: rows that start on or after the day.
CMoney CIMEinheit::GetSollMiete(CDatum datum)
{
    const long tag = stichtag(datum);
    return propadmin::sollMiete(GetDatabase(), [&](const char* tabelle) {
        return Format("SELECT * FROM %s WHERE IDIMEinheit=%d AND IDIMGarage=0 AND AB>=%ld ORDER BY Ab DESC",
                      tabelle, int(ID), tag);
    });
}

// Adds up figur over the unit's garages, reusing one record that is refilled for each row. A
// failed query gives 0, the same as a unit without garages.
template <typename F> CMoney CIMEinheit::ueberGaragen(F figur)
{
    CIMGarage garage;
    garage.SetDatabase(GetDatabase());
    CQuery query(garage);
    if (!garage.NewQuery("SELECT * FROM %s WHERE IDIMEinheit=%d", garage.GetFullTableName(), int(ID)))
        return CMoney(0.0);
    double summe = 0;
    while (query.GetRowData())
        summe += figur(garage);
    return CMoney(summe);
}

CMoney CIMEinheit::GetGaragenMiete(int status, CDatum datum)
{
    return ueberGaragen([&](CIMGarage& g) { return g.GetMieteStatusStichtag(status, datum).Miete.value; });
}

CMoney CIMEinheit::GetGaragenMieteAm(CDatum datum)
{
    return ueberGaragen([&](CIMGarage& g) { return g.GetMieteStichtag(datum).Miete.value; });
}

CMoney CIMEinheit::GetGaragenMieteStichtag(CDatum datum)
{
    return GetGaragenMieteAm(datum);
}

// The status is checked garage by garage, so one that is vacant on the day adds 0 while the others
// still count.
CMoney CIMEinheit::GetGaragenIstMiete(CDatum datum)
{
    return ueberGaragen([&](CIMGarage& g) {
        CIMMiete miete = g.GetMieteStichtag(datum);
        return miete.Status == 0 ? miete.Miete.value : 0.0;
    });
}

CMoney CIMEinheit::GetGaragenSollMiete(CDatum datum)
{
    return ueberGaragen([&](CIMGarage& g) { return g.GetSollMiete(datum).value; });
}

CMoney CIMEinheit::GetJahresmiete()
{
    return CMoney(GetGesamtmiete(0, CDatum()) * 12);
}

// 1200 is 12 months times 100 for percent: 500 a month on a total price of 120000 gives 5. The
// price includes the garages, as the rent does.
CMoney CIMEinheit::GetRendite()
{
    const CMoney gesamtpreis = GetGesamtpreis();
    if (gesamtpreis == 0)
        return CMoney(0.0);
    return CMoney(GetGesamtmiete(0, CDatum()) * 1200 / gesamtpreis);
}

namespace
{
CMoney proFlaeche(double miete, const CMoney& flaeche)
{
    if (flaeche == 0)
        return CMoney(0.0);
    return CMoney(miete / flaeche);
}
} // namespace

// With flaecheMV the area is WohnflaecheMV, or Wohnflaeche if that is 0; without it Wohnflaeche
// counts alone. The area is tested first so that no rent is looked up in vain.
CMoney CIMEinheit::GetIstMieteQm(bool flaecheMV, CDatum datum)
{
    const CMoney flaeche = flaecheMV ? GetWohnflaeche() : Wohnflaeche;
    if (flaeche == 0)
        return CMoney(0.0);
    return proFlaeche(GetMieteStatusStichtag(0, datum).Miete.value, flaeche);
}

CMoney CIMEinheit::GetMieteQm(bool flaecheMV, CDatum datum)
{
    const CMoney flaeche = flaecheMV ? GetWohnflaeche() : Wohnflaeche;
    if (flaeche == 0)
        return CMoney(0.0);
    return proFlaeche(GetMieteStichtag(datum).Miete.value, flaeche);
}

CMoney CIMEinheit::GetIstMiete(CDatum datum)
{
    CIMMiete miete = GetMieteStichtag(datum);
    return CMoney(miete.Status == 0 ? miete.Miete.value : 0.0);
}

CMoney CIMEinheit::GetGesamtmiete(int status, CDatum datum)
{
    return CMoney(GetMieteStatusStichtag(status, datum).Miete + GetGaragenMiete(status, datum));
}

CMoney CIMEinheit::GetGesamtIstMiete(CDatum datum)
{
    return CMoney(GetIstMiete(datum) + GetGaragenIstMiete(datum));
}

CMoney CIMEinheit::GetGesamtSollMiete(CDatum datum)
{
    return CMoney(GetSollMiete(datum) + GetGaragenSollMiete(datum));
}

CMoney CIMEinheit::GetWohnflaeche()
{
    return CMoney(WohnflaecheMV != 0 ? WohnflaecheMV.value : Wohnflaeche.value);
}

// The reverse preference of GetWohnflaeche: with 80 in Wohnflaeche and 75 in WohnflaecheMV this
// gives 80, the other 75.
CMoney CIMEinheit::GetWohnflaecheOderMV()
{
    return CMoney(Wohnflaeche != 0 ? Wohnflaeche.value : WohnflaecheMV.value);
}

CMoney CIMEinheit::GetIstMieteQmStichtag(CDatum datum)
{
    const CMoney flaeche = GetWohnflaeche();
    if (flaeche == 0)
        return CMoney(0.0);
    return proFlaeche(GetIstMiete(datum).value, flaeche);
}

CMoney CIMEinheit::GetSollMieteQm(CDatum datum)
{
    const CMoney flaeche = GetWohnflaeche();
    if (flaeche == 0)
        return CMoney(0.0);
    return proFlaeche(GetSollMiete(datum).value, flaeche);
}

// Tax is charged on rent, garages and NKVorauszahlung together: 1000 + 100 + 200 gives 247. Units
// with Gewerbe 0 carry none.
CMoney CIMEinheit::GetUStStichtag(CDatum datum)
{
    if (Gewerbe == 0)
        return CMoney(0.0);
    return CMoney(kUStFaktor * (GetIstMiete(datum) + GetGaragenIstMiete(datum) + NKVorauszahlung.value));
}

// Without any rent on the day the result is 0, so NKVorauszahlung alone makes no gross rent;
// GetBruttomiete has no such test and still returns it.
CMoney CIMEinheit::GetBruttomieteStichtag(CDatum datum)
{
    const double miete = GetIstMiete(datum) + GetGaragenIstMiete(datum);
    if (miete == 0)
        return CMoney(0.0);
    return CMoney(miete + NKVorauszahlung + GetUStStichtag(datum));
}

CMoney CIMEinheit::GetUSt(CDatum datum)
{
    if (Gewerbe == 0)
        return CMoney(0.0);
    return CMoney(kUStFaktor * (GetMieteStatusStichtag(0, datum).Miete + GetGaragenMiete(0, datum) +
                                NKVorauszahlung.value));
}

CMoney CIMEinheit::GetBruttomiete(CDatum datum)
{
    return CMoney(GetMieteStatusStichtag(0, datum).Miete + GetGaragenMiete(0, datum) + GetUSt(datum) +
                  NKVorauszahlung.value);
}

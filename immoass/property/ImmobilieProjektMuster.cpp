// A unit's values derived from a model unit of its project: the first unit, prices scaled to a
// purchase price, the expense rows and the rents by living area.
#include "core/Escape.h"
#include "core/Transaktion.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/RowQueries.h"

#include <vector>

namespace
{
// The model loaded into muster: 0 when it is gone, -1 when it belongs to another company.
int musterLaden(CImmobilie& muster, const CImmobilie& einheit, unsigned idMuster)
{
    muster.SetDatabase(const_cast<CImmobilie&>(einheit).GetDatabase());
    if (!muster.Seek(int(idMuster)))
        return 0;
    // Callers tell the cases apart by the sign: a model of another company is refused, while one
    // that is gone is handled differently by each caller.
    return muster.IDCompany == einheit.IDCompany ? 1 : -1;
}

// Replaces the unit's expense rows with copies of the model's. It opens no transaction of its own;
// the callers hold one, so a false result after the delete must leave them without a commit.
bool werbungskostenVon(CImmobilie& einheit, unsigned idMuster)
{
    CWerbungskosten zeile;
    zeile.SetDatabase(einheit.GetDatabase());
    if (!zeile.Execute(Format("DELETE FROM %s WHERE IDImmobilie=%u", zeile.GetFullTableName(), einheit.ID)))
        return false;
    for (unsigned id : rowquery::keys(zeile, Format("SELECT ID FROM %s WHERE IDImmobilie=%u ORDER BY ID",
                                                    zeile.GetFullTableName(), idMuster)))
    {
        if (!zeile.Seek(int(id)))
            continue;
        zeile.IDImmobilie = einheit.ID;
        if (!zeile.QuickInsert(false))
            return false;
    }
    return true;
}
} // namespace

// Loads the first unit of the named project into this object and returns its ID, 0 when there is
// none. An empty name means the project this record already belongs to; it is read before the load
// overwrites the record.
unsigned CImmobilie::GetFirstEinheit(const std::string& objekt)
{
    const std::string name = objekt.empty() ? Bezeichnung : objekt;
    // Cleared first, so that a search without a hit does not hand back the ID held before the
    // call.
    ID = 0;
    rowquery::loadFirst(*this, Format("SELECT * FROM %s WHERE Bezeichnung='%s' ORDER BY Einheit", GetFullTableName(),
                                      Escape(name).c_str()));
    return ID;
}

// One factor scales the price columns, which keeps the model's split between them. With a model
// total of 200000, of which 40000 is KpGrund, a price of 250000 gives the factor 1.25 and a
// KpGrund of 50000.
bool CImmobilie::SetKaufpreis(unsigned idMuster, CMoney preis)
{
    CImmobilie muster;
    const int geladen = musterLaden(muster, *this, idMuster);
    // A missing model counts as success with nothing changed; a model of another company is a
    // failure.
    if (geladen <= 0)
        return geladen == 0;
    const double d = muster.KaufpreisNurObjekt().value + muster.Sanierungskosten().value;
    double p = preis.value;
    // Without a given price the model's price per area is used: 200000 for an area of 80 is 2500,
    // so a unit of 60 gets 150000.
    if (p == 0 && muster.Wohnflaeche.value != 0)
        p = d / muster.Wohnflaeche.value * Wohnflaeche.value;
    // A model total of 0 gives the factor 0, so the scaled columns become 0 instead of being
    // divided by zero.
    const double f = d != 0 ? p / d : 0;
    KpGrund = muster.KpGrund.value * f;
    KpAltbau = muster.KpAltbau.value * f;
    KpAussenanlagen = muster.KpAussenanlagen.value * f;
    KpNeubau = muster.KpNeubau.value * f;
    KpNeubauGewerbe = muster.KpNeubauGewerbe.value * f;
    Sanierung = muster.Sanierung.value * f;
    Denkmal = muster.Denkmal.value * f;
    KpErhaltungsaufwand = muster.KpErhaltungsaufwand.value * f;
    BauzeitzinsenBetrag = muster.BauzeitzinsenBetrag.value * f;
    Erbpachtzinsen = muster.Erbpachtzinsen.value * f;
    CTransaktion t(GetDatabase());
    if (!QuickUpdate() || !werbungskostenVon(*this, idMuster))
        return false;
    return t.Commit();
}

bool CImmobilie::CopyWerbungskosten(unsigned idMuster)
{
    CImmobilie muster;
    // Only another company stops the call. With a model that is gone the unit keeps just copies of
    // rows still stored under idMuster.
    if (musterLaden(muster, *this, idMuster) < 0)
        return false;
    CTransaktion t(GetDatabase());
    if (!werbungskostenVon(*this, idMuster))
        return false;
    return t.Commit();
}

bool CImmobilie::SetMietenByWohnflaeche(unsigned idMuster, CMoney wohnflaeche)
{
    CImmobilie muster;
    const int geladen = musterLaden(muster, *this, idMuster);
    if (geladen < 0)
        return false;
    CTransaktion t(GetDatabase());
    Wohnflaeche = wohnflaeche.value;
    if (!QuickUpdate())
        return false;
    // The new area is saved even when the model is gone; the unit's rent rows then stay as they
    // are.
    if (geladen == 0)
        return t.Commit();
    // A model area of 80 and a unit area of 60 give 0.75, so a rent of 800 becomes 600. Without a
    // model area the rents are copied unscaled.
    const double f = muster.Wohnflaeche.value != 0 ? wohnflaeche.value / muster.Wohnflaeche.value : 1.0;
    CMietJahr zeile;
    zeile.SetDatabase(GetDatabase());
    if (!zeile.Execute(Format("DELETE FROM %s WHERE IDImmobilie=%u", zeile.GetFullTableName(), ID)))
        return false;
    for (unsigned id :
         rowquery::keys(zeile, Format("SELECT ID FROM %s WHERE IDImmobilie=%u", zeile.GetFullTableName(), idMuster)))
    {
        if (!zeile.Seek(int(id)))
            continue;
        // A fresh record takes over just the fields named below. The garage and parking space
        // rents are per piece, so the area factor is not applied to them.
        CMietJahr neu;
        neu.SetDatabase(GetDatabase());
        neu.IDImmobilie = ID;
        neu.Jahr = zeile.Jahr;
        neu.MietgarantieJahre = zeile.MietgarantieJahre;
        neu.IndexProzent = zeile.IndexProzent;
        neu.ProGarage = zeile.ProGarage;
        neu.ProStellplatz = zeile.ProStellplatz;
        neu.Objekt = zeile.Objekt.value * f;
        if (!neu.QuickInsert(false))
            return false;
    }
    return t.Commit();
}

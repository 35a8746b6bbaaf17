/*
 * Converts stored garage and parking totals to unit prices in one transaction, guarded by a mark
 * in the company settings.
 */
#include "immoass/property/GaragenEinzelpreis.h"

#include "core/Global.h"
#include "core/InsertFailure.h"
#include "core/Transaktion.h"
#include "immoass/property/Immobilie.h"

void GaragenEinzelpreiseErsetzen()
{
    CGlobal company;
    if (company.GetZahl("IMMOASS Garagen Einzelpreis ersetzt", 0) != 0)
        return;
    CImmobilie immobilie;
    const std::string table = immobilie.GetFullTableName();
    CTransaktion t(immobilie.GetDatabase());
    // Counts of 0 and 1 are left out, so nothing is divided by zero; 30000 for 2 garages becomes
    // 15000.
    ExecuteWrite(immobilie, "UPDATE " + table + " SET KpGarage=KpGarage/AnzahlGarage WHERE AnzahlGarage > 1");
    ExecuteWrite(immobilie,
                 "UPDATE " + table + " SET KpStellplatz=KpStellplatz/AnzahlStellplatz WHERE AnzahlStellplatz > 1");
    company.Set("IMMOASS Garagen Einzelpreis ersetzt", 1);
    t.Commit();
}

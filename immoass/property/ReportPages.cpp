/*
 * Gives callers one function per report page, each finding the record by its handle and calling
 * that record's print method. The page functions pass a small lambda to seite, which does the
 * checks once for all of them. PrintRAP brings its own output file, and the two setters need only
 * a record, so these three ask the registry directly.
 */
#include "immoass/property/ReportPages.h"

#include "immoass/property/Immobilie.h"
#include "immoass/property/ReportProperty.h"
#include "family/kvimmoass/records/ReportOutput.h"

namespace
{
// The record of the handle when a page may be written, else null.
CImmobilie* seitenRecord(int handle)
{
    return ReportFileOpen() ? ReportProperty(handle) : nullptr;
}

// The callable gets a reference and runs only when there is a record and an open file. The 1 says
// that the page method was called, not how it fared, as its outcome is not passed on.
template <class Seite> int seite(int handle, Seite drucken)
{
    CImmobilie* immobilie = seitenRecord(handle);
    if (!immobilie)
        return 0;
    drucken(*immobilie);
    return 1;
}
} // namespace

int Deckblatt(int handle)
{
    return seite(handle, [](CImmobilie& i) { i.DeckblattDrucken(0); });
}

int KostenUndDarlehensbedarf(int handle)
{
    return seite(handle, [](CImmobilie& i) { i.KostenDarlehensbedarfDrucken(0); });
}

int Hinweise(int handle)
{
    return seite(handle, [](CImmobilie& i) { i.HinweiseDrucken(0); });
}

int Berechnungsgrundlagen(int handle)
{
    return seite(handle, [](CImmobilie& i) { i.BerechnungsgrundlagenDrucken(0); });
}

int Kurzbetrachtung(int handle)
{
    return seite(handle, [](CImmobilie& i) { i.KurzbetrachtungDrucken(0); });
}

int Investmentfondsverlauf(int handle)
{
    return seite(handle, [](CImmobilie& i) { i.InvestmentfondsverlaufDrucken(0); });
}

int Ergebnis(int handle)
{
    return seite(handle, [](CImmobilie& i) { i.VermoegenszuwachsbetrachtungDrucken(0); });
}

int Prognoseberechnung(int handle)
{
    return seite(handle, [](CImmobilie& i) { i.PrognoseberechnungDrucken(0); });
}

int ZQD(int handle, int print, int forecast)
{
    return seite(handle, [print, forecast](CImmobilie& i) { i.ZQDDrucken(print, forecast); });
}

int Bemessungsgrundlage(int handle)
{
    return seite(handle, [](CImmobilie& i) { i.BemessungsgrundlagenDrucken(0); });
}

int SteuerlicheBetrachtung(int handle, int jahr)
{
    return seite(handle, [jahr](CImmobilie& i) { i.SteuerlicheBetrachtungDrucken(0, jahr); });
}

int GesamtTabelle(int handle)
{
    return seite(handle, [](CImmobilie& i) { i.GesamtTabelleDrucken(0); });
}

int Tabellen(int handle)
{
    return seite(handle, [](CImmobilie& i) { i.TabellenDrucken(0, 0); });
}

int RAP(int handle)
{
    return seite(handle, [](CImmobilie& i) { i.RAPDrucken(0); });
}

// Does not go through seite, which would demand a report file that is already open. The record is
// looked up before the file is opened, so an unknown handle leaves no file behind.
int PrintRAP(int handle, const char* path)
{
    CImmobilie* immobilie = ReportProperty(handle);
    if (!immobilie)
        return 0;
    const int datei = OpenOutpuFile(path);
    if (!datei)
        return 0;
    immobilie->RAPDrucken(0);
    // The pages count as written only when closing succeeds.
    return CloseReportFile(datei) ? 1 : 0;
}

// The checks run left to right, so a null record or key ends the chain before SetRAPWert is
// called.
int SetPropertyData(int handle, const char* key, double value)
{
    CImmobilie* immobilie = ReportProperty(handle);
    return immobilie && key && immobilie->SetRAPWert(key, value) ? 1 : 0;
}

int SetPropertySData(int handle, const char* key, const char* text)
{
    CImmobilie* immobilie = ReportProperty(handle);
    return immobilie && key && text && immobilie->SetRAPText(key, text) ? 1 : 0;
}

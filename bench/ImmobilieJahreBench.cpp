// All yearly values of a property with two buyers and three loans over 40
// years, as the year tables ask for them, on a record bound to a database: the
// time per pass and the number of SQL statements the server received during the
// year loop (the goal is none).
#include "BenchDatabase.h"
#include "immoass/property/Immobilie.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
kvbench::BenchDatabase& database()
{
    static std::unique_ptr<kvbench::BenchDatabase> db = std::make_unique<kvbench::BenchDatabase>();
    return *db;
}

long fragen(MYSQL* conn)
{
    long n = 0;
    if (mysql_query(conn, "SHOW SESSION STATUS LIKE 'Questions'") == 0)
        if (MYSQL_RES* res = mysql_store_result(conn))
        {
            if (MYSQL_ROW row = mysql_fetch_row(res))
                n = std::atol(row[1]);
            mysql_free_result(res);
        }
    return n;
}

void objekt(CImmobilie& i)
{
    i.Kauf = CDatum("15.03.2025");
    i.Fertigstellung = CDatum("01.06.2025");
    i.Bezug = CDatum("01.07.2025");
    i.TabellenVon = 2025;
    i.TabellenBis = 2064;
    i.Wohnflaeche = 75;
    i.KpGrund = 60000;
    i.KpNeubau = 240000;
    i.Kueche = 8000;
    i.KuecheProzent = 10;
    i.Verwaltung = 420;
    i.Instandhaltung = 0.8;
    i.IndexKosten = 2;
    i.IndexObjektwert = 1.5;
    i.IF_MonatlicheEinzahlungen = 50;
    i.IF_Zinssatz = 4;
    i.IF_UeberschuesseEinzahlen = 1;
    CMietJahr m;
    m.Jahr = 2025;
    m.Objekt = 900;
    m.IndexProzent = 2;
    i.Mieten.AddMietJahr(m);
    for (double anteil : {60.0, 40.0})
    {
        CErwerber* e = i.addErwerber(1);
        e->Anteil = anteil;
        CEinkommen einkommen;
        einkommen.Jahr = 2025;
        einkommen.Einkommen = anteil * 1000;
        einkommen.IndexProzent = 2;
        einkommen.Kichensteuersatz = 9;
        e->Steuerdaten.AddEinkommen(einkommen);
    }
    const double betraege[] = {200000, 80000, 40000};
    const double zinsen[] = {3.5, 4, 2.5};
    for (int n = 0; n < 3; ++n)
    {
        CDarlehen* d = i.addDarlehen();
        d->SetBrutto(betraege[n]);
        d->SetNominalProzent(zinsen[n]);
        d->SetTilgungProzent(2);
        d->SetFestschreibung(10);
    }
    for (int jahr = 2025; jahr <= 2030; ++jahr)
        i.addWerbkost(jahr, "Fahrten", 300);
}
} // namespace

static void BM_AlleJahreswerte(benchmark::State& state)
{
    kvbench::BenchDatabase& db = database();
    CImmobilie i;
    i.SetDatabase(&db.db);
    objekt(i);
    i.InvestmentfondsKalkulieren();
    // What a prepared record reads once (the recurring costs) is read before the
    // loop.
    i.sumVertrauteKostenN(i.TabellenVon);
    long statements = 0;
    double pruef = 0;
    for (auto _ : state)
    {
        const long vorher = fragen(db.connection());
        i.VerlustvortraegeZuruecksetzen();
        for (int jahr = i.TabellenVon; jahr <= i.TabellenBis; ++jahr)
        {
            pruef += i.Mieteinnahmen(jahr).value + i.Verwaltungskosten(jahr).value +
                     i.Instandhaltungsruecklage(jahr).value + i.Objektwert(jahr).value +
                     i.sumZinsen(jahr).value + i.sumTilgung(jahr).value + i.sumRestschuld(jahr).value +
                     i.sumAfA(jahr).value + i.steuerlicherVerlust(jahr).value + i.VerlustausVuV(jahr).value +
                     i.sumEinkommen(jahr).value + i.sumSteuern(jahr).value + i.sumNeuSteuern(jahr).value +
                     i.Steuerersparnis(jahr).value + i.Bruttobelastung(jahr).value + i.Aufwand(jahr).value +
                     i.GewinnVerlust(jahr).value + i.Tilgungsanteil(jahr).value +
                     i.sumVertrauteKostenN(jahr).value;
        }
        // The status query itself counts once.
        statements = fragen(db.connection()) - vorher - 1;
    }
    benchmark::DoNotOptimize(pruef);
    state.counters["sql_statements_in_year_loop"] = double(statements);
}
BENCHMARK(BM_AlleJahreswerte)->Unit(benchmark::kMillisecond);

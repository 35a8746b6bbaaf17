#pragma once
// The statements of the till's lists: receipts, their lines, the till articles and the
// statistics of takings and profit.

#include "trade/records/Kassenartikel.h"
#include "trade/records/Kassenbeleg.h"
#include "trade/records/Kassenposition.h"

#include <string>

namespace kasse
{
// Every receipt with its total (the lines' quantities times prices, rounded once), the newest
// first.
std::string BelegListe(CKassenbeleg& beleg, CKassenposition& position);
// The lines of a receipt in the order they were entered, each with its rounded price.
std::string PositionenListe(CKassenposition& position, unsigned idBeleg);
// The till articles by name.
std::string ArtikelListe(CKassenartikel& artikel);

// The statistics' views.
enum class Ansicht
{
    Zeitraum = 0, // per day, month or year
    Artikel = 1,  // per article of one day
};
// The periods of the first view.
enum class Zeitraum
{
    Tag = 0,
    Monat = 1,
    Jahr = 2,
};
// Takings, cost of goods, gross profit, mark-up, customers and takings per customer (and in
// the article view quantity per customer) of the receipts, by period or, for the day `tag`
// (yyyymmdd), by article.
std::string Statistik(CKassenbeleg& beleg, CKassenposition& position, Ansicht ansicht, Zeitraum zeitraum,
                      long tag);
} // namespace kasse

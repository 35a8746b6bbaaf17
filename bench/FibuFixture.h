#pragma once
// The bookkeeping data set every bookkeeping benchmark starts from: 400 accounts, 500,000
// booking lines with 1,000,000 postings, one account ("1200", the bank) carrying 100,000 of
// them. Written with multi-row inserts straight through the C API, so making it costs seconds
// and every benchmark sees the same rows.

#include "BenchDatabase.h"
#include "core/Datenbank.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvimmoass/records/Konto.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace kvbench
{
constexpr int kFibuKonten = 400;
constexpr int kFibuZeilen = 500000;
constexpr const char* kFibuBank = "1200";

// The account number of account i; i = 10 is the bank.
inline std::string fibuKonto(int i)
{
    return std::to_string(1000 + i * 20);
}

// Creates the tables on the data-set database db (as the open data set) and fills them.
inline void FillFibuDataSet(CDatenbank& db)
{
    SetFibuDatabasePointer(&db);
    CKonto konto;
    CBuchung buchung;
    CBuchungszeile zeile;
    konto.Exists(1);
    buchung.Exists(1);
    zeile.Exists(1);
    MYSQL* conn = db.GetMySQL();
    auto run = [conn](const std::string& sql) {
        if (mysql_real_query(conn, sql.data(), sql.size()) != 0)
            throw std::runtime_error(mysql_error(conn));
    };
    std::string sql = "INSERT INTO konto (ID,Konto,Bezeichnung,Art) VALUES ";
    for (int i = 0; i < kFibuKonten; ++i)
        sql += (i ? ",(" : "(") + std::to_string(i + 1) + ",'" + fibuKonto(i) + "','Konto " + std::to_string(i) +
               "'," + std::to_string((1000 + i * 20) / 1000) + ")";
    run(sql);

    constexpr int kBatch = 5000;
    constexpr int kHot = 10; // fibuKonto(10) == "1200"
    for (int first = 0; first < kFibuZeilen; first += kBatch)
    {
        std::string lines = "INSERT INTO buchungszeile (ID,Konto,Betrag,SollHaben,Gegenkonto,Belegnr,Datum,Periode,"
                            "Text) VALUES ";
        std::string postings = "INSERT INTO buchung (ID,IDParent,Konto,Betrag,SollHaben,Gegenkonto,Belegnr,Datum,"
                               "Periode,Text) VALUES ";
        for (int j = first; j < first + kBatch && j < kFibuZeilen; ++j)
        {
            // Every fifth line is on the bank: 100,000 lines, one bank posting each.
            int k = j % 5 == 0 ? kHot : (j * 7) % kFibuKonten;
            int g = (j * 13 + 1) % kFibuKonten;
            if (k == kHot && j % 5 != 0)
                k = (k + 1) % kFibuKonten;
            while (g == k || g == kHot)
                g = (g + 1) % kFibuKonten;
            int side = j % 2;
            int periode = j % 12 + 1;
            char amount[32], date[16];
            std::snprintf(amount, sizeof amount, "%d.%02d", 1 + j % 9999, j % 100);
            std::snprintf(date, sizeof date, "2024%02d%02d", periode, 1 + j % 28);
            std::string common = std::string(",") + amount + ",";
            std::string tail = ",'B" + std::to_string(j) + "'," + date + "," + std::to_string(periode) +
                               ",'Buchung " + std::to_string(j) + "')";
            std::string lineID = std::to_string(j + 1);
            lines += (j == first ? "(" : ",(") + lineID + ",'" + fibuKonto(k) + "'" + common +
                     std::to_string(side) + ",'" + fibuKonto(g) + "'" + tail;
            // The line's side names the counter account's; the account takes the other.
            postings += (j == first ? "(" : ",(") + std::to_string(2 * j + 1) + "," + lineID + ",'" + fibuKonto(k) +
                        "'" + common + std::to_string(1 - side) + ",'" + fibuKonto(g) + "'" + tail;
            postings += ",(" + std::to_string(2 * j + 2) + "," + lineID + ",'" + fibuKonto(g) + "'" + common +
                        std::to_string(side) + ",'" + fibuKonto(k) + "'" + tail;
        }
        run(lines);
        run(postings);
    }
}

// The filled data set, made once per program run.
inline BenchDatabase& FibuBenchDatabase()
{
    static std::unique_ptr<BenchDatabase> db = [] {
        auto d = std::make_unique<BenchDatabase>();
        FillFibuDataSet(d->db);
        return d;
    }();
    return *db;
}
} // namespace kvbench

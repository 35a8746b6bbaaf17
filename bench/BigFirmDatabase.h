#pragma once
// The big firm's data set (scripts/big-firm.sql) in the database kvbench_bigfirm, loaded once
// and reused by later runs on the same server (MYSQL_UNIX_PORT); without one the benchmark
// starts a private server and loads it.
#include "BenchDatabase.h"
#include "app/tests/BigFirmData.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace kvbench
{
inline BenchDatabase& BigFirm()
{
    static std::unique_ptr<BenchDatabase> d;
    if (d)
        return *d;
    d = std::make_unique<BenchDatabase>("kvbench_bigfirm");
    MYSQL* c = d->connection();
    // The script's last step drops its table of keys: without it the set is whole.
    const std::string done = "SELECT COUNT(*) FROM buchung HAVING COUNT(*)=1000000 AND (SELECT COUNT(*) FROM "
                             "tltermin)=40000 AND NOT EXISTS (SELECT 1 FROM information_schema.TABLES WHERE "
                             "TABLE_SCHEMA=DATABASE() AND TABLE_NAME='big_firm_keys')";
    bool whole = false;
    if (mysql_query(c, done.c_str()) == 0)
        if (MYSQL_RES* res = mysql_store_result(c))
        {
            whole = mysql_num_rows(res) == 1;
            mysql_free_result(res);
        }
    if (whole)
    {
        const std::string error = MakeBigFirmTables(d->db);
        if (!error.empty())
            throw std::runtime_error(error);
        return *d;
    }
    const std::string name = d->db.m_strName;
    if (mysql_query(c, ("DROP DATABASE IF EXISTS `" + name + "`").c_str()) != 0 ||
        mysql_query(c, ("CREATE DATABASE `" + name + "`").c_str()) != 0 || mysql_select_db(c, name.c_str()) != 0)
        throw std::runtime_error(mysql_error(c));
    std::fprintf(stderr, "loading the big firm's data set into %s ...\n", name.c_str());
    const std::string error = MakeBigFirm(d->db, c);
    if (!error.empty())
        throw std::runtime_error(error);
    return *d;
}
} // namespace kvbench

#pragma once
// A db test with the property administration tables (and addresses and persons) created in
// its fresh database; dates are counted from today as the records see it.

#include "core/tests/CoreDb.h"
#include "core/tests/FixedClock.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "propadmin/records/Grundbuch.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMGarage.h"
#include "propadmin/records/IMTabellen.h"

#include <string>
#include <vector>

class PropadminDbTest : public CoreDbTest
{
  protected:
    // Lists and sheets are dated and reserved from today on.
    kvtest::FixedClock m_clock{2026, 3, 14};
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CGrundbuch().Exists(1), 1);
        ASSERT_EQ(CIMEigentuemer().Exists(1), 1);
        ASSERT_EQ(CIMProjekt().Exists(1), 1);
        ASSERT_EQ(CIMObjekt().Exists(1), 1);
        ASSERT_EQ(CIMGarage().Exists(1), 1);
        ASSERT_EQ(CIMReservierung().Exists(1), 1);
        ASSERT_EQ(CIMVertrieb().Exists(1), 1);
        ASSERT_EQ(CIMVertriebskond().Exists(1), 1);
        ASSERT_EQ(CIMMiete().Exists(1), 1);
        ASSERT_EQ(CIMEinheit().Exists(1), 1);
        ASSERT_EQ(CAdresse().Exists(1), 1);
        ASSERT_EQ(CPerson().Exists(1), 1);
    }

    // Today moved by some days, in the integer form the records compare with.
    static long tag(int tage)
    {
        CDatum d;
        d.Today();
        d += tage;
        return d.Long();
    }
    static std::string num(long n) { return std::to_string(n); }

    int insert(const std::string& sql)
    {
        exec(sql);
        return int(mysql_insert_id(connection()));
    }
    int einheit(const std::string& columns, const std::string& values)
    {
        return insert("INSERT INTO imeinheiten (" + columns + ") VALUES (" + values + ")");
    }
    int garage(int idEinheit, const std::string& beschreibung = "", double ek = 0, double vk = 0)
    {
        return insert("INSERT INTO imgaragen (IDIMEinheit, Beschreibung, EkGarage, VkGarage) VALUES (" +
                      num(idEinheit) + ",'" + beschreibung + "'," + std::to_string(ek) + "," +
                      std::to_string(vk) + ")");
    }
    int miete(int idEinheit, int idGarage, long ab, int status, double betrag, int mieter = 0)
    {
        return insert("INSERT INTO immieten (IDIMEinheit, IDIMGarage, IDMieter, Ab, Miete, Status) VALUES (" +
                      num(idEinheit) + "," + num(idGarage) + "," + num(mieter) + "," + num(ab) + "," +
                      std::to_string(betrag) + "," + num(status) + ")");
    }
    void reservierung(int idEinheit, long von, long bis)
    {
        exec("INSERT INTO imreservierungen (IDIMEinheit, IDAdr, Datum, Bis) VALUES (" + num(idEinheit) +
             ",1," + num(von) + "," + num(bis) + ")");
    }
    // An empty hit table, made as the unit list makes it.
    void leereTreffer()
    {
        exec("CREATE TEMPORARY TABLE IF NOT EXISTS IMPreselect (ID INTEGER AUTO_INCREMENT PRIMARY KEY NOT "
             "NULL, "
             "IDIMEinheit INTEGER(10) NOT NULL)");
        exec("DELETE FROM IMPreselect");
    }
    // The search hits in insertion order, or "-" when the session has no hit table.
    std::string treffer()
    {
        if (mysql_query(connection(), "SELECT GROUP_CONCAT(IDIMEinheit ORDER BY ID) FROM IMPreselect"))
            return "-";
        MYSQL_RES* res = mysql_store_result(connection());
        MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr;
        std::string text = row && row[0] ? row[0] : "";
        if (res)
            mysql_free_result(res);
        return text;
    }
};

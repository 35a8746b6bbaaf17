/*
 * Gives a benchmark program a MySQL database to work on, a quick way to fill it, and a wide sample
 * record. The constructor of BenchDatabase finds or starts a server, connects, opens the database
 * and registers it through SetDatabasePointer; the destructor undoes these steps. The object must
 * therefore outlive the work done on its database. InsertRows stands apart from the record layer:
 * it sends plain SQL over whatever connection it is given. Failures during set-up and inserting
 * are thrown as std::runtime_error.
 */
#pragma once
// A database for the record-layer benchmarks: on the server MYSQL_UNIX_PORT names, or on a
// private server that the benchmark starts (and stops) with scripts/db-server.sh.

#include "core/Datenbank.h"
#include "core/Datum.h"
#include "core/Escape.h"
#include "core/Money.h"
#include "core/Tabelle.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

namespace kvbench
{
// Rows go in as multi-row inserts of `batch` rows each, so a data set costs seconds: `head` is
// the statement up to VALUES, `row` gives the values of row i.
inline void InsertRows(MYSQL* conn, const std::string& head, int count, const std::function<std::string(int)>& row,
                       int batch)
{
    // With count 10 and batch 4 the statements carry rows 0 to 3, 4 to 7 and 8 to 9; a count of 0
    // sends nothing. The batch size must be positive, or the loop would not advance.
    for (int first = 0; first < count; first += batch)
    {
        std::string sql = head;
        // The text from row() goes into the statement unchanged, so it must already be valid SQL,
        // with strings quoted and escaped.
        for (int i = first; i < first + batch && i < count; ++i)
            sql += (i == first ? "(" : ",(") + row(i) + ")";
        if (mysql_real_query(conn, sql.data(), sql.size()) != 0)
            throw std::runtime_error(mysql_error(conn));
    }
}

// Twenty columns as a typical record has them: whole numbers, texts, amounts and dates.
class CZwanzig : public CTabelle
{
  public:
    int Nummer = 0, Art = 0, Status = 0, IDAdr = 0, Menge = 0;
    std::string Name, Vorname, Strasse, Ort, Plz, Bemerkung, Suchbegriff;
    CMoney Preis, Rabatt, Steuer, Summe;
    CDatum Datum, Geaendert, Faellig;

    CZwanzig()
    {
        m_strTable = "zwanzig";
        // ID comes from the base class and makes the twentieth column beside the nineteen members
        // above. Each Add passes a member's address, and the type letter must fit that member: 'i'
        // int, 'S' string, 'm' CMoney, 'D' CDatum.
        m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
        m_Felder.Add("Nummer", &Nummer, 'i', 10, 0, 1);
        m_Felder.Add("Art", &Art, 'i', 2, 0, 0);
        m_Felder.Add("Status", &Status, 'i', 1, 0, 0);
        m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
        m_Felder.Add("Menge", &Menge, 'i', 0, 0, 0);
        m_Felder.Add("Name", &Name, 'S', 50, 0, 1);
        m_Felder.Add("Vorname", &Vorname, 'S', 50, 0, 0);
        m_Felder.Add("Strasse", &Strasse, 'S', 50, 0, 0);
        m_Felder.Add("Ort", &Ort, 'S', 50, 0, 0);
        m_Felder.Add("Plz", &Plz, 'S', 5, 0, 0);
        m_Felder.Add("Bemerkung", &Bemerkung, 'S', 0, 0, 0);
        m_Felder.Add("Suchbegriff", &Suchbegriff, 'S', 50, 0, 1);
        m_Felder.Add("Preis", &Preis, 'm', 12, 2, 0);
        m_Felder.Add("Rabatt", &Rabatt, 'm', 5, 2, 0);
        m_Felder.Add("Steuer", &Steuer, 'm', 12, 2, 0);
        m_Felder.Add("Summe", &Summe, 'm', 12, 2, 0);
        m_Felder.Add("Datum", &Datum, 'D', 0, 0, 1);
        m_Felder.Add("Geaendert", &Geaendert, 'D', 0, 0, 0);
        m_Felder.Add("Faellig", &Faellig, 'D', 0, 0, 0);
    }

    // Values depend on i alone, so repeated runs get the same data. For i = 100, Art is 2, IDAdr
    // 33, Menge 0 and Preis 1334.56. ID is left as it was.
    void Fill(int i)
    {
        Nummer = i;
        Art = i % 7;
        Status = i % 2;
        IDAdr = i / 3;
        Menge = i % 100;
        Name = "Müller-" + std::to_string(i);
        Vorname = "Hans";
        Strasse = "Hauptstraße " + std::to_string(i % 200);
        Ort = "Köln";
        Plz = "50667";
        Bemerkung = "Kunde seit Jahren, zahlt pünktlich; Rabatt 3% auf alles";
        Suchbegriff = "MUELLER";
        Preis = 1234.56 + i;
        Rabatt = 3.0;
        Steuer = 19.0;
        Summe = 1469.13 + i;
        // Dates are numbers of the form yyyymmdd. Adding 0 to 27 stays inside January, so i = 30
        // gives 20240103.
        Datum = 20240101L + (i % 28);
        Geaendert = 20240201L;
        Faellig = 20240315L;
    }
};

class BenchDatabase
{
  public:
    // A database of the given name is kept after the run, for the next run to reuse.
    explicit BenchDatabase(const std::string& keptName = "") : m_keep(!keptName.empty())
    {
        const char* socket = std::getenv("MYSQL_UNIX_PORT");
        if (!socket || !*socket)
        {
            char tmpl[] = "/tmp/kvbench.XXXXXX";
            // mkdtemp writes the generated name over the X characters, which is why tmpl is a
            // writable array.
            if (!mkdtemp(tmpl))
                throw std::runtime_error("mkdtemp");
            m_dir = tmpl;
            std::string script = std::string(KV_SOURCE_DIR) + "/scripts/db-server.sh";
            if (std::system(("KV_DB_FAST=1 bash " + script + " start " + m_dir + " >/dev/null").c_str()) != 0)
                throw std::runtime_error("the benchmark database server did not start");
            m_socket = m_dir + "/mysqld.sock";
        }
        else
            m_socket = socket;
        // Logs in under the name of the effective system user, or as root if that user has no
        // passwd entry.
        const passwd* pw = getpwuid(geteuid());
        ServerSettings s;
        s.host = "localhost";
        s.user = pw ? pw->pw_name : "root";
        s.unixSocket = m_socket;
        std::string error;
        m_conn = OpenServerConnection(s, &error);
        if (!m_conn)
            throw std::runtime_error(error);
        // The process ID in the name keeps benchmarks running side by side on one server apart.
        db.m_strName = m_keep ? keptName : "kvbench_" + std::to_string(getpid());
        if (!db.OpenDatabase(m_conn))
            throw std::runtime_error(g_strDatenbankFehler);
        SetDatabasePointer(&db, nullptr);
    }
    ~BenchDatabase()
    {
        // The drop needs the open connection, so it comes before mysql_close, and the registered
        // pointer is cleared before the connection goes.
        if (!m_keep)
            mysql_query(m_conn, ("DROP DATABASE `" + db.m_strName + "`").c_str());
        SetDatabasePointer(nullptr, nullptr);
        mysql_close(m_conn);
        // m_dir is set only when the constructor started a private server, so a server named by
        // the environment keeps running.
        if (!m_dir.empty())
        {
            std::string script = std::string(KV_SOURCE_DIR) + "/scripts/db-server.sh";
            std::system(("bash " + script + " stop " + m_dir + " >/dev/null; rm -rf " + m_dir).c_str());
        }
    }
    // The pointer is lent: the destructor closes the connection, so callers must not.
    MYSQL* connection() const { return m_conn; }

    CDatenbank db;

  private:
    bool m_keep = false;
    std::string m_dir, m_socket;
    MYSQL* m_conn = nullptr;
};
} // namespace kvbench

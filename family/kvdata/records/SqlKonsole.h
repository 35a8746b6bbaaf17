#pragma once
// The administrator's SQL console without its window: the databases and tables to choose
// from, a typed statement run on the main connection, and what the server answered. A
// database chosen here is selected on the shared connection, so the console gives the
// program its main database back when it ends.

#include "core/Datenbank.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CTabelle;

class CSqlKonsole
{
  public:
    // What a statement gave: whether the server ran it, the rows of its result, the rows it
    // changed, and the result's column names. The result set itself (null for a statement
    // without one) goes to the list that shows it, which frees it through the same table.
    struct Ergebnis
    {
        bool ausgefuehrt = false;
        unsigned zeilen = 0;
        unsigned betroffen = 0;
        std::vector<std::string> spalten;
        MYSQL_RES* satz = nullptr;
    };

    CSqlKonsole();
    ~CSqlKonsole();
    CSqlKonsole(const CSqlKonsole&) = delete;
    CSqlKonsole& operator=(const CSqlKonsole&) = delete;

    // The databases of the server, as it lists them.
    std::vector<std::string> Datenbanken();
    // Selects the database on the shared connection and lists its tables; no answer for an
    // empty name or a database that cannot be opened.
    std::optional<std::vector<std::string>> Tabellen(const std::string& datenbank);
    // Runs the statement as typed through the table.
    static Ergebnis Ausfuehren(CTabelle& table, const std::string& statement);
    // Selects the main database on the shared connection again (also done at the end).
    void HauptdatenbankWaehlen();

  private:
    std::unique_ptr<CDatenbank> m_pDatenbank;
};

#pragma once
// The customers of an Access file (table KundenStammdaten) taken over as addresses with their
// person. The Access file is only read; with the profile value Main/TBV = 2 each imported
// customer is remembered in the table accessimport, and a later run skips it.

#include "core/Tabelle.h"
#include "platform/dao/Database.h"
#include "family/kvimmoass/records/Adresse.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

// The customers already imported, by file and customer.
class CAccessImportEintrag : public CTabelle
{
  public:
    CAccessImportEintrag();

    // The positions of the customers of a file that an import skips: remembered before, or
    // earlier in the list.
    std::set<size_t> Importiert(const std::string& datei, const std::vector<std::string>& kunden);

    std::string Datei;
    std::string Kunde;
    int IDAdr = 0;
};

class CAccessImport
{
  public:
    CAccessImport();
    ~CAccessImport();

    // 1 when the file could be opened; else 0, after the message.
    int Open(const char* path);
    // The number of customers imported.
    int ImportAdressen();
    void Close();

    // The import record of the current customer.
    static CAdresseImport MapRecord(const kvdao::Recordset& record);
    // What identifies the customer: its customer number, else all its K_ fields joined.
    static std::string Kunde(const kvdao::Recordset& record);

  private:
    struct Satz;
    void showError(const std::string& problem) const;
    // One page of customers in one transaction; false when the import stops.
    bool importiereSeite(std::vector<Satz>& seite, bool merken, int& count);
    bool passt(const Satz& kunde, bool merken) const;
    bool markiereVorhandene(std::vector<Satz>& seite, size_t pos);
    bool schreibeNeue(const std::vector<Satz>& seite, size_t von, size_t bis, bool merken);
    bool schreibeEinzeln(const Satz& kunde, bool merken);

    std::unique_ptr<kvdao::Database> m_pDatabase;
    std::string m_strPath;
};

#pragma once
// The customers of an Access file (table KundenStammdaten) taken over as addresses with their
// person. The Access file is only read; with the profile value Main/TBV = 2 each imported
// customer is remembered in the table accessimport, and a later run skips it.

#include "core/Tabelle.h"
#include "platform/dao/Dao.h"
#include "platform/kvimmoass/Adresse.h"

#include <memory>
#include <string>

// The customers already imported, by file and customer.
class CAccessImportEintrag : public CTabelle
{
  public:
    CAccessImportEintrag();

    bool IstImportiert(const std::string& datei, const std::string& kunde);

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
    void showError(const std::string& problem) const;

    std::unique_ptr<kvdao::Database> m_pDatabase;
    std::string m_strPath;
};

#pragma once
// The mail-merge files: CWordExport writes the control file that letters are merged from (one
// address, or the current user's selection), CExcelExport the tab-separated address file for
// spreadsheets. Both are written in code page 1252 with CR LF line ends, to a temporary file
// beside the target that replaces it only when complete.

#include "family/kvdata/records/Auswahl.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"

#include <string>
#include <unordered_map>

class CWordExport
{
  public:
    CWordExport();
    virtual ~CWordExport();

    // Writes the control file for the address, or for the selection with 0. With ask the file
    // dialog comes first; otherwise only when no path is stored or it cannot be written.
    // 1 when the file was written.
    int Export(unsigned idAdr, bool ask);
    // 2 when the user cancels, 1 otherwise (the choice is stored).
    int ChooseFile();
    // "Kunde, Mieter": the address's property texts, sorted.
    std::string GetEigenschaften(unsigned idAdr);
    // The address's activities, newest first.
    std::string GetVorgaenge(unsigned idAdr);
    const std::string& GetPfad() const { return m_strPfad; }

    static const char* const kKopfzeile;

    CAuswahl m_Auswahl;
    CAdresse m_Adresse;
    CPerson m_Person;
    CVermittler m_Vermittler;
    std::string m_strPfad;

  private:
    std::string zeile(const std::string& bearbeiter);
    // The property texts and the activities of the addresses the condition on an address ID
    // column admits, by address.
    std::unordered_map<unsigned, std::string> leseEigenschaften(const std::string& adressen);
    std::unordered_map<unsigned, std::string> leseVorgaenge(const std::string& adressen);
    // Set when a person, property or activity read failed during an export.
    bool m_bLesefehler = false;
    std::unordered_map<unsigned, std::string> m_Eigenschaften, m_Vorgaenge;
    std::unordered_map<int, std::string> m_Vermittlernamen;
};

class CExcelExport
{
  public:
    CExcelExport();
    virtual ~CExcelExport();

    // Writes the spreadsheet file for the current user's selection; 1 when it was written.
    int Export(bool ask);
    int ChooseFile();
    const std::string& GetPfad() const { return m_strPfad; }

    static const char* const kKopfzeile;

    std::string m_strPfad;
    CAuswahl m_Auswahl;
    CAdresse m_Adresse;
    CPerson m_Person;
    CVermittler m_Vermittler;

  private:
    std::string zeile(const std::string& bearbeiter);
    std::unordered_map<int, std::string> m_Vermittlernamen;
};

// Replaces the file by the bytes through a temporary file in the same folder; false (and the
// file as before) when that fails.
bool WriteFileReplacing(const std::string& path, const std::string& bytes);

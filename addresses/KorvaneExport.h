#pragma once
// Copies the addresses the current user has selected, each with its persons, into the database
// "korvane" on the foreign server. Connects for each run and disconnects afterwards.

class CWnd;

class CKorvaneExport
{
  public:
    virtual ~CKorvaneExport() = default;

    // Shows "%d von %d Adressen wurden exportiert." when an address could not be copied.
    void ExportSelectedAddresses(CWnd* parent);
    // How many addresses the last run copied, and how many it read.
    int GetExportiert() const { return m_nExportiert; }
    int GetGelesen() const { return m_nGelesen; }

  private:
    int m_nExportiert = 0;
    int m_nGelesen = 0;
};

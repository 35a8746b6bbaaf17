#pragma once
// The statement lines of one bank account, by date range and column, with booked lines marked
// green by their date and money leaving the account in red. A caller may hand in a query of its
// own (the choice of collective orders); then the list shows the purpose text too.

#include "core/Datum.h"
#include "fibu/FarbListe.h"

#include <string>

class CListeBankkonto : public CFarbListe
{
  public:
    // Binds the caller's current-line object: selecting a row loads it there.
    void Init(CTabelle& table);
    void SetFibukonto(std::string fibukonto);
    void SetVon(CDatum von);
    void SetBis(CDatum bis);
    // Reads the lines again, with the caller's finished statement when sql is not empty; the
    // current line stays selected while it is still listed.
    void Reload(const std::string& sql = {});
    // A click on a column's title: the same column again turns the direction, another one keeps it.
    void SortByColumn(int column);

    const std::string& GetSortierung() const { return m_strSortierung; }
    bool IsAbsteigend() const { return m_bAbsteigend; }
    bool HasOwnQuery() const { return m_bEigeneAbfrage; }

  protected:
    void OnCustomDrawBank(NMHDR* hdr, LRESULT* result);
    void OnColumnClickBank(NMHDR* hdr, LRESULT* result);
    // A double click takes the line into the bank panel's posting panel.
    void OnDblClkBank(NMHDR* hdr, LRESULT* result);

  private:
    std::string m_strSortierung = "Nummer";
    std::string m_strFibukonto;
    int m_nSortSpalte = 0;
    bool m_bAbsteigend = false;
    CDatum m_Von;
    CDatum m_Bis;
    bool m_bEigeneAbfrage = false;

    DECLARE_MESSAGE_MAP()
};

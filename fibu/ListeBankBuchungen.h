#pragma once
// The postings of the bank's bookkeeping account in date order, with the signed amount, the
// running balance (cash account 1000 and the bank accounts 12..) and the balance of the
// statement line each posting was booked from; a balance the books and the bank disagree on
// is red.

#include "fibu/FarbListe.h"
#include "family/kvdata/records/Buchung.h"

#include <string>

class CListeBankBuchungen : public CFarbListe
{
  public:
    void Init();
    // The account whose postings the next load shows.
    void SetKonto(std::string konto) { m_strKonto = std::move(konto); }
    const std::string& GetKonto() const { return m_strKonto; }
    void LoadData() override;
    // Selects the posting of the account that the booking line booked; none when there is none.
    void SelectBuchungszeile(int idParent);
    // After asking, deletes the booking lines of the selected postings with all their postings.
    void DeleteSelected();
    // Whether the account gets a running balance.
    static bool HatStand(const std::string& konto);

    CBuchung m_Buchung;

  protected:
    void OnCustomDrawBuchungen(NMHDR* hdr, LRESULT* result);
    void OnDblClkBuchungen(NMHDR* hdr, LRESULT* result);

  private:
    std::string m_strKonto;

    DECLARE_MESSAGE_MAP()
};

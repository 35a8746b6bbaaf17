#pragma once
// CListeKonto: the bookings of one account of the open data set with their totals; a double
// click opens the statement of the counter account on the counter booking. The order is kept
// per user.

#include "core/Money.h"
#include "fibu/UserSortOrder.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvdata/windows/Liste.h"
#include "family/kvimmoass/records/Konto.h"

#include <string>

class CListeKonto : public CListe
{
  public:
    CBuchung m_Buchung;
    // Valid after each LoadData: the debits, the credits and their difference.
    CMoney m_Soll = 0;
    CMoney m_Haben = 0;
    CMoney m_Saldo = 0;
    CString m_strKonto;

    // The order is read from the current user's settings.
    CListeKonto();
    ~CListeKonto() override;
    void Init();
    // Every booking of the account; one whose counter account has no row shows an empty name.
    void LoadData(CString konto);
    // Deleting a posting deletes its whole entered line with all its postings; a posting
    // without a line is not deleted.
    bool WhenDeleteObject(UINT id) override;
    void OnColumnclick(NMHDR* hdr, LRESULT* result);
    void OnDblclk(NMHDR* hdr, LRESULT* result);
    const std::string& GetOrder() const { return m_Order.Get(); }
    // The line object the deletions go through, with their undo records.
    CBuchungszeile& Buchungszeilen() { return m_Buchungszeile; }

  private:
    // The owner sees the notification too.
    void passToOwner(NMHDR* hdr);

    CBuchungszeile m_Buchungszeile;
    CUserSortOrder m_Order;

    DECLARE_MESSAGE_MAP()
};

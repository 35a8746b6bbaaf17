#pragma once
// CListeEinkommen: the yearly income and tax data of one customer.

#include "immoass/property/Einkommen.h"
#include "family/kvdata/windows/Liste.h"

class CListeEinkommen : public CListe
{
  public:
    CEinkommen m_Einkommen;

    CListeEinkommen() = default;
    ~CListeEinkommen() override;
    void Init();
    // Address 0 empties the list without asking the server.
    void LoadData(int idAdr);
    // "keine", "8 %" or "9 %" for the church-tax rate of the row, a blank for any other rate.
    static int GetKirchensteuerText(CTabelle* table, MYSQL_ROW row, CString& text);
};

#pragma once
// Tables on the database of the open bookkeeping data set.

#include "core/Datum.h"
#include "core/Tabelle.h"
#include "platform/afxbase/String.h"

class CFibuTabelle : public CTabelle
{
  public:
    CFibuTabelle();
    explicit CFibuTabelle(const CString& table);

    // The data set's row in the registry of the main database decides these.
    int IsClosed();
    CString GetCompany();
    CString GetCity();
    CDatum GetWirtschaftsjahrVon();
    CDatum GetWirtschaftsjahrBis();

    // Writes refuse, with the closed message once per refused call, on a closed data set.
    int Insert() override;
    int Update(const char* condition = "") override;
    using CTabelle::UpdateChanged;
    int UpdateChanged() override;
    int Delete(const char* condition = "") override;
    unsigned QuickInsert(bool keepID = false) override;
    int QuickUpdate() override;
    int QuickDelete(const char* condition = "") override;
    // False, after telling the user, when there is no data set or it is closed.
    bool MayWrite();
};

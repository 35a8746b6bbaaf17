#pragma once
// The registry of the bookkeeping data sets: one row per data set in the main database, each
// data set being a database of its own on the server.

#include "core/Datum.h"
#include "core/FibuTabelle.h"
#include "core/Tabelle.h"
#include "platform/afxbase/String.h"

class CDatenstamm : public CTabelle
{
  public:
    CDatenstamm();

    // Loads the row of the data set with that name; its ID, 0 when there is none.
    unsigned GetData(const CString& name);
    using CTabelle::GetData;

    CString DatabaseName;
    CString CompanyName;
    CString City;
    CString Forderungskonto;
    CString Verbindlichkeitenkonto;
    CDatum SummenUndSaldenListeVon;
    CDatum SummenUndSaldenListeBis;
    CDatum GewinnVerlustRechnungVon;
    CDatum GewinnVerlustRechnungBis;
    CDatum WirtschaftsjahrVon;
    CDatum WirtschaftsjahrBis;
    int Closed = 0;
};

// The registry row of the data set a table works on; blank when there is none.
CDatenstamm DatenstammRow(CFibuTabelle& table);

// The database name of a data set: trimmed, blanks and "-" to "_", umlauts to two letters,
// "ß" to "ss", "&" to "und"; everything else unchanged.
CString DatenstammDatabaseName(const CString& name);
// The database name of a data set when it is a valid database name; else empty, with the
// German reason naming the data set in error.
CString CheckedDatenstammDatabaseName(const CString& name, CString* error);

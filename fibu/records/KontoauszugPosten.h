#pragma once
// The postings of an account statement as its printed form shows them.

#include "core/Datum.h"
#include "core/Money.h"

#include <string>
#include <vector>

struct KontoauszugPosten
{
    CDatum datum;
    CString gegenkonto;
    std::string bezeichnung; // of the counter account
    CString text;
    CString belegnr;
    CMoney soll = 0;
    CMoney haben = 0;
};

// Runs the statement's query (postings with Soll, Haben and Bezeichnung) and reads its rows in
// order; empty when refused.
std::vector<KontoauszugPosten> KontoauszugPostenLesen(const std::string& sql);

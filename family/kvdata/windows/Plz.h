#pragma once
// One post code of a town. The post code is a number, so a leading zero is not stored.

#include "core/PlzTabelle.h"
#include "core/Tabelle.h"

#include <functional>
#include <vector>

class CPlz : public CPlzTabelle
{
  public:
    CPlz();

    // The town of a post code. When several towns share it, the town already typed is kept
    // when it is one of them; else the user chooses (the chooser set here, or the window
    // layer's choice list). Empty when none is found or the choice was cancelled.
    CString GetOrtByPlz(int plz, const CString& ort = CString());
    // The post code of a town as five digits, when the town has exactly one; else empty. The
    // table knows no streets, so a town with several post codes gives none.
    CString GetPlz(const CString& strasse, const CString& ort);
    // Replaces the choice list for choosing a town (tests, other front ends): the index
    // chosen, or -1 for none. An empty chooser brings the choice list back.
    using Chooser = std::function<int(const std::vector<CString>& orte)>;
    static void SetChooser(Chooser chooser);

    int ID = 0; // the bound id of this table (hides the base's)
    int IDOrt = 0;
    int Plz = 0;
    CString Ort;
};

/*
 * Builds the pieces the bookkeeping reports share and appends the finished page body, fragment by
 * fragment, to a list the caller owns. Only company and city are escaped here; heading, extra
 * lines and rule go in as finished HTML.
 */
#include "fibu/BerichtSeite.h"

#include "core/Escape.h"
#include "core/Money.h"
#include "family/kvimmoass/records/Konto.h"

std::string BerichtGeld(double value, bool zeigeNull)
{
    // 0.004 rounds to 0 first, so it prints as empty text unless zeigeNull is set.
    CMoney m(CMoney::RoundCents(value));
    return m.Str(2, zeigeNull);
}

void BerichtLinie(CHtmlTabelle& tabelle, int spalten)
{
    CHtmlZelle c("<hr noshade size=2>");
    c.colspan = spalten;
    CHtmlZeile z;
    z.AddCell(c);
    tabelle.AddRow(z);
}

void BerichtSeite(std::vector<CString>& fragments, const CString& ueberschrift, CHtmlTabelle& tabelle,
                  const std::vector<CString>& davor)
{
    CKonto konto;
    fragments.push_back(
        CString(EscapeHtml(konto.GetCompany().str()) + ", " + EscapeHtml(konto.GetCity().str())));
    fragments.push_back("<BR>");
    fragments.push_back("<BR>");
    fragments.push_back(ueberschrift);
    fragments.push_back("<BR>");
    fragments.push_back("<BR>");
    fragments.insert(fragments.end(), davor.begin(), davor.end());
    fragments.push_back(tabelle.GetHtml());
}

/*
 * Looks up towns by post code and post codes by town, both with DISTINCT queries on the post-code
 * table. An ambiguous post code is settled by the typed town or by a choice, while an ambiguous
 * town gives an empty result.
 */
#include "family/kvdata/windows/Plz.h"
#include "core/Escape.h"
#include "platform/afx/ChoiceDialog.h"

namespace
{
// A local static is built on first use, so a chooser can be set at any time, even during static
// initialisation.
CPlz::Chooser& chooser()
{
    static CPlz::Chooser s_chooser;
    return s_chooser;
}

int chooseInList(int plz, const std::vector<CString>& orte)
{
    CString prompt;
    prompt.Format("Zur Postleitzahl %05d gehören mehrere Orte.\nBitte wählen Sie den Ort aus:", plz);
    CChoiceDialog dlg("Ort auswählen", prompt, orte);
    return dlg.DoModal() == IDOK ? dlg.GetSelection() : -1;
}
} // namespace

void CPlz::SetChooser(Chooser c)
{
    chooser() = std::move(c);
}

CPlz::CPlz()
{
    m_strTable = "postleitzahlen";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDOrt", &IDOrt, 'i', 0, 0, 1);
    m_Felder.Add("Plz", &Plz, 'i', 0, 0, 1);
    m_Felder.Add("Ort", &Ort, 's', 40, 0, 1);
}

CString CPlz::GetOrtByPlz(int plz, const CString& ort)
{
    std::vector<CString> orte;
    if (plz > 0)
    {
        MYSQL_RES* res =
            NewQuery("SELECT DISTINCT Ort FROM %s WHERE Plz=%d ORDER BY Ort", GetFullTableName(), plz);
        while (MYSQL_ROW row = FetchRow(res))
            orte.emplace_back(row[0] ? row[0] : "");
        FreeResult(res);
    }
    if (orte.empty())
        return CString();
    if (orte.size() == 1)
        return orte.front();
    // The typed town must match exactly apart from outer blanks; it is compared only when several
    // towns share the code.
    std::string typed = Trim(ort.str());
    for (const CString& o : orte)
        if (!typed.empty() && o.str() == typed)
            return o;
    int i = chooser() ? chooser()(orte) : chooseInList(plz, orte);
    // A cancelled choice (-1) or an index outside the list gives an empty town.
    return i >= 0 && size_t(i) < orte.size() ? orte[size_t(i)] : CString();
}

CString CPlz::GetPlz(const CString& /*strasse*/, const CString& ort)
{
    if (Trim(ort.str()).empty())
        return CString();
    // Two rows are enough to tell a single post code from several, so the query stops there.
    MYSQL_RES* res = NewQuery("SELECT DISTINCT Plz FROM %s WHERE Ort='%s' LIMIT 2", GetFullTableName(),
                              Escape(Trim(ort.str())).c_str());
    std::vector<int> plz;
    while (MYSQL_ROW row = FetchRow(res))
        plz.push_back(row[0] ? std::atoi(row[0]) : 0);
    FreeResult(res);
    if (plz.size() != 1 || plz.front() <= 0)
        return CString();
    // The number is padded again, so 1067 becomes "01067".
    return CString(Format("%05d", plz.front()));
}

#include "fibu/ListeKontenSuche.h"

#include "core/Escape.h"

#include <cctype>

void CListeKontenSuche::Init()
{
    SetShadowSize(7, true);
    SetEverySecondRowBk(0xE8E8E8);
    SetTabelle(m_Konto);
    AddColumn("Konto", 45, "Konto", 0, 0, -1);
    AddColumn("Bezeichnung", 60, "Bezeichnung", 0, 0, -1);
    SetStrechColNo(1);
}

void CListeKontenSuche::Filter(std::string text)
{
    // Until a row is selected again there is no account.
    m_Konto.Blank();
    if (text.empty())
        SetQuery("");
    else
    {
        const bool name =
            std::isalpha(static_cast<unsigned char>(text[0])) || static_cast<unsigned char>(text[0]) >= 0x80;
        const char* spalte = name ? "Bezeichnung" : "Konto";
        SetQuery(Format("SELECT * FROM %s WHERE %s LIKE '%s%%' ORDER BY %s", m_Konto.GetFullTableName(),
                        spalte, EscapeLike(text).c_str(), spalte));
    }
    LoadData();
}

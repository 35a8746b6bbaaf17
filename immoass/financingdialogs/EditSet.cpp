/*
 * Holds the edits of a panel under their control ids and converts between their text and amounts
 * or numbers. Add has to come before any other use of an id, because the lookup throws for an
 * unknown one.
 */
#include "immoass/financingdialogs/EditSet.h"

#include "immoass/financingdialogs/FinancingFields.h"

namespace financing
{
// Adding an id again destroys its earlier edit, and references to that edit become invalid.
CXEdit& EditSet::Add(int id, CVal::tagTYPE type)
{
    auto& edit = m_Edits[id];
    edit = std::make_unique<CXEdit>();
    edit->SetType(type);
    return *edit;
}

void EditSet::Bind(CDataExchange* dx)
{
    for (auto& [id, edit] : m_Edits)
        DDX_Control(dx, id, *edit);
}

void EditSet::Money(int id, CMoney betrag)
{
    (*this)[id].SetText(betrag.CentText(true));
}

void EditSet::Zahl(int id, int zahl)
{
    (*this)[id].SetLong(zahl);
}

void EditSet::Text(int id, const std::string& text)
{
    (*this)[id].SetText(text);
}

CMoney EditSet::Money(int id)
{
    return moneyFrom((*this)[id].Str());
}

int EditSet::Zahl(int id)
{
    return zahlFrom((*this)[id].Str());
}

std::string EditSet::Text(int id)
{
    return (*this)[id].Str();
}
} // namespace financing

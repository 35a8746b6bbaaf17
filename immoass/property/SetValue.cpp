// The settable values of a property: names, types, texts and input fields of the columns they
// stand for.
#include "immoass/property/SetValue.h"
#include "core/Escape.h"
#include "immoass/property/Immobilie.h"

#include <cstring>

std::string CSetValue::GetName() const
{
    return Bezeichnung.empty() ? Feldname : Bezeichnung;
}

std::string CSetValue::spaltenname() const
{
    // Layouts and stored pages know the value by this name; it is the maintenance expense among
    // the incidental costs.
    if (Feldname == "NKErhaltungsaufwand")
        return "Erhaltungsaufwand";
    return Feldname;
}

// The getters rely on this: a result that is not null has a member pointer they may dereference. A
// missing record, an unknown name and a descriptor without a member all end as null.
const CFeld* CSetValue::spalte(CImmobilie* immobilie) const
{
    if (!immobilie)
        return nullptr;
    // The lookup goes through spaltenname, so a value called NKErhaltungsaufwand reads the column
    // Erhaltungsaufwand, while GetName still shows its own name or caption.
    const CFeld* feld = immobilie->GetFeld(spaltenname());
    return feld && feld->member ? feld : nullptr;
}

char CSetValue::GetType() const
{
    // The type belongs to the column and not to a record, so one empty property, built on the
    // first call, answers for every value without the caller's record.
    static const CImmobilie frisch;
    const CFeld* feld = frisch.GetFeld(spaltenname());
    return feld ? feld->type : ' ';
}

std::string CSetValue::GetMoneyString(CImmobilie* immobilie) const
{
    const CFeld* feld = spalte(immobilie);
    // The type code must be checked before the cast, because the member pointer itself does not
    // tell what it points to. The integer and date getters follow the same pattern.
    if (!feld || feld->type != 'm')
        return "";
    return static_cast<CMoney*>(feld->member)->Str(-1);
}

std::string CSetValue::GetIntString(CImmobilie* immobilie) const
{
    const CFeld* feld = spalte(immobilie);
    if (!feld || feld->type != 'i')
        return "";
    return Format("%d", *static_cast<int*>(feld->member));
}

long CSetValue::GetDatumLong(CImmobilie* immobilie) const
{
    const CFeld* feld = spalte(immobilie);
    if (!feld || feld->type != 'D')
        return 0;
    return static_cast<CDatum*>(feld->member)->Long();
}

void CSetValue::PrintInputfield(std::ostream& out, const std::string& cssClass, const std::string& name,
                                const std::string& value) const
{
    const char typ = GetType();
    std::string text;
    // Money is parsed and written again in its standard form; the other types pass through as
    // given. The test for '\0' is needed because strchr also finds the terminator of the list. An
    // unknown name has type ' ', which is not in the list, and so writes nothing.
    if (typ == 'm')
        text = CMoney(value).Str(-1);
    else if (typ != '\0' && std::strchr("DSTZbdinsu", typ))
        text = value;
    else
        return;
    out << "<input class=\"" << EscapeHtml(cssClass) << "\" type=\"TEXT\" name=\"" << EscapeHtml(name)
        << "\" value=\"" << EscapeHtml(text) << "\">\n";
}

std::string CSetValue::GetString(CImmobilie* immobilie) const
{
    const CFeld* feld = spalte(immobilie);
    if (!feld)
        return "";
    // Fewer types have a text here than in PrintInputfield: a 'T' or 'b' column can get an input
    // line but reads as empty.
    switch (feld->type)
    {
    case 'S':
        return *static_cast<std::string*>(feld->member);
    case 'i':
        return std::to_string(*static_cast<int*>(feld->member));
    case 'm':
        return static_cast<CMoney*>(feld->member)->Str(-1, true);
    case 'D':
        return static_cast<CDatum*>(feld->member)->Str(1);
    default:
        return "";
    }
}

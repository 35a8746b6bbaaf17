/*
 * Converts between the text in the fields and the amounts, whole numbers and dates behind it.
 */
#include "immoass/financingdialogs/FinancingFields.h"

#include <cstdio>
#include <cstdlib>

namespace financing
{
CMoney moneyFrom(const std::string& text)
{
    return CMoney(CMoney::Parse(text.c_str()));
}

int zahlFrom(const std::string& text)
{
    std::string ziffern;
    for (char c : text)
        if (c != '.')
            ziffern += c;
    // Reading stops at the first character that is no digit: "1.250" gives 1250, "12,5" gives 12.
    return int(std::strtol(ziffern.c_str(), nullptr, 10));
}

std::string datumText(const CDatum& datum)
{
    if (datum.Long() == 0)
        return {};
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", datum.day, datum.month, datum.year);
    return text;
}

CDatum datumFrom(const std::string& text)
{
    return CDatum(text.c_str());
}
} // namespace financing

/*
 * Reduces a stored number to its digits, with a leading plus kept, and hands it to the desktop as
 * a tel: link.
 */
#include "platform/phone/Dialer.h"

#include "platform/winbase/DesktopOpen.h"

#include <cctype>

std::string DialForm(const std::string& number)
{
    std::string digits;
    size_t i = number.find_first_not_of(" \t");
    if (i != std::string::npos && number[i] == '+')
        digits = "+";
    // The unsigned char keeps bytes above 127 from reaching isdigit as negative values.
    for (unsigned char c : number)
        if (std::isdigit(c))
            digits += char(c);
    return digits == "+" ? std::string() : digits;
}

DialResult Dial(const std::string& number)
{
    const std::string form = DialForm(number);
    if (form.empty())
        return DialResult::Empty;
    return OpenWithDesktop("tel:" + form) ? DialResult::Started : DialResult::NoProgram;
}

#pragma once
// Protocols of collective orders as the banking side writes them, for the import tests.

#include <string>
#include <utility>
#include <vector>

namespace fibutest
{
using Protokollzeilen = std::vector<std::pair<std::string, std::string>>;

// The file's text: label and value separated by a tab.
inline std::string protokoll(const Protokollzeilen& zeilen)
{
    std::string text;
    for (const auto& [f1, f2] : zeilen)
        text += f1 + "\t" + f2 + "\n";
    return text;
}

// A SEPA collective direct debit: three lines for the order, five for each item.
inline Protokollzeilen sepaLastschrift(const char* datum, const char* summe,
                                       const std::vector<std::string>& posten)
{
    Protokollzeilen z = {{"SEPA-Sammellastschrift", ""},
                         {"Auftrag ausf\xFChren am", datum},
                         {std::string("Gesamtsumme: ") + summe + " EUR", ""}};
    int n = 0;
    for (const std::string& p : posten)
    {
        ++n;
        z.push_back({"Posten " + std::to_string(n), ""});
        z.push_back({"Zahlungspflichtiger", "Zahler " + std::to_string(n)});
        z.push_back({"Betrag", p});
        z.push_back({"Verwendungszweck", "Miete " + std::to_string(n)});
        z.push_back({"Mandatsreferenz:", "7000" + std::to_string(n) + "-M"});
    }
    return z;
}

inline Protokollzeilen operator+(Protokollzeilen a, const Protokollzeilen& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace fibutest

#pragma once
// The reports' tests: the data set's registry row and accounts of a class, and reading back
// the written reports: a file's bytes, and a page's table rows as plain text.

#include "core/Datenstamm.h"
#include "family/kvimmoass/records/Konto.h"
#include "testsupport/RunCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fibutest
{
// Registers the data set of that database with its company, city and fiscal year.
inline void datenstamm(const std::string& database, const char* company, const char* city, const char* von,
                       const char* bis)
{
    ASSERT_EQ(CDatenstamm().Exists(1), 1);
    CDatenstamm d;
    d.DatabaseName = database.c_str();
    d.CompanyName = company;
    d.City = city;
    d.WirtschaftsjahrVon = von;
    d.WirtschaftsjahrBis = bis;
    ASSERT_NE(d.QuickInsert(), 0u);
}

inline void konto(const char* nummer, const char* name, int art)
{
    CKonto k;
    k.Konto = nummer;
    k.Bezeichnung = name;
    k.Art = art;
    ASSERT_NE(k.QuickInsert(), 0u);
}

inline std::string lesen(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The table rows of a page as "cell|cell|...", "L:" in front of a row of class lightgray and
// "---" for a rule row; tags and blanks around cell texts removed.
inline std::vector<std::string> zeilen(const std::string& html)
{
    std::vector<std::string> out;
    static const std::regex tr("<tr( class=lightgray)?>([\\s\\S]*?)</tr>");
    static const std::regex td("<td[^>]*>([\\s\\S]*?)</td>");
    static const std::regex tag("<[^>]*>|&nbsp;|\\s+$|^\\s+");
    for (auto r = std::sregex_iterator(html.begin(), html.end(), tr); r != std::sregex_iterator(); ++r)
    {
        const std::string inhalt = (*r)[2];
        if (inhalt.find("<hr") != std::string::npos)
        {
            out.push_back("---");
            continue;
        }
        std::string zeile = (*r)[1].matched ? "L:" : "";
        bool erste = true;
        for (auto c = std::sregex_iterator(inhalt.begin(), inhalt.end(), td); c != std::sregex_iterator();
             ++c)
        {
            zeile += (erste ? "" : "|") + std::regex_replace(std::string((*c)[1]), tag, "");
            erste = false;
        }
        out.push_back(zeile);
    }
    return out;
}

// The text of a PDF with its layout kept (pdftotext -layout).
inline std::string pdfText(const std::string& pdf)
{
    return kvtest::runCommand("pdftotext -layout '" + pdf + "' - 2>&1");
}
} // namespace fibutest

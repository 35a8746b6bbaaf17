#pragma once
// What the HTML pages write, caught the way a report run writes it: a report file opened for
// the pages and read back byte by byte (code page 1252) once it is closed. Golden files lie in
// tests/data/html; to write them anew (only when the output is meant to change), run the tests
// with KV_HTML_GOLDEN_SCHREIBEN=1.
#include "immoass/property/ImmobilieHtml.h"
#include "platform/afxbase/CodePage.h"
#include "family/kvimmoass/records/ReportOutput.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace htmltest
{
inline std::string lesen(const std::filesystem::path& pfad)
{
    std::ifstream in(pfad, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The bytes the pages write while f runs; the picture folder's address reads "@BILDER@".
template <class F> std::string aufzeichnen(F f)
{
    const std::filesystem::path dir = kvtest::uniqueTempDir("kvhtml");
    const std::string pfad = (dir / "bericht.html").string();
    const int handle = OpenOutpuFile(pfad.c_str());
    EXPECT_NE(handle, 0);
    f();
    CloseOutpuFile(handle);
    std::string text = lesen(pfad);
    std::filesystem::remove_all(dir);
    const std::string bilder = immohtml::bildAdresse("");
    for (size_t p = text.find(bilder); p != std::string::npos; p = text.find(bilder, p))
        text.replace(p, bilder.size(), "@BILDER@");
    return text;
}

// The page as UTF-8 text, for searching.
template <class F> std::string seite(F f)
{
    return Cp1252ToUtf8(aufzeichnen(f));
}

inline bool enthaelt(const std::string& text, const std::string& teil)
{
    return text.find(teil) != std::string::npos;
}

// A number text that is no number ("inf", "nan", "#ZAHL!").
inline bool keineZahl(const std::string& text)
{
    static const std::regex rx("(^|[^A-Za-z])(-?nan|-?inf)([^A-Za-z]|$)|#ZAHL!", std::regex::icase);
    return std::regex_search(text, rx);
}

// Compares with the golden file of that name (or writes it anew).
inline void golden(const std::string& name, const std::string& text)
{
    const std::filesystem::path pfad = std::filesystem::path(KV_SOURCE_DIR) / "immoass/property/tests/data/html" / name;
    if (std::getenv("KV_HTML_GOLDEN_SCHREIBEN"))
    {
        std::filesystem::create_directories(pfad.parent_path());
        std::ofstream(pfad, std::ios::binary) << text;
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(pfad)) << pfad;
    EXPECT_EQ(text, lesen(pfad)) << "golden file " << name;
}
} // namespace htmltest

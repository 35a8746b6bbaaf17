/*
 * Prints the accounts by running one query and writing two text cells per row at the running
 * height TextY. PdfPageHeader and PdfPageFooter bracket each page and must stay paired, also at
 * the page change inside the loop.
 */
#include "fibu/FibuPdf.h"

#include "core/Escape.h"

void CFibuPdf::PdfPageHeader()
{
    CPDF::PdfPageHeader();
    // Set after the base header, so the headings start at a fixed height whatever position that
    // header left. PDF heights count upwards from the bottom edge.
    TextY = 720;
    PdfObjekt->setfont(FontNormal, 10);
    PdfObjekt->fit_textline("Konto", LinkerRand, TextY, "position {0 0}");
    PdfObjekt->fit_textline("Bezeichnung", LinkerRand + 50, TextY, "position {0 0}");
    nl(2.0f);
}

void CFibuPdf::Pdf()
{
    // The order is one of the page's two column names, never typed text.
    const std::string order = m_strSortierung == "Bezeichnung" ? "Bezeichnung" : "Konto";
    MYSQL_RES* res =
        m_Konto.Query(Format("SELECT * FROM %s ORDER BY %s", m_Konto.GetFullTableName(), order.c_str()).c_str());
    PdfPageHeader();
    while (MYSQL_ROW row = m_Konto.FetchRow(res))
    {
        m_Konto.GetData(row);
        PdfObjekt->setfont(FontNormal, 10);
        PdfObjekt->fit_textline(m_Konto.Konto.GetString(), LinkerRand, TextY, "position {0 0}");
        PdfObjekt->fit_textline(m_Konto.Bezeichnung.GetString(), LinkerRand + 50, TextY, "position {0 0}");
        nl(1.5f);
        if (TextY < 100)
        {
            PdfPageFooter("");
            PdfPageHeader();
        }
    }
    m_Konto.FreeResult(res);
    PdfPageFooter("");
}

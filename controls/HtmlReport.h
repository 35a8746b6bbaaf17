#pragma once
// The HTML report writer and its table, row and cell builders. Every text handed to these
// classes is HTML already and is written unescaped; values from the database or from the user
// must pass through EscapeHtml (core/Escape.h) before they are put into a cell, a title or a
// fragment.

#include "platform/afxbase/String.h"

#include <cstdio>
#include <functional>
#include <vector>

class CHtmlZelle
{
  public:
    CHtmlZelle() = default;
    explicit CHtmlZelle(CString text);
    CHtmlZelle(const CHtmlZelle& other);
    CHtmlZelle& operator=(const CHtmlZelle& other);
    virtual ~CHtmlZelle() = default;

    void SetText(CString text);
    CString GetHtml();

    CString align = "left";
    CString valign;
    CString width;
    int colspan = 1;
    int small = 0;
    CString text = "&nbsp;";
    CString output;
};

class CHtmlZeile
{
  public:
    CHtmlZeile() = default;
    virtual ~CHtmlZeile() = default;

    void AddCell(const CHtmlZelle& cell);
    // Takes over the other row's cells (the other row is left without cells) and its class.
    void Assign(CHtmlZeile& other);
    CString GetHtml();

    CString cssclass; // the row's style class, written unquoted; empty means none
    CString output;
    std::vector<CHtmlZelle> cells;
};

class CHtmlTabelle
{
  public:
    CHtmlTabelle() = default;
    virtual ~CHtmlTabelle() = default;

    // Appends a row that takes over the given row's cells; the given row keeps its class.
    void AddRow(CHtmlZeile& row);
    CString GetHtml();

    CString width = "95%";
    CString align = "center";
    int border = 1;
    int cellpadding = 4;
    int cellspacing = 4;
    CString output;
    std::vector<CHtmlZeile> rows;
};

class CHtmlReport
{
  public:
    // Writes to path: a bare name lies in the current folder. What lies at the path is replaced.
    explicit CHtmlReport(CString path);
    // Writes to a new file "~kv??????.html" in the user's private temporary folder.
    CHtmlReport();
    CHtmlReport(const CHtmlReport&) = delete;
    CHtmlReport& operator=(const CHtmlReport&) = delete;
    virtual ~CHtmlReport();

    void AddTable(CString fragment);
    // Writes the page, closes the file and hands its path on to be shown.
    void Show();
    void CloseAndDelete();

    void WriteHeader();
    void WriteTables();
    void WriteFooter();

    CString title;
    CString path;
    std::vector<CString> fragments;

  private:
    void write(const CString& text);
    bool close();

    std::FILE* file = nullptr;
    bool created = false; // the file was made by this report
    bool writeFailed = false;
};

// Who shows a finished report. The main frame installs its Navigate here; until then, and
// after an empty function is installed, the desktop's handler opens the file. Returns the
// previous navigator.
using HtmlReportNavigator = std::function<void(const CString& path)>;
HtmlReportNavigator SetHtmlReportNavigator(HtmlReportNavigator navigator);

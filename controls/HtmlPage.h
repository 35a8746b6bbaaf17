#pragma once
// A whole HTML 4 page around a body element: saved as a file or printed to the standard output.

#include "controls/HtmlElement.h"

#include <sstream>
#include <string>

class CHtmlPage
{
  public:
    CHtmlPage() = default;
    CHtmlPage(const CHtmlPage&) = delete;
    CHtmlPage& operator=(const CHtmlPage&) = delete;
    virtual ~CHtmlPage() = default;

    // Writes the document into the stream, which then holds this document only.
    void WriteDocument();
    // Writes the document into the file name (the title when name is empty) plus the extension,
    // in the current folder unless name says otherwise; with show, the desktop opens it.
    // Returns whether the file was written and, with show, handed to the desktop.
    bool Save(const std::string& name, bool show);
    // Writes the document to the standard output.
    void Print();

    std::string title;
    std::string styleSheet; // address of the style sheet linked in the head
    CHtmlBodyElement body;
    std::ostringstream stream;
    std::string extension = ".html";

    // Written at the end of every page; "leer" until someone sets it.
    static std::string debugText;
};

class CHtmlPhpPage : public CHtmlPage
{
  public:
    CHtmlPhpPage() { extension = ".php"; }
};

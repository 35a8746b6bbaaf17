/*
 * Builds HTML tables from cells and rows, and writes a report page of such fragments to a file
 * that it then shows. Each level renders itself by asking the one below, and the finished text can
 * be handed to the report through AddTable. The report opens its file on construction; Show writes
 * header, fragments and footer, closes the file and passes its path to the navigator or the
 * desktop. Closing ends the report's use, so it can be shown only once.
 */
#include "controls/HtmlReport.h"

#include "controls/HtmlReportFile.h"
#include "platform/afxbase/CodePage.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/winbase/DesktopOpen.h"
#include "platform/winbase/TempDir.h"

#include <filesystem>
#include <string_view>
#include <unistd.h>
#include <utility>

namespace
{
// Shared by all reports of the process. While it is empty, Show turns to the desktop.
HtmlReportNavigator g_navigator;

// The page as it lies on disk: line feeds stored as CR LF (a text-mode file), the characters in
// code page 1252, which the page's head declares, so every browser reads its umlauts; characters
// that the code page lacks become numeric references, so no name is mangled.
std::string toPageBytes(std::string_view text)
{
    // Converted before the line ends are expanded. The text should hold plain line feeds only,
    // since an existing CR LF would come out as CR CR LF.
    const std::string bytes = Utf8ToCp1252Html(text);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 16);
    for (char c : bytes)
    {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string absolutePath(const std::string& path)
{
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    // If the path cannot be made absolute it is used as given. Otherwise "." and ".." are resolved
    // by text alone, so "a/../b.html" ends in "b.html" without a being looked up.
    return error ? path : full.lexically_normal().string();
}
} // namespace

HtmlReportNavigator SetHtmlReportNavigator(HtmlReportNavigator navigator)
{
    // The former navigator is returned so that a caller can put it back later.
    HtmlReportNavigator previous = std::move(g_navigator);
    g_navigator = std::move(navigator);
    return previous;
}

// --- CHtmlZelle ---

CHtmlZelle::CHtmlZelle(CString text)
{
    SetText(std::move(text));
}

// The output buffer is not copied, since GetHtml fills it anew at each call.
CHtmlZelle::CHtmlZelle(const CHtmlZelle& other)
    : align(other.align), valign(other.valign), width(other.width), colspan(other.colspan),
      small(other.small), text(other.text)
{
}

CHtmlZelle& CHtmlZelle::operator=(const CHtmlZelle& other)
{
    if (this != &other)
    {
        text = other.text;
        align = other.align;
        valign = other.valign;
        width = other.width;
        colspan = other.colspan;
        small = other.small;
    }
    return *this;
}

void CHtmlZelle::SetText(CString newText)
{
    // An empty text becomes a hard space, so the cell still has content to display.
    text = newText.IsEmpty() ? CString("&nbsp;") : std::move(newText);
}

CString CHtmlZelle::GetHtml()
{
    // Each optional part brings its own space, at the end for valign and at the front for width,
    // to fit the format below. With align "left", valign "top", colspan 2 and width "50%" the tag
    // reads <td align="left" valign="top" colspan=2 width="50%">.
    CString valignPart = valign.IsEmpty() ? CString() : "valign=\"" + valign + "\" ";
    CString widthPart = width.IsEmpty() ? CString() : " width=\"" + width + "\"";
    output.Format("\t\t<td align=\"%s\" %scolspan=%d%s>\n\t\t\t%s%s%s\n\t\t</td>\n", align, valignPart,
                  colspan, widthPart, small ? "<small>" : "", text, small ? "</small>" : "");
    return output;
}

// --- CHtmlZeile ---

void CHtmlZeile::AddCell(const CHtmlZelle& cell)
{
    cells.push_back(cell);
}

void CHtmlZeile::Assign(CHtmlZeile& other)
{
    // Without this check, assigning a row to itself would clear its cells.
    if (this == &other)
        return;
    cells.clear();
    for (const CHtmlZelle& cell : other.cells)
        cells.push_back(cell);
    // The source loses its cells but keeps its class, so the caller can fill the same row object
    // again for the next line.
    other.cells.clear();
    cssclass = other.cssclass;
}

CString CHtmlZeile::GetHtml()
{
    // Both branches overwrite the buffer, so repeated calls do not pile up. The class is unquoted
    // and must be one word.
    if (cssclass.IsEmpty())
        output = "\t<tr>\n";
    else
        output.Format("\t<tr class=%s>\n", cssclass);
    for (CHtmlZelle& cell : cells)
        output += cell.GetHtml();
    output += "\t</tr>\n";
    return output;
}

// --- CHtmlTabelle ---

void CHtmlTabelle::AddRow(CHtmlZeile& row)
{
    // Takes the cells out of the caller's row, which is empty afterwards.
    rows.emplace_back().Assign(row);
}

CString CHtmlTabelle::GetHtml()
{
    output.Format("<table border=\"%d\" align=\"%s\" cellpadding=\"%d\" cellspacing=\"%d\" width=\"%s\">\n",
                  border, align, cellpadding, cellspacing, width);
    for (CHtmlZeile& row : rows)
        output += row.GetHtml();
    output += "</table>\n";
    return output;
}

// --- CHtmlReport ---

CHtmlReport::CHtmlReport(CString reportPath)
{
    // Made absolute at once, so a later change of the current folder does not affect showing or
    // deleting the file.
    path = absolutePath(reportPath.str());
    int fd = CreatePrivateFile(path.str(), true);
    if (fd < 0)
        return;
    file = fdopen(fd, "wb");
    // Once fdopen succeeds, the stream owns the descriptor and fclose releases it; after a failure
    // it has to be closed by hand.
    if (!file)
        ::close(fd);
    // Stays true after the file is closed, which lets Show tell a finished report from one that
    // never got its file.
    created = file != nullptr;
}

CHtmlReport::CHtmlReport()
{
    std::string made;
    int fd = createUniqueReportFile(PrivateTempDir(), "~kv", ".html", made);
    if (fd < 0)
        return;
    // The path is set only once the file exists, under the unique name found for it.
    path = made;
    file = fdopen(fd, "wb");
    if (!file)
        ::close(fd);
    created = file != nullptr;
}

CHtmlReport::~CHtmlReport()
{
    // Only closes; the page stays on disk for the browser unless CloseAndDelete is called.
    close();
}

void CHtmlReport::AddTable(CString fragment)
{
    fragments.push_back(std::move(fragment));
}

void CHtmlReport::write(const CString& text)
{
    if (!file)
        return;
    std::string bytes = toPageBytes(text.str());
    // A short write is remembered, not reported here; close turns it into a failure.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        writeFailed = true;
}

bool CHtmlReport::close()
{
    if (!file)
        return false;
    // The stream is closed even after a failed write. Its result counts too, because buffered data
    // may reach the disk only now and fail on a full one.
    bool ok = std::fclose(file) == 0 && !writeFailed;
    file = nullptr;
    return ok;
}

void CHtmlReport::WriteHeader()
{
    static const char* const style = "<style type=\"text/css\">\n"
                                     "<!--\n"
                                     "body \t{font-family: Arial, Helvetica,\tsans-serif; font-size:10pt}\n"
                                     "h1 {font-family: Arial, Helvetica, sans-serif;\tfont-size: 12pt; "
                                     "font-weight:bold; text-decoration:underline}\n"
                                     "h2 {font-family: Arial, Helvetica, sans-serif; font-size: 10pt; "
                                     "font-weight:bold; text-decoration:underline}\n"
                                     "h3 {font-family: Arial, Helvetica, sans-serif; font-size: 20pt; "
                                     "font-weight:bold}\n"
                                     "h4 {font-family: Arial, Helvetica, sans-serif; font-size: 26pt; "
                                     "font-weight:normal}\n"
                                     "h5 {font-family: Arial, Helvetica, sans-serif; font-size: 20pt; "
                                     "font-weight:normal}\n"
                                     "td {font-family: Arial, Helvetica, sans-serif; font-size: 10pt}\n"
                                     "small {font-family: Arial, Helvetica, sans-serif; font-size: 9pt}\n"
                                     "tr.lightgray {background-color: #F0F0F0;}\n"
                                     "hr {margin-bottom:1px; margin-top:1px}\n"
                                     "--></style>\n";
    CString header;
    // The character set named here has to match the one toPageBytes produces. The title is read at
    // this point, so it must be set before Show.
    header.Format(
        "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\n"
        "<meta name=\"GENERATOR\" content=\"Quillmark - korvane\">\n<title>%s</title>\n"
        "%s\n</head>\n<body>\n",
        title, style);
    write(header);
}

void CHtmlReport::WriteTables()
{
    CString body;
    for (const CString& fragment : fragments)
    {
        body += fragment;
        body += "\n";
    }
    write(body);
}

void CHtmlReport::WriteFooter()
{
    write("</body>\n</html>\n");
}

void CHtmlReport::Show()
{
    if (!file)
    {
        // A page that was shown or deleted already is not shown again.
        if (!created)
            AfxMessageBox("Die Berichtsdatei \"" + path + "\" konnte nicht angelegt werden.",
                          MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    WriteHeader();
    WriteTables();
    WriteFooter();
    // The file must be closed before it is shown, or the browser could read a page whose end is
    // still in the buffer.
    if (!close())
    {
        AfxMessageBox("Der Bericht konnte nicht vollständig in die Datei \"" + path +
                          "\" geschrieben werden.",
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CString shown = path;
    // A navigator takes precedence; the desktop is asked only when none is set.
    if (g_navigator)
        g_navigator(shown);
    else if (desktopMayOpen(shown.str()))
        OpenWithDesktop(shown.str());
}

void CHtmlReport::CloseAndDelete()
{
    // If this report did not create the file, whatever lies at the path is left alone.
    if (!created)
        return;
    // Does nothing if Show has closed the file already, so deleting works both before and after
    // showing.
    close();
    unlink(path);
}

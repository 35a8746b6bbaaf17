/*
 * Builds a whole HTML page in memory and sends it to a file or the standard output. Save and Print
 * both call WriteDocument first, so the output reflects the title, style sheet and body as they
 * stand at that call. The buffer is refilled from empty each time, so one page can be saved and
 * printed repeatedly.
 */
#include "controls/HtmlPage.h"

#include "controls/HtmlReportFile.h"
#include "platform/winbase/DesktopOpen.h"
#include "platform/winbase/TempDir.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

std::string CHtmlPage::debugText;

void CHtmlPage::WriteDocument()
{
    stream.str(std::string());
    // Emptying the text keeps the stream's error flags; left set, they would suppress all further
    // output.
    stream.clear();
    stream << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
              "\"http://www.w3.org/TR/html4/loose.dtd\">\n";
    stream << "<HTML>\n<HEAD>\n<TITLE>" << title << "</TITLE>\n";
    if (!styleSheet.empty())
        stream << "<LINK href=\"" << styleSheet << "\" type=text/css rel=stylesheet>\n";
    stream << "</HEAD>\n";
    body.Write(stream);
    stream << "</HTML>\n";
    if (debugText.empty())
        debugText = "leer";
    stream << "<h1>" << debugText << "</h1>";
}

bool CHtmlPage::Save(const std::string& name, bool show)
{
    // With an empty name and the title "Plan" this gives "Plan.html". A name that already has an
    // extension gets another.
    std::string file = (name.empty() ? title : name) + extension;
    WriteDocument();
    std::error_code error;
    std::string full = std::filesystem::absolute(file, error).lexically_normal().string();
    if (error)
        return false;
    int fd = CreatePrivateFile(full, true);
    if (fd < 0)
        return false;
    std::string document = stream.str();
    size_t written = 0;
    // A write may take only part of the data or be interrupted by a signal, so the loop goes on
    // from what was taken.
    while (written < document.size())
    {
        ssize_t n = ::write(fd, document.data() + written, document.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += size_t(n);
    }
    // The close comes first in the condition, so the descriptor is released even after a short
    // write.
    bool ok = ::close(fd) == 0 && written == document.size();
    if (!ok || !show)
        return ok;
    return desktopMayOpen(full) && OpenWithDesktop(full);
}

void CHtmlPage::Print()
{
    WriteDocument();
    std::string document = stream.str();
    std::fwrite(document.data(), 1, document.size(), stdout);
    std::fflush(stdout);
}

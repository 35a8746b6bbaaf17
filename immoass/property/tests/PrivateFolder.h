#pragma once
// A private temporary folder of the test's own: the PDF files are written there and go with it.

#include "platform/winbase/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace pdftest
{
class PrivateFolder
{
  public:
    explicit PrivateFolder(const std::string& prefix)
    {
        std::string pattern = "/tmp/" + prefix + ".XXXXXX";
        if (mkdtemp(pattern.data()))
            root = pattern;
        setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
        ResetPrivateTempDir();
    }
    ~PrivateFolder()
    {
        ResetPrivateTempDir();
        if (!root.empty())
            std::filesystem::remove_all(root);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    std::string root;
};
} // namespace pdftest

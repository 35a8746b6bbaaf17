#pragma once
// While it lives, the user's documents folder is a fresh folder of its own, and no save dialog
// remembers a folder chosen before.
#include "platform/afx/FileDialog.h"
#include "testsupport/TempPath.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kvtest
{
class DocumentsFolder
{
  public:
    DocumentsFolder() : m_dir(uniqueTempDir("dokumente"))
    {
        if (const char* old = std::getenv("XDG_DOCUMENTS_DIR"))
            m_saved = old, m_had = true;
        setenv("XDG_DOCUMENTS_DIR", m_dir.c_str(), 1);
        RememberSaveFolder("");
    }
    ~DocumentsFolder()
    {
        RememberSaveFolder("");
        if (m_had)
            setenv("XDG_DOCUMENTS_DIR", m_saved.c_str(), 1);
        else
            unsetenv("XDG_DOCUMENTS_DIR");
        std::filesystem::remove_all(m_dir);
    }
    DocumentsFolder(const DocumentsFolder&) = delete;
    DocumentsFolder& operator=(const DocumentsFolder&) = delete;

    const std::filesystem::path& dir() const { return m_dir; }

  private:
    std::filesystem::path m_dir;
    std::string m_saved;
    bool m_had = false;
};
} // namespace kvtest

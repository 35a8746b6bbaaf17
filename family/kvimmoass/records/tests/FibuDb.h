#pragma once
// Fixtures of the bookkeeping tests: the fresh test database is the open data set as well, and
// documents go to a private folder of the test instead of the desktop's viewer.

#include "core/tests/CoreDb.h"
#include "platform/winbase/DesktopOpen.h"
#include "platform/winbase/TempDir.h"
#include "testsupport/TempPath.h"

#include <cstdlib>
#include <filesystem>
#include <string>

class FibuDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetFibuDatabasePointer(&m_db);
    }
    void TearDown() override
    {
        SetFibuDatabasePointer(nullptr);
        CoreDbTest::TearDown();
    }
};

// While it lives, the private temporary folder lies in a fresh folder of its own, and nothing
// written there is opened.
class PrivateDocuments
{
  public:
    PrivateDocuments() : m_dir(kvtest::uniqueTempDir("kvdocs"))
    {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            m_saved = old, m_hadRuntime = true;
        setenv("XDG_RUNTIME_DIR", m_dir.c_str(), 1);
        ResetPrivateTempDir();
        m_previousOpen = SetDesktopOpenHandler([](const std::string&) { return true; });
    }
    ~PrivateDocuments()
    {
        SetDesktopOpenHandler(m_previousOpen);
        if (m_hadRuntime)
            setenv("XDG_RUNTIME_DIR", m_saved.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        ResetPrivateTempDir();
        std::filesystem::remove_all(m_dir);
    }
    PrivateDocuments(const PrivateDocuments&) = delete;
    PrivateDocuments& operator=(const PrivateDocuments&) = delete;

    const std::filesystem::path& dir() const { return m_dir; }

  private:
    std::filesystem::path m_dir;
    std::string m_saved;
    bool m_hadRuntime = false;
    DesktopOpenHandler m_previousOpen;
};

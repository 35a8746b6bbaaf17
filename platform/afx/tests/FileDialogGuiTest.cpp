// The desktop's own file picker, driven through the screen as a user chooses a file.
#include "platform/afx/FileDialog.h"
#include "platform/afx/Screen.h"
#include "platform/afx/Script.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <wx/dialog.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
// Types the file's name into the picker's location field and confirms it. The field completes
// what is typed from the folder shown; a name of its own there completes to itself.
void chooseByTyping(wxWindow& picker, const std::string& name)
{
    std::string error;
    const bool done = kvafx::screen::WaitShown(&picker) &&
                      kvafx::screen::PressKeysym(&picker, XK_l, wxMOD_CONTROL, error) &&
                      kvafx::screen::TypeText(&picker, wxString::FromUTF8(name), error) &&
                      kvafx::screen::PressKeysym(&picker, XK_Return, 0, error);
    if (!done)
    {
        ADD_FAILURE() << "Dateiauswahl nicht bedienbar: " << error;
        static_cast<wxDialog&>(picker).EndModal(wxID_CANCEL);
    }
}
} // namespace

// The picker that lets several files be chosen (pictures of a catalogue entry) gives back what
// the user chose, without a toolkit assertion for the single path.
TEST(DesktopFilePicker, ChosenFileComesBackFromSingleAndMultipleChoice)
{
    const std::filesystem::path dir = kvtest::uniqueTempDir("kv-filepicker");
    ASSERT_FALSE(dir.empty());
    const std::string file = (dir / "Ansicht Süd.png").string();
    std::ofstream(file) << "kein Bild";
    for (DWORD multiple : {DWORD(0), DWORD(OFN_ALLOWMULTISELECT)})
    {
        CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | multiple,
                        "Bilder (*.png)|*.png|Alle Dateien (*.*)|*.*||");
        dlg.m_strInitialDir = dir.string().c_str();
        TestScript::OnDesktopFileDialog([](wxWindow& picker) { chooseByTyping(picker, "Ansicht Süd.png"); });
        ASSERT_EQ(dlg.DoModal(), IDOK) << "mehrfach: " << multiple;
        EXPECT_EQ(dlg.GetPathName(), CString(file.c_str())) << "mehrfach: " << multiple;
        EXPECT_EQ(dlg.GetPathNames(), std::vector<std::string>{file}) << "mehrfach: " << multiple;
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

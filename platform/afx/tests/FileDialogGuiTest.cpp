// The desktop's own file picker, driven through the screen as a user chooses a file.
#include "platform/afx/FileDialog.h"
#include "platform/afx/Screen.h"
#include "platform/afx/Script.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <gtk/gtk.h>
#include <wx/dialog.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
std::string text(gchar* owned)
{
    std::string s = owned ? owned : "";
    g_free(owned);
    return s;
}

// The picker's location field when it holds the keyboard; null before it is shown.
GtkEntry* focusedEntry(wxWindow& picker)
{
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(picker.m_widget));
    return focus && GTK_IS_ENTRY(focus) && gtk_widget_get_mapped(focus) ? GTK_ENTRY(focus) : nullptr;
}

// Types the file's name into the picker's location field and confirms it, as a user who looks
// at the picker does: it takes its folder and looks a typed name up in the background, and a
// key pressed before it is ready is lost, so each step waits for the state the next one needs.
void chooseByTyping(wxWindow& picker, const std::string& folder, const std::string& name)
{
    auto* chooser = GTK_FILE_CHOOSER(picker.m_widget);
    GFile* wanted = g_file_new_for_path(folder.c_str());
    auto inFolder = [&] {
        GFile* current = gtk_file_chooser_get_current_folder_file(chooser);
        const bool same = current && g_file_equal(current, wanted);
        if (current)
            g_object_unref(current);
        return same;
    };
    std::string error;
    const bool shown = kvafx::screen::WaitShown(&picker);
    bool done = shown && kvtest::waitFor(inFolder);
    if (!shown)
        error = "sie kommt nicht auf den Bildschirm";
    else if (!done)
        error = "der Ordner \"" + folder + "\" wird nicht gezeigt, sondern \"" +
                text(gtk_file_chooser_get_current_folder(chooser)) + "\"";
    g_object_unref(wanted);
    done = done && kvafx::screen::PressKeysym(&picker, XK_l, wxMOD_CONTROL, error);
    if (done && !kvtest::waitFor([&] { return focusedEntry(picker) != nullptr; }))
    {
        done = false;
        error = "Strg+L öffnet kein Eingabefeld für den Ort";
    }
    done = done && kvafx::screen::TypeText(&picker, wxString::FromUTF8(name), error);
    // Return acts through the picker's Open button, which stays grey until the picker has
    // looked the typed name up; pressed before, it does nothing and the picker waits for good.
    GtkWidget* open = gtk_window_get_default_widget(GTK_WINDOW(picker.m_widget));
    auto taken = [&] {
        GtkEntry* entry = focusedEntry(picker);
        return entry && gtk_entry_get_text(entry) == name && open && gtk_widget_is_sensitive(open);
    };
    if (done && !kvtest::waitFor(taken))
    {
        GtkEntry* entry = focusedEntry(picker);
        done = false;
        error = "das Eingabefeld hält \"" + std::string(entry ? gtk_entry_get_text(entry) : "") + "\", " +
                (open && gtk_widget_is_sensitive(open) ? "Öffnen ist bereit" : "Öffnen bleibt grau");
    }
    done = done && kvafx::screen::PressKeysym(&picker, XK_Return, 0, error);
    if (!done)
    {
        ADD_FAILURE() << "Dateiauswahl nicht bedienbar: " << error;
        if (auto& dialog = static_cast<wxDialog&>(picker); dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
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
        TestScript::OnDesktopFileDialog(
            [&dir](wxWindow& picker) { chooseByTyping(picker, dir.string(), "Ansicht Süd.png"); });
        ASSERT_EQ(dlg.DoModal(), IDOK) << "mehrfach: " << multiple;
        EXPECT_EQ(dlg.GetPathName(), CString(file.c_str())) << "mehrfach: " << multiple;
        EXPECT_EQ(dlg.GetPathNames(), std::vector<std::string>{file}) << "mehrfach: " << multiple;
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

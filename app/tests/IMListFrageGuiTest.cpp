// A question of the unit list stays in front of the list: the box belongs to the window the user
// works in, so a click beside it, on the list, does not hide it while the program waits for the
// answer. Shown for real (not scripted), found among GTK's windows; under a window manager the
// stacking the manager keeps is checked too.
#include "platform/afx/FileDialog.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/Toolkit.h"
#include "shell/TableBrowserDlg.h"
#include "app/tests/IMListRouteFixture.h"
#include "testsupport/TempPath.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
// The message box on the screen, or null.
GtkWindow* offeneFrage()
{
    GtkWindow* box = nullptr;
    GList* fenster = gtk_window_list_toplevels();
    for (GList* f = fenster; f; f = f->next)
        if (GTK_IS_MESSAGE_DIALOG(f->data) && gtk_widget_get_visible(GTK_WIDGET(f->data)))
            box = GTK_WINDOW(f->data);
    g_list_free(fenster);
    return box;
}

unsigned long xid(GtkWidget* w)
{
    GdkWindow* g = gtk_widget_get_window(w);
    return g ? GDK_WINDOW_XID(g) : 0;
}

// A window list the manager keeps on the root window (bottom to top for the stacking).
std::vector<unsigned long> wurzelListe(const char* name)
{
    Display* d = gdk_x11_get_default_xdisplay();
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, rest = 0;
    unsigned char* daten = nullptr;
    std::vector<unsigned long> ids;
    if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, name, False), 0, 4096, False, AnyPropertyType,
                           &type, &format, &n, &rest, &daten) == Success &&
        daten && format == 32)
        ids.assign(reinterpret_cast<unsigned long*>(daten), reinterpret_cast<unsigned long*>(daten) + n);
    if (daten)
        XFree(daten);
    return ids;
}

// The manager's frame holds the client window: the client is found by its id in the list.
bool darueber(unsigned long oben, unsigned long unten)
{
    const std::vector<unsigned long> stapel = wurzelListe("_NET_CLIENT_LIST_STACKING");
    auto o = std::find(stapel.begin(), stapel.end(), oben);
    auto u = std::find(stapel.begin(), stapel.end(), unten);
    return o != stapel.end() && u != stapel.end() && o > u;
}

// Runs `schritt` from the event loop every 50 ms until it returns true, also inside a modal loop.
class Wiederholt : public wxTimer
{
  public:
    explicit Wiederholt(std::function<bool()> schritt) : m_schritt(std::move(schritt)) { Start(50); }
    void Notify() override
    {
        if (m_fertig)
            return;
        Stop();
        m_fertig = m_schritt();
        if (!m_fertig)
            Start(50);
    }

  private:
    std::function<bool()> m_schritt;
    bool m_fertig = false;
};

class IMListFrage : public kvtest::IMListRoute
{
  protected:
    void fixture() override { einheit(objekt(projekt("Seeblick"), "Uferstraße 4"), "1"); }
};
} // namespace

TEST_F(IMListFrage, TheImportQuestionStaysInFrontOfTheList)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    const std::filesystem::path ordner = kvtest::uniqueTempDir("imlistfrage");
    const std::string csv = (ordner / "einheiten.csv").string();
    std::ofstream(csv) << "Objekt;PLZ;Standort;Bank;WE;Mieter;Wohnflaeche;VKObjekt;Garage;VKGarage\n"
                          "Lindenhof 4;53111;Bonn;;1;;61,5;189.000,00;;\n";
    TestScript::OnFileDialog([&](CFileDialog& f) {
        f.SetPathName(csv.c_str());
        return IDOK;
    });
    TestScript::OnDialog<CTableBrowserDlg>([](CTableBrowserDlg& b) { b.EndDialog(IDOK); });

    // The question comes up as the desktop shows it.
    MessageBoxHandler scripted = SetMessageBoxHandler(nullptr);
    kvafx::InstallToolkitHandlers();
    const bool manager = !wurzelListe("_NET_SUPPORTING_WM_CHECK").empty();
    GtkWidget* liste = static_cast<GtkWidget*>(dlg.GetWx()->GetHandle());
    bool gesehen = false, gehoert = false, vorn = true;
    int schritt = 0;
    std::chrono::steady_clock::time_point geklickt;
    Wiederholt pruefung([&] {
        GtkWindow* box = offeneFrage();
        if (!box)
            return false;
        gesehen = true;
        if (schritt++ == 0)
        {
            gehoert = gtk_window_get_transient_for(box) == GTK_WINDOW(liste);
            // A click beside the box, on the list's title.
            if (manager)
                TestScript::Click(dlg, IDC_IML_TITEL);
            geklickt = std::chrono::steady_clock::now();
            return false;
        }
        // Nothing to wait for when the box stays: the manager gets the time a control's own
        // delays take.
        if (manager && std::chrono::steady_clock::now() - geklickt < std::chrono::milliseconds(kvtest::kQuietInterval))
            return false;
        if (manager)
            vorn = darueber(xid(GTK_WIDGET(box)), xid(liste));
        gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_NO);
        return true;
    });
    TestScript::Click(dlg, IDC_IML_IMPORT);
    SetMessageBoxHandler(scripted);
    std::filesystem::remove_all(ordner);

    ASSERT_TRUE(gesehen) << "no question came";
    EXPECT_TRUE(gehoert) << "the box does not belong to the list";
    EXPECT_TRUE(vorn) << "a click on the list hid the box";
    EXPECT_EQ(value("SELECT COUNT(*) FROM imeinheiten"), "1") << "\"Nein\" imports nothing";
}

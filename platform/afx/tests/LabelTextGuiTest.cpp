// What a label shows: the "&" of a name from the data stays, a template's mnemonic is underlined.
#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"
#include "resource.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>
#include <wx/window.h>

#include <string>

namespace
{
// The text as GTK draws it, and the key that its underlined letter stands for.
struct Shown
{
    std::string text;
    guint mnemonic = GDK_KEY_VoidSymbol;
};

Shown shown(CWnd& dialog, int id)
{
    CWnd* control = dialog.GetDlgItem(id);
    GtkWidget* widget = control && control->GetWx() ? control->GetWx()->GetHandle() : nullptr;
    Shown s;
    if (widget && GTK_IS_LABEL(widget))
    {
        s.text = gtk_label_get_text(GTK_LABEL(widget));
        s.mnemonic = gtk_label_get_mnemonic_keyval(GTK_LABEL(widget));
    }
    else if (widget && GTK_IS_FRAME(widget))
    {
        const char* label = gtk_frame_get_label(GTK_FRAME(widget));
        s.text = label ? label : "";
    }
    else
        s.text = "(kein Text)";
    return s;
}
} // namespace

TEST(LabelText, DataShowsItsAmpersandTemplatesKeepTheirMnemonics)
{
    CDialog dlg(IDD_ZEICHEN);
    ASSERT_TRUE(dlg.CreateForRun(false));
    // What the program writes into labels at run time is data.
    dlg.SetDlgItemText(IDC_ZEICHEN_DATEN, "Müller & Söhne GmbH");
    dlg.SetDlgItemText(IDC_ZEICHEN_GRUPPE, "Bankverbindung Meier & Co");
    CStatic made;
    ASSERT_TRUE(made.Create("Schmidt & Partner", WS_CHILD | WS_VISIBLE, CRect(10, 140, 250, 155), &dlg,
                            IDC_ZEICHEN_ERZEUGT));
    dlg.ShowWindow(SW_SHOW);
    ASSERT_TRUE(kvtest::waitForPainted(dlg.GetWx()));

    struct Case
    {
        int id;
        const char* shows;
        guint mnemonic;
        const char* readBack;
    };
    const Case cases[] = {
        {IDC_ZEICHEN_MARKE, "Firma:", GDK_KEY_f, "Firma:"},
        // An "&" before a blank marks no key.
        {IDC_ZEICHEN_VORLAGE, "Übergang N & L", GDK_KEY_VoidSymbol, "Übergang N & L"},
        {IDC_ZEICHEN_DOPPELT, "Tom & Jerry", GDK_KEY_VoidSymbol, "Tom & Jerry"},
        {IDC_ZEICHEN_DATEN, "Müller & Söhne GmbH", GDK_KEY_VoidSymbol, "Müller & Söhne GmbH"},
        {IDC_ZEICHEN_GRUPPE, "Bankverbindung Meier & Co", GDK_KEY_VoidSymbol, "Bankverbindung Meier & Co"},
        {IDC_ZEICHEN_ERZEUGT, "Schmidt & Partner", GDK_KEY_VoidSymbol, "Schmidt & Partner"},
    };
    for (const Case& c : cases)
    {
        const Shown s = shown(dlg, c.id);
        EXPECT_EQ(s.text, c.shows) << c.id;
        EXPECT_EQ(s.mnemonic, c.mnemonic) << c.id;
        CString text;
        dlg.GetDlgItemText(c.id, text);
        EXPECT_EQ(text, CString(c.readBack)) << c.id;
    }
    // A text read back and written again stays as it was.
    CString again;
    dlg.GetDlgItemText(IDC_ZEICHEN_DATEN, again);
    dlg.SetDlgItemText(IDC_ZEICHEN_DATEN, again);
    EXPECT_EQ(shown(dlg, IDC_ZEICHEN_DATEN).text, "Müller & Söhne GmbH");
    made.DestroyWindow();
    dlg.DestroyWindow();
}

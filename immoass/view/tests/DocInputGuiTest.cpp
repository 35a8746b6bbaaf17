// The exposé input prototype, opened directly as no command opens it: the sample text and its
// font, the font-size list, the sample grid, and closing without storing anything.
#include "immoass/view/DocInput.h"
#include "immoass/view/ExposeRes.h"
#include "platform/afx/Script.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/font.h>
#include <wx/grid.h>
#include <wx/window.h>

#include <functional>
#include <map>
#include <string>

using kvafx::TestScript;

namespace
{
// The action must be registered before DoModal, which returns only once the dialog is closed; each
// action therefore ends with a click on a closing button. The cast to a reference throws if
// another dialog type turns up.
INT_PTR oeffnen(const std::function<void(CDocInput&)>& action)
{
    CDocInput dlg;
    TestScript::OnDialog(IDD_DOC_INPUT, [&](CDialog& d) { action(dynamic_cast<CDocInput&>(d)); });
    return dlg.DoModal();
}

// Asks the wx window itself, so the tests see the font really in use and not merely the one noted
// in m_Font.
wxFont schrift(CWnd& wnd)
{
    return wnd.GetWx()->GetFont();
}
} // namespace

TEST(DocInputGui, TheSampleTextStandsInBoldTimesAndTheGridHoldsItsSampleCells)
{
    const INT_PTR result = oeffnen([](CDocInput& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_DOC_TEXT), CString(CDocInput::kBeispielsatz));
        EXPECT_FALSE(d.m_Text.GetAutoHeight());
        const wxFont text = schrift(d.m_Text);
        // Times is not reported under its own name: the window uses Liberation Serif, which has
        // the same metrics.
        EXPECT_EQ(text.GetFaceName(), "Liberation Serif");
        EXPECT_EQ(text.GetWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_EQ(d.m_Text.m_Font.Height(), 26) << "size 20 in the firm's font object";

        // Stops here on a wrong count, before the entries are read one by one and joined for a
        // comparison that also covers their order.
        ASSERT_EQ(d.m_Schriftgroesse.GetCount(), 12);
        std::string groessen;
        for (int n = 0; n < d.m_Schriftgroesse.GetCount(); ++n)
        {
            CString s;
            d.m_Schriftgroesse.GetLBText(n, s);
            groessen += std::string(s) + " ";
        }
        EXPECT_EQ(groessen, "6 8 9 10 11 12 14 18 20 24 36 72 ");

        CDocGridCtrl& g = d.m_Grid;
        // The wx grid is dereferenced further down, so a null pointer has to end the action here.
        ASSERT_NE(g.GetGrid(), nullptr);
        EXPECT_EQ(g.GetRowCount(), 5);
        EXPECT_EQ(g.GetColumnCount(), 1);
        // Without a title row the wx grid and the control number their rows alike, which the cell
        // font checks below rely on.
        EXPECT_EQ(g.GetGrid()->GetNumberRows(), 5) << "no title row";
        EXPECT_EQ(g.GetColumnWidth(0), 600);
        EXPECT_EQ(g.GetRowHeight(1), 80);
        EXPECT_LT(g.GetRowHeight(0), 80);
        EXPECT_EQ(g.GetAutoSizeStyle(), 3);
        EXPECT_FALSE(g.GetTitleTips());
        // 17 is 16 for word wrapping plus 1 for centring, as in the DrawText flags.
        EXPECT_EQ(g.GetItemFormat(1, 0), 17u) << "centred, wrapped at word ends";
        EXPECT_EQ(g.GetItemFormat(3, 0), 0u);

        const wxFont zelle = g.GetGrid()->GetCellFont(1, 0);
        EXPECT_EQ(zelle.GetFaceName(), "Liberation Mono");
        EXPECT_EQ(zelle.GetStyle(), wxFONTSTYLE_ITALIC);
        EXPECT_EQ(zelle.GetWeight(), wxFONTWEIGHT_NORMAL) << "weight 0 is the normal weight";
        EXPECT_FALSE(zelle.GetUnderlined());
        // Rows 1 and 3 hold the same text but only row 1 is formatted, so row 3 serves as the
        // measure. The comparison avoids a pixel value that depends on the screen.
        EXPECT_GT(zelle.GetPixelSize().y, g.GetGrid()->GetCellFont(3, 0).GetPixelSize().y);

        const struct
        {
            int zeile;
            std::string text;
        } zellen[] = {{0, ""}, {1, CDocGridCtrl::kBeispieltext}, {2, ""}, {3, CDocGridCtrl::kBeispieltext}, {4, ""}};
        for (const auto& z : zellen)
            EXPECT_EQ(g.GetItemText(z.zeile, 0), z.text) << z.zeile;
        EXPECT_NE(std::string(CDocGridCtrl::kBeispieltext).find("\r\n"), std::string::npos);
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
}

TEST(DocInputGui, AChosenSizeSetsTheTextInBoldArialOfThatSize)
{
    const INT_PTR result = oeffnen([](CDocInput& d) {
        // The expected height is the chosen size plus 6, for example 36 gives 42. The order jumps
        // from 72 back to 11 so that shrinking is tested as well as growing.
        const struct
        {
            const char* groesse;
            int hoehe;
        } faelle[] = {{"6", 12}, {"36", 42}, {"72", 78}, {"11", 17}};
        std::map<int, int> pixel; // size -> the window font's pixel height
        for (const auto& f : faelle)
        {
            SCOPED_TRACE(f.groesse);
            TestScript::Type(d, IDC_DOC_SCHRIFTGROESSE, f.groesse);
            // The font object keeps the name asked for, while the window below reports the face
            // that replaces it.
            EXPECT_EQ(d.m_Text.m_Font.Face(), "Arial");
            EXPECT_EQ(d.m_Text.m_Font.Height(), f.hoehe);
            const wxFont text = schrift(d.m_Text);
            EXPECT_EQ(text.GetFaceName(), "Liberation Sans");
            EXPECT_EQ(text.GetWeight(), wxFONTWEIGHT_BOLD);
            // The key is the expected height, not the size picked from the list: size 6 is found
            // under 12 and size 11 under 17.
            pixel[f.hoehe] = text.GetPixelSize().y;
        }
        // The window's font follows the size, down as well as up.
        EXPECT_LT(pixel[12], pixel[17]);
        EXPECT_LT(pixel[17], pixel[42]);
        EXPECT_LT(pixel[42], pixel[78]);
        EXPECT_EQ(TestScript::Text(d, IDC_DOC_TEXT), CString(CDocInput::kBeispielsatz)) << "the text stays";
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}

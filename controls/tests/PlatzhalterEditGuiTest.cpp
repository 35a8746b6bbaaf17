// The placeholder edit in a letter text field: both forms, editing either, the caret.
#include "controls/PlatzhalterEdit.h"
#include "platform/afx/Script.h"
#include "resource.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using kvafx::TestScript;

namespace
{
// Puts the edit into a real dialog: the data exchange ties m_Edit to the template's letter field,
// so typing and focus changes reach it as they would in the program.
class CPlatzhalterDlg : public CDialog
{
  public:
    CPlatzhalterDlg() : CDialog(IDD_XTEST4, nullptr) {}
    void DoDataExchange(CDataExchange* dx) override
    {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, IDC_X4_BRIEF, m_Edit);
    }
    CPlatzhalterEdit m_Edit;
};

// Keeps the dialog open without a modal loop for as long as the object lives. A fresh one for each
// case means that no placeholder pairs or text carry over.
struct Running
{
    Running()
    {
        EXPECT_TRUE(dlg.CreateForRun(false));
        dlg.ShowWindow(SW_SHOW);
    }
    ~Running() { dlg.DestroyWindow(); }
    CPlatzhalterDlg dlg;
};

const char* const kAnrede = "«Ansprache»";
const char* const kGruss = "Sehr geehrte Frau Ähre,";
} // namespace

TEST(PlatzhalterEdit, BothFormsFollowTheTextOfEitherMode)
{
    // Each row goes from placeholder form to values, through an edit, and back. An empty value
    // can't be searched for, so «Leer» does not return; an empty placeholder is skipped forwards,
    // yet its value "nie" is still removed backwards. A value is not expanded again: "1 «A» 2"
    // gives "1 x «A» y 2" and stops there.
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> pairs;
        const char* placeholderText;
        const char* value;            // the value form
        const char* typedInValueForm; // then typed while the values show
        const char* placeholderAfter; // the placeholder form after that
        const char* valueAgain;       // the value form computed from it again
    } cases[] = {
        {"placeholder first, edited elsewhere", {{kAnrede, kGruss}}, "«Ansprache»\nanbei.",
         "Sehr geehrte Frau Ähre,\nanbei.", "Sehr geehrte Frau Ähre,\nanbei das Angebot.",
         "«Ansprache»\nanbei das Angebot.", "Sehr geehrte Frau Ähre,\nanbei das Angebot."},
        {"empty value unused backwards", {{"«Leer»", ""}, {kAnrede, kGruss}}, "«Leer»x«Ansprache»",
         "xSehr geehrte Frau Ähre,", "xSehr geehrte Frau Ähre,!", "x«Ansprache»!", "xSehr geehrte Frau Ähre,!"},
        {"empty placeholder unused forwards", {{"", "nie"}, {kAnrede, kGruss}}, "nie «Ansprache»",
         "nie Sehr geehrte Frau Ähre,", "nie Sehr geehrte Frau Ähre,", " «Ansprache»", " Sehr geehrte Frau Ähre,"},
        {"value words in the text become the placeholder", {{"«Bearbeiter»", "Meier"}}, "«Bearbeiter»",
         "Meier", "Meier und Meier", "«Bearbeiter» und «Bearbeiter»", "Meier und Meier"},
        {"placeholder inside its own value", {{"«A»", "x «A» y"}}, "1 «A» 2", "1 x «A» y 2", "1 x «A» y 2",
         "1 «A» 2", "1 x «A» y 2"},
        {"vertical tab dropped", {{"«V»", "a\vb"}}, "«V»", "ab", "ab", "«V»", "ab"},
    };
    for (Case& c : cases)
    {
        Running r;
        CPlatzhalterEdit& e = r.dlg.m_Edit;
        for (auto [p, v] : c.pairs)
            e.AddPlaceholder(p, v);
        e.SetPlaceholderText(c.placeholderText);
        EXPECT_EQ(std::string(e.GetText()), c.value) << c.name;
        EXPECT_EQ(e.GetWindowText(), CString(c.value)) << c.name << ": mode 0 shows the values";
        // Replaces the whole text while the values show, so the placeholder form read next has to
        // be derived from it.
        TestScript::Type(r.dlg, IDC_X4_BRIEF, c.typedInValueForm);
        EXPECT_EQ(std::string(e.GetPlaceholderText()), c.placeholderAfter) << c.name;
        EXPECT_EQ(TestScript::Text(r.dlg, IDOK), CString("S&peichern")) << c.name;
        e.SetMode(1);
        EXPECT_EQ(e.GetWindowText(), CString(c.placeholderAfter)) << c.name << ": mode 1 shows the placeholders";
        // Returning to mode 0 computes the values anew from the placeholder form. It differs from
        // what was typed only where "nie" was lost on the way back.
        e.SetMode(0);
        EXPECT_EQ(e.GetWindowText(), CString(c.valueAgain)) << c.name;
    }
}

TEST(PlatzhalterEdit, EditingThePlaceholderFormRecomputesTheValues)
{
    Running r;
    CPlatzhalterEdit& e = r.dlg.m_Edit;
    e.AddPlaceholder(kAnrede, kGruss);
    e.SetPlaceholderText("");
    e.SetMode(1);
    // In mode 1 the typed text is the placeholder form itself, and GetText has to fill in the
    // greeting.
    TestScript::Type(r.dlg, IDC_X4_BRIEF, "«Ansprache» wie besprochen");
    EXPECT_EQ(std::string(e.GetText()), std::string(kGruss) + " wie besprochen");
    // Without pairs nothing is replaced, so the value form becomes the same as the placeholder
    // form.
    e.ClearPlaceholders();
    e.SetMode(1);
    EXPECT_EQ(std::string(e.GetText()), "«Ansprache» wie besprochen");
}

TEST(PlatzhalterEdit, TheCaretComesBackWhereTheSelectionEnded)
{
    Running r;
    CPlatzhalterEdit& e = r.dlg.m_Edit;
    e.SetPlaceholderText("Guten Tag allerseits");
    TestScript::Focus(r.dlg, IDC_X4_BRIEF);
    // Selects "Tag", characters 6 up to 9.
    e.SetSel(6, 9);
    TestScript::Focus(r.dlg, IDC_X4_BETREFF);
    // Set while another field has the focus. The edit must ignore this on return and put the caret
    // at 9, where the selection ended when the focus left.
    e.SetSel(0, 0);
    TestScript::Focus(r.dlg, IDC_X4_BRIEF);
    int start = -1, end = -1;
    e.GetSel(start, end);
    EXPECT_EQ(start, 9);
    EXPECT_EQ(end, 9);
}

#pragma once
// Scripted dialogs for tests. A test says what happens when a dialog (by template id or
// class), a message box, a file picker or a colour picker comes up; one that nobody expected
// is reported as a failure with its text and answered with Cancel. Message box texts are
// kept, so tests can check the German wording.

#include "platform/afx/Dialog.h"

#include <deque>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

class CFileDialog;
class CColorDialog;
class CChoiceDialog;
class CPrintDialog;

namespace kvafx
{
class TestScript
{
  public:
    using Failure = std::function<void(const std::string&)>;

    // Turns scripting on; every later DoModal and message box goes through the script.
    static void Start(Failure onFailure);
    // Reports expectations that were never met and turns scripting off.
    static void Finish();
    static bool Active();

    // The next dialog with this template id runs the action, which must close it.
    static void OnDialog(UINT templateId, std::function<void(CDialog&)> action);
    template <typename T> static void OnDialog(std::function<void(T&)> action)
    {
        addDialog(
            0, typeid(T).name(), [](CDialog& d) { return dynamic_cast<T*>(&d) != nullptr; },
            [action](CDialog& d) { action(dynamic_cast<T&>(d)); });
    }
    // The next message box is answered with `answer`; when `containing` is given, its text
    // must contain it.
    static void OnMessageBox(int answer, const CString& containing = CString());
    // The next file or colour picker: the action fills it and returns IDOK or IDCANCEL.
    static void OnFileDialog(std::function<int(CFileDialog&)> action);
    static void OnColorDialog(std::function<int(CColorDialog&)> action);
    // The next choice list: the action chooses (SetSelection) and returns IDOK or IDCANCEL.
    static void OnChoiceDialog(std::function<int(CChoiceDialog&)> action);
    // The next print set-up: the action may choose printer and paper and returns IDOK or IDCANCEL.
    static void OnPrintDialog(std::function<int(CPrintDialog&)> action);

    // Message box texts shown since Start.
    static const std::vector<CString>& MessageBoxTexts();

    // Driving a running dialog as a user would.
    static void Focus(CWnd& dialog, int id);
    // Focuses the control and replaces its text (EN_CHANGE follows); a drop-down list selects
    // the entry with that text.
    static void Type(CWnd& dialog, int id, const char* text);
    // Focuses the control and types the keys one by one at the caret, as the keyboard would:
    // each goes to the control's key handler first, and what it leaves is inserted (a "\b"
    // deletes backwards).
    static void TypeKeys(CWnd& dialog, int id, const char* keys);
    // Focuses the button and clicks it.
    static void Click(CWnd& dialog, int id);
    // VK_RETURN, VK_ESCAPE or VK_TAB, delivered where the keyboard would deliver them.
    static void PressKey(CWnd& dialog, int virtualKey);
    static CString Text(CWnd& dialog, int id);

    // Called by the window layer.
    static INT_PTR RunModal(CDialog& dialog);
    static int RunFileDialog(CFileDialog& dialog);
    static int RunColorDialog(CColorDialog& dialog);
    static int RunChoiceDialog(CChoiceDialog& dialog);
    static int RunPrintDialog(CPrintDialog& dialog);

  private:
    static void addDialog(UINT templateId, std::string className, std::function<bool(CDialog&)> match,
                          std::function<void(CDialog&)> action);
};
} // namespace kvafx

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
class wxWindow;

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
    // The next file picker is the desktop's own, shown as to a user: `drive` operates it
    // through the screen once it is up (from inside its modal loop) and must close it; a
    // picker still open a minute later is cancelled and fails the test.
    static void OnDesktopFileDialog(std::function<void(wxWindow& picker)> drive);
    static void OnColorDialog(std::function<int(CColorDialog&)> action);
    // The next choice list: the action chooses (SetSelection) and returns IDOK or IDCANCEL.
    static void OnChoiceDialog(std::function<int(CChoiceDialog&)> action);
    // The next print set-up: the action may choose printer and paper and returns IDOK or IDCANCEL.
    static void OnPrintDialog(std::function<int(CPrintDialog&)> action);

    // Message box texts shown since Start.
    static const std::vector<CString>& MessageBoxTexts();

    // Driving a running dialog as a user does, through the screen: the pointer goes to the
    // control's visible centre and the button and keys are pressed through the X server, after
    // checking that the control lies on top there; a control hidden under another, outside
    // its window or disabled fails the test with the names of both.
    //
    // Clicks into the field, selects its text and types the new one key by key (an empty text
    // deletes it); a drop-down list selects the entry with that text.
    static void Type(CWnd& dialog, int id, const char* text);
    // Clicks into the field and types the keys where its caret stood ("\b" deletes backwards).
    static void TypeKeys(CWnd& dialog, int id, const char* keys);
    static void Click(CWnd& dialog, int id);
    static void DoubleClick(CWnd& dialog, int id);
    // Clicks the "+" (up) or "-" arrow of a spin control.
    static void ClickSpinArrow(CWnd& dialog, int id, bool up);
    // A virtual key (VK_RETURN, VK_ESCAPE, VK_TAB, arrows, F-keys, letters) into the focused
    // control of the dialog's window.
    static void PressKey(CWnd& dialog, int virtualKey);
    // Chooses the command from the frame's menu bar: its title, submenus and item clicked.
    static void ChooseMenu(CWnd& frame, UINT commandId);

    // While a test holds a CodeDriven scope, the drivers above hand their events to the
    // controls in code, as the same calls below do: for a route whose screen path still meets a
    // fault of its own, named where the scope is opened.
    class CodeDriven
    {
      public:
        CodeDriven();
        ~CodeDriven();
        CodeDriven(const CodeDriven&) = delete;
        CodeDriven& operator=(const CodeDriven&) = delete;
    };
    static bool IsCodeDriven();

    // The same in code, for tests about the code rather than a user's path: the events are
    // handed to the control without the display.
    static void Focus(CWnd& dialog, int id);
    static void TypeInCode(CWnd& dialog, int id, const char* text);
    static void TypeKeysInCode(CWnd& dialog, int id, const char* keys);
    static void ClickInCode(CWnd& dialog, int id);
    static void PressKeyInCode(CWnd& dialog, int virtualKey);

    static CString Text(CWnd& dialog, int id);

    // A check of the window's layout that the test environment installs: it runs when a
    // scripted dialog comes up and before each driver above acts on a window, so it sees the
    // window as the program filled it.
    static void SetLayoutCheck(std::function<void(CWnd&)> check);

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

#pragma once
// CXEdit: the firm's edit control. It holds a typed value, completes dates, times, amounts
// and whole numbers while the user types, and tells its dialog about changes: at once, and
// 100 ms after a focus loss that follows a change (so the focus has settled first).

#include "controls/XFont.h"
#include "core/Val.h"
#include "platform/afx/Controls.h"

#include <string>

class wxKeyEvent;
class wxWindow;

// Frames that the parent paints round a control: GTK lets no window paint outside itself.
class CXFramed
{
  public:
    virtual ~CXFramed();
    // The frame colour (0: none) and whether only the bottom line is drawn.
    virtual COLORREF GetFrameColor(bool& underlineOnly) = 0;
    // The framed control shown by a toolkit window, or null.
    static CXFramed* Find(wxWindow* window);

  protected:
    void RegisterFrame(wxWindow* window);
};

// Text, border and background colours and the underline style of the firm's edit and combo
// box. Colour 0 means "not set", as everywhere in the firm's controls; the parent paints the
// border and the underline.
class CXColours : public CXFramed
{
  public:
    COLORREF SetTextcolor(COLORREF color);
    COLORREF SetBordercolor(COLORREF color);
    COLORREF SetBackgroundcolor(COLORREF color);
    bool SetEditUnderline(bool on);

    COLORREF GetFrameColor(bool& underlineOnly) override;

  protected:
    // A transparent control keeps the toolkit's background while no colour is set; another
    // one turns white.
    CXColours(CWnd& control, COLORREF background, bool transparent);
    // Takes the dialog's edit font and underline style, then shows the colours.
    void TakeHostLook(CXFont& font);
    void applyColours();

    COLORREF m_crText = 0;
    COLORREF m_crBorder = 0;
    COLORREF m_crBackground = 0;
    bool m_bTransparent = false;
    bool m_bUnderline = false;

  private:
    // Show a changed setting: the window itself, or the parent that paints border and
    // underline. Both return the previous setting.
    template <class T> T reshow(T previous);
    template <class T> T repaintFrame(T previous);

    CWnd& m_Control;
};

class CXEdit : public CEdit, public CXColours
{
  public:
    enum
    {
        TIMER_KILLFOCUS = 136
    };

    CXEdit();
    ~CXEdit() override;

    void SetType(CVal::tagTYPE type) { m_Val.type = type; }
    CVal::tagTYPE GetType() const { return m_Val.type; }
    // The value; while the window exists its text is the value's text.
    CVal& Val();
    std::string Str();
    char* pChar();
    // Shows a text without a change notification; nothing when it is already shown.
    void SetText(const std::string& text);
    CXEdit& operator=(const std::string& text)
    {
        SetText(text);
        return *this;
    }
    // The amount in money form, shown by the value's type.
    CXEdit& operator=(double value);
    // "%d"; 0 shows an empty field.
    void SetLong(long value);

    void SetFont(const CString& face, int size, int weight);
    bool SetTransparent(bool on);
    bool SetSendKillfocusAlways(bool on);
    bool IsModified() const { return m_bModified; }

    // Completion hook of derived edits: may replace the typed text with a completion.
    virtual void CompleteInput(CString&) {}

  protected:
    // Key hook of derived edits (cursor keys for an attached list); true when handled.
    virtual bool OnKeyDown(UINT) { return false; }

    BOOL OnChange();
    BOOL OnKillFocus();
    void OnTimer(UINT_PTR id);
    void BindControlEvents() override;
    void PostNcDestroy() override;

    void OnChar(wxKeyEvent& event);
    void OnCharDatum(char ch);
    void OnCharZeit(char ch);
    void OnCharMoney(char ch);
    void OnCharULong(wxKeyEvent& event, char ch);
    void OnCharCompleteInput(wxKeyEvent& event, char32_t ch);
    void OpenKalender();
    // What the edit does with a key when nothing else does: insert it or delete backwards.
    void DefaultChar(char32_t ch);
    void MoveToNextControl();
    void ShowTyped(const std::string& text);

    bool m_bCompleteInput = false;
    int m_bNotify = 1;
    bool m_bModified = false;
    bool m_bSendKillfocusAlways = false;
    CXFont m_XFont;
    CVal m_Val;

    DECLARE_MESSAGE_MAP()
};

/*
 * Turns Windows resource scripts into tables of dialogs, menus, strings, accelerators, toolbars
 * and picture paths, and answers lookups by id or name from them. A script's text passes through
 * the lexer into one flat token list, with directives run and includes pulled in on the way, and a
 * recursive descent parser then walks that list and fills a ResourceSet. Scripts are registered
 * first and parsed when a lookup asks for the tables; a mutex guards the list of scripts and the
 * merge into the shared set. An error anywhere in a script travels as a thrown Failure and comes
 * out as a ParseError with file and line. The last part maps the paths written in scripts to real
 * files on a case-sensitive file system.
 */
#include "platform/afx/Resource.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <mutex>
#include <set>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvafx
{
namespace
{
// Styles and keys of the Windows headers that scripts name; values as Windows has them,
// since some code tests style bits.
const std::map<std::string, long long>& builtinSymbols()
{
    // The values are long long so that 0x80000000 stays positive while IDC_STATIC can be -1 in the
    // same table. Some entries are sums of others: DS_SHELLFONT 0x48 is DS_SETFONT 0x40 plus
    // DS_FIXEDSYS 0x8. Names are compared with their case, unlike the keywords of the script
    // language.
    static const std::map<std::string, long long> symbols = {
        {"WS_OVERLAPPED", 0x0},
        {"WS_POPUP", 0x80000000},
        {"WS_CHILD", 0x40000000},
        {"WS_MINIMIZE", 0x20000000},
        {"WS_VISIBLE", 0x10000000},
        {"WS_DISABLED", 0x08000000},
        {"WS_CLIPSIBLINGS", 0x04000000},
        {"WS_CLIPCHILDREN", 0x02000000},
        {"WS_MAXIMIZE", 0x01000000},
        {"WS_CAPTION", 0x00C00000},
        {"WS_BORDER", 0x00800000},
        {"WS_DLGFRAME", 0x00400000},
        {"WS_VSCROLL", 0x00200000},
        {"WS_HSCROLL", 0x00100000},
        {"WS_SYSMENU", 0x00080000},
        {"WS_THICKFRAME", 0x00040000},
        {"WS_GROUP", 0x00020000},
        {"WS_TABSTOP", 0x00010000},
        {"WS_MINIMIZEBOX", 0x00020000},
        {"WS_MAXIMIZEBOX", 0x00010000},
        {"WS_OVERLAPPEDWINDOW", 0x00CF0000},
        {"WS_EX_TOOLWINDOW", 0x80},
        {"WS_EX_TOPMOST", 0x8},
        {"WS_EX_TRANSPARENT", 0x20},
        {"WS_EX_CLIENTEDGE", 0x200},
        {"WS_EX_STATICEDGE", 0x20000},
        {"WS_EX_APPWINDOW", 0x40000},
        {"WS_EX_DLGMODALFRAME", 0x1},
        {"WS_EX_CONTROLPARENT", 0x10000},
        {"WS_EX_ACCEPTFILES", 0x10},
        {"WS_EX_RIGHT", 0x1000},
        {"WS_EX_WINDOWEDGE", 0x100},
        {"WS_EX_NOPARENTNOTIFY", 0x4},
        {"DS_MODALFRAME", 0x80},
        {"DS_SETFONT", 0x40},
        {"DS_FIXEDSYS", 0x8},
        {"DS_3DLOOK", 0x4},
        {"DS_CENTER", 0x800},
        {"DS_SYSMODAL", 0x2},
        {"DS_CONTROL", 0x400},
        {"DS_SHELLFONT", 0x48},
        {"DS_SETFOREGROUND", 0x200},
        {"DS_ABSALIGN", 0x1},
        {"DS_CENTERMOUSE", 0x1000},
        {"DS_CONTEXTHELP", 0x2000},
        {"DS_NOFAILCREATE", 0x10},
        {"ES_LEFT", 0x0},
        {"ES_CENTER", 0x1},
        {"ES_RIGHT", 0x2},
        {"ES_MULTILINE", 0x4},
        {"ES_UPPERCASE", 0x8},
        {"ES_LOWERCASE", 0x10},
        {"ES_PASSWORD", 0x20},
        {"ES_AUTOVSCROLL", 0x40},
        {"ES_AUTOHSCROLL", 0x80},
        {"ES_NOHIDESEL", 0x100},
        {"ES_READONLY", 0x800},
        {"ES_WANTRETURN", 0x1000},
        {"ES_NUMBER", 0x2000},
        {"BS_PUSHBUTTON", 0x0},
        {"BS_DEFPUSHBUTTON", 0x1},
        {"BS_CHECKBOX", 0x2},
        {"BS_AUTOCHECKBOX", 0x3},
        {"BS_RADIOBUTTON", 0x4},
        {"BS_3STATE", 0x5},
        {"BS_AUTO3STATE", 0x6},
        {"BS_GROUPBOX", 0x7},
        {"BS_AUTORADIOBUTTON", 0x9},
        {"BS_OWNERDRAW", 0xB},
        {"BS_LEFTTEXT", 0x20},
        {"BS_BITMAP", 0x80},
        {"BS_ICON", 0x40},
        {"BS_LEFT", 0x100},
        {"BS_RIGHT", 0x200},
        {"BS_CENTER", 0x300},
        {"BS_TOP", 0x400},
        {"BS_BOTTOM", 0x800},
        {"BS_VCENTER", 0xC00},
        {"BS_MULTILINE", 0x2000},
        {"BS_FLAT", 0x8000},
        {"BS_NOTIFY", 0x4000},
        {"BS_PUSHLIKE", 0x1000},
        {"SS_LEFT", 0x0},
        {"SS_CENTER", 0x1},
        {"SS_RIGHT", 0x2},
        {"SS_ICON", 0x3},
        {"SS_BLACKRECT", 0x4},
        {"SS_GRAYRECT", 0x5},
        {"SS_WHITERECT", 0x6},
        {"SS_BLACKFRAME", 0x7},
        {"SS_GRAYFRAME", 0x8},
        {"SS_WHITEFRAME", 0x9},
        {"SS_SIMPLE", 0xB},
        {"SS_LEFTNOWORDWRAP", 0xC},
        {"SS_OWNERDRAW", 0xD},
        {"SS_BITMAP", 0xE},
        {"SS_ETCHEDHORZ", 0x10},
        {"SS_ETCHEDVERT", 0x11},
        {"SS_ETCHEDFRAME", 0x12},
        {"SS_NOPREFIX", 0x80},
        {"SS_NOTIFY", 0x100},
        {"SS_CENTERIMAGE", 0x200},
        {"SS_SUNKEN", 0x1000},
        {"SS_REALSIZEIMAGE", 0x800},
        {"SS_ENDELLIPSIS", 0x4000},
        {"CBS_SIMPLE", 0x1},
        {"CBS_DROPDOWN", 0x2},
        {"CBS_DROPDOWNLIST", 0x3},
        {"CBS_OWNERDRAWFIXED", 0x10},
        {"CBS_OWNERDRAWVARIABLE", 0x20},
        {"CBS_AUTOHSCROLL", 0x40},
        {"CBS_SORT", 0x100},
        {"CBS_HASSTRINGS", 0x200},
        {"CBS_NOINTEGRALHEIGHT", 0x400},
        {"CBS_DISABLENOSCROLL", 0x800},
        {"CBS_UPPERCASE", 0x2000},
        {"CBS_LOWERCASE", 0x4000},
        {"LBS_NOTIFY", 0x1},
        {"LBS_SORT", 0x2},
        {"LBS_NOREDRAW", 0x4},
        {"LBS_MULTIPLESEL", 0x8},
        {"LBS_OWNERDRAWFIXED", 0x10},
        {"LBS_HASSTRINGS", 0x40},
        {"LBS_USETABSTOPS", 0x80},
        {"LBS_NOINTEGRALHEIGHT", 0x100},
        {"LBS_EXTENDEDSEL", 0x800},
        {"LBS_DISABLENOSCROLL", 0x1000},
        {"LBS_NOSEL", 0x4000},
        {"LBS_STANDARD", 0xA00003},
        {"LVS_ICON", 0x0},
        {"LVS_REPORT", 0x1},
        {"LVS_SMALLICON", 0x2},
        {"LVS_LIST", 0x3},
        {"LVS_SINGLESEL", 0x4},
        {"LVS_SHOWSELALWAYS", 0x8},
        {"LVS_SORTASCENDING", 0x10},
        {"LVS_SORTDESCENDING", 0x20},
        {"LVS_SHAREIMAGELISTS", 0x40},
        {"LVS_NOLABELWRAP", 0x80},
        {"LVS_AUTOARRANGE", 0x100},
        {"LVS_EDITLABELS", 0x200},
        {"LVS_OWNERDATA", 0x1000},
        {"LVS_NOSCROLL", 0x2000},
        {"LVS_NOCOLUMNHEADER", 0x4000},
        {"LVS_NOSORTHEADER", 0x8000},
        {"LVS_OWNERDRAWFIXED", 0x400},
        {"LVS_ALIGNLEFT", 0x800},
        {"UDS_WRAP", 0x1},
        {"UDS_SETBUDDYINT", 0x2},
        {"UDS_ALIGNRIGHT", 0x4},
        {"UDS_ALIGNLEFT", 0x8},
        {"UDS_AUTOBUDDY", 0x10},
        {"UDS_ARROWKEYS", 0x20},
        {"UDS_HORZ", 0x40},
        {"UDS_NOTHOUSANDS", 0x80},
        {"UDS_HOTTRACK", 0x100},
        {"PBS_SMOOTH", 0x1},
        {"PBS_VERTICAL", 0x4},
        {"DTS_SHORTDATEFORMAT", 0x0},
        {"DTS_UPDOWN", 0x1},
        {"DTS_SHOWNONE", 0x2},
        {"DTS_LONGDATEFORMAT", 0x4},
        {"DTS_TIMEFORMAT", 0x9},
        {"DTS_APPCANPARSE", 0x10},
        {"DTS_RIGHTALIGN", 0x20},
        {"TCS_TABS", 0x0},
        {"TCS_BUTTONS", 0x100},
        {"TCS_MULTILINE", 0x200},
        {"TCS_FIXEDWIDTH", 0x400},
        {"TCS_FOCUSNEVER", 0x8000},
        {"TCS_BOTTOM", 0x2},
        {"TCS_HOTTRACK", 0x40},
        {"TBS_AUTOTICKS", 0x1},
        {"TBS_VERT", 0x2},
        {"TBS_HORZ", 0x0},
        {"TBS_BOTH", 0x8},
        {"TBS_NOTICKS", 0x10},
        {"SBS_HORZ", 0x0},
        {"SBS_VERT", 0x1},
        {"ID_SEPARATOR", 0},
        {"ID_FILE_NEW", 0xE100},
        {"ID_FILE_OPEN", 0xE101},
        {"ID_FILE_CLOSE", 0xE102},
        {"ID_FILE_SAVE", 0xE103},
        {"ID_FILE_SAVE_AS", 0xE104},
        {"ID_FILE_PAGE_SETUP", 0xE105},
        {"ID_FILE_PRINT_SETUP", 0xE106},
        {"ID_FILE_PRINT", 0xE107},
        {"ID_FILE_PRINT_DIRECT", 0xE108},
        {"ID_FILE_PRINT_PREVIEW", 0xE109},
        {"ID_FILE_SEND_MAIL", 0xE10C},
        {"ID_EDIT_CLEAR", 0xE120},
        {"ID_EDIT_COPY", 0xE122},
        {"ID_EDIT_CUT", 0xE123},
        {"ID_EDIT_PASTE", 0xE125},
        {"ID_EDIT_SELECT_ALL", 0xE12A},
        {"ID_EDIT_UNDO", 0xE12B},
        {"ID_NEXT_PANE", 0xE150},
        {"ID_PREV_PANE", 0xE151},
        {"ID_APP_ABOUT", 0xE140},
        {"ID_APP_EXIT", 0xE141},
        {"ID_HELP_INDEX", 0xE142},
        {"ID_HELP_FINDER", 0xE143},
        {"ID_HELP_USING", 0xE144},
        {"ID_CONTEXT_HELP", 0xE145},
        {"ID_HELP", 0xE146},
        {"ID_DEFAULT_HELP", 0xE147},
        {"ID_VIEW_TOOLBAR", 0xE800},
        {"ID_VIEW_STATUS_BAR", 0xE801},
        {"ID_VIEW_REBAR", 0xE804},
        {"ID_INDICATOR_EXT", 0xE700},
        {"ID_INDICATOR_CAPS", 0xE701},
        {"ID_INDICATOR_NUM", 0xE702},
        {"ID_INDICATOR_SCRL", 0xE703},
        {"AFX_IDW_TOOLBAR", 0xE800},
        {"AFX_IDW_STATUS_BAR", 0xE801},
        {"AFX_IDW_REBAR", 0xE804},
        {"AFX_IDW_DIALOGBAR", 0xE805},
        {"AFX_IDW_PANE_FIRST", 0xE900},
        {"AFX_IDS_IDLEMESSAGE", 0xE001},
        {"IDOK", 1},
        {"IDCANCEL", 2},
        {"IDABORT", 3},
        {"IDRETRY", 4},
        {"IDIGNORE", 5},
        {"IDYES", 6},
        {"IDNO", 7},
        {"IDC_STATIC", -1},
        {"IDHELP", 9},
        {"VK_BACK", 0x08},
        {"VK_TAB", 0x09},
        {"VK_RETURN", 0x0D},
        {"VK_ESCAPE", 0x1B},
        {"VK_SPACE", 0x20},
        {"VK_PRIOR", 0x21},
        {"VK_NEXT", 0x22},
        {"VK_END", 0x23},
        {"VK_HOME", 0x24},
        {"VK_LEFT", 0x25},
        {"VK_UP", 0x26},
        {"VK_RIGHT", 0x27},
        {"VK_DOWN", 0x28},
        {"VK_INSERT", 0x2D},
        {"VK_DELETE", 0x2E},
        {"VK_F1", 0x70},
        {"VK_F2", 0x71},
        {"VK_F3", 0x72},
        {"VK_F4", 0x73},
        {"VK_F5", 0x74},
        {"VK_F6", 0x75},
        {"VK_F7", 0x76},
        {"VK_F8", 0x77},
        {"VK_F9", 0x78},
        {"VK_F10", 0x79},
        {"VK_F11", 0x7A},
        {"VK_F12", 0x7B},
    };
    return symbols;
}

// Window classes a CONTROL statement may name, case-insensitively.
ControlKind classKind(const CString& windowClass, DWORD style, bool& known)
{
    // The style matters for buttons and statics alone, because Windows packs several kinds of
    // control into those two classes. The caller must therefore have read the style before it asks
    // for the kind.
    CString c = windowClass;
    c.MakeLower();
    known = true;
    if (c == "button")
    {
        // The low four bits hold the button's type as a number, not as separate flags, so they are
        // compared as a whole. BS_AUTOCHECKBOX with WS_TABSTOP is 0x10003, which leaves 3 and
        // gives a check box. Owner-drawn buttons (0xB) fall to the default and count as push
        // buttons.
        switch (style & 0xF)
        {
        case 0x2:
        case 0x3:
        case 0x5:
        case 0x6:
            return ControlKind::CheckBox;
        case 0x4:
        case 0x9:
            return ControlKind::RadioButton;
        case 0x7:
            return ControlKind::Frame;
        case 0x1:
        default:
            return ControlKind::PushButton;
        }
    }
    if (c == "static")
    {
        // Statics keep their type in the low five bits, and higher bits are modifiers. SS_ICON
        // with SS_CENTERIMAGE is 0x203, which leaves 3 and gives a picture.
        DWORD t = style & 0x1F;
        if (t == 0x3 || t == 0xE)
            return ControlKind::Picture;
        // Filled rectangles, plain frames and etched lines all become frames; types such as
        // SS_SIMPLE (0xB) or SS_OWNERDRAW (0xD) remain ordinary statics.
        if ((t >= 0x4 && t <= 0x9) || t == 0x10 || t == 0x11 || t == 0x12)
            return ControlKind::Frame;
        return ControlKind::Static;
    }
    if (c == "edit" || c == "richedit" || c == "richedit20a" || c == "richedit20w")
        return ControlKind::Edit;
    if (c == "combobox" || c == "comboboxex32")
        return ControlKind::ComboBox;
    if (c == "listbox")
        return ControlKind::ListBox;
    if (c == "syslistview32")
        return ControlKind::ListView;
    if (c == "msctls_updown32")
        return ControlKind::SpinButton;
    if (c == "msctls_progress32")
        return ControlKind::Progress;
    if (c == "sysdatetimepick32")
        return ControlKind::DateTime;
    if (c == "systabcontrol32")
        return ControlKind::Tab;
    if (c == "msctls_trackbar32")
        return ControlKind::Slider;
    if (c == "scrollbar")
        return ControlKind::ScrollBar;
    // Windows of the program's own that a dialog hosts; they are created as panels and
    // subclassed by their classes.
    if (c == "kvcustom" || c == "sysmonthcal32" || c == "systreeview32" || c == "sysipaddress32" ||
        c == "mfcgridctrl" || c == "kvgrid")
        return ControlKind::Custom;
    // Custom is returned here as well, so the caller has to test known to tell a hosted window
    // from a class name that is not in the list.
    known = false;
    return ControlKind::Custom;
}

enum class Tok
{
    End,
    Ident,
    Number,
    String,
    Punct,
};

// A default token has the kind End, so "nothing left" needs no separate flag. Line and file travel
// with each token because tokens of included files end up in the same list as those of the script.
struct Token
{
    Tok kind = Tok::End;
    std::string text;
    long long number = 0;
    int line = 0;
    std::string file;
};

// The exception that carries a parse error out of any depth of the recursion. It is caught in two
// places: ParseResourceScript, which reports it, and Parser::define, which swallows it.
struct Failure
{
    ParseError error;
};

// Splits one text into tokens and keeps count of the lines. Before each token the caller should
// ask directive() first, since next() would hand out a '#' as plain punctuation.
class Lexer
{
  public:
    Lexer(const std::string& text, std::string file) : m_text(text), m_file(std::move(file)) {}

    // Lines starting with '#' are handed out whole.
    bool directive(std::string& out, int& line)
    {
        // Skipping blanks and comments first puts m_pos on the next real character, which is also
        // where next() would start; when no directive is found, nothing else has been consumed.
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == '#' && atLineStart())
        {
            line = m_line;
            size_t end = m_text.find('\n', m_pos);
            if (end == std::string::npos)
                end = m_text.size();
            out = m_text.substr(m_pos + 1, end - m_pos - 1);
            // Drops the carriage return of Windows line ends and a closing backslash, so "#define
            // A 5" followed by \r yields "define A 5". The line after a backslash is not joined to
            // this one.
            while (!out.empty() && (out.back() == '\r' || out.back() == '\\'))
                out.pop_back();
            // The position stays on the newline itself, so that skipSpace still counts it;
            // stepping over it here would make later line numbers too small.
            m_pos = end;
            return true;
        }
        return false;
    }

    Token next()
    {
        skipSpace();
        Token t;
        t.line = m_line;
        t.file = m_file;
        // At the end of the text the token goes out with its default kind End, but already with
        // line and file. Further calls return the same again.
        if (m_pos >= m_text.size())
            return t;
        char c = m_text[m_pos];
        if (c == '"')
        {
            t.kind = Tok::String;
            ++m_pos;
            while (m_pos < m_text.size())
            {
                char ch = m_text[m_pos++];
                if (ch == '"')
                {
                    // A doubled quote inside a string stands for one quote, as resource scripts
                    // write it: """a""" in the script is the text "a" with its quotes. A single
                    // quote ends the string.
                    if (m_pos < m_text.size() && m_text[m_pos] == '"')
                    {
                        t.text += '"';
                        ++m_pos;
                        continue;
                    }
                    return t;
                }
                if (ch == '\\' && m_pos < m_text.size())
                {
                    char e = m_text[m_pos++];
                    switch (e)
                    {
                    case 'n':
                        t.text += '\n';
                        break;
                    case 't':
                        t.text += '\t';
                        break;
                    case 'r':
                        t.text += '\r';
                        break;
                    // Any other escaped character stands for itself, so a path in a script has to
                    // double its backslashes to keep them.
                    default:
                        t.text += e;
                    }
                    continue;
                }
                // A string may not run over the end of its line. The error names the line where
                // the string began, which is where the missing quote is to be looked for.
                if (ch == '\n')
                    fail(t.line, "unterminated string");
                t.text += ch;
            }
            fail(t.line, "unterminated string");
        }
        if (std::isdigit((unsigned char)c))
        {
            t.kind = Tok::Number;
            size_t start = m_pos;
            // Letters are taken along with the digits so that 0x1F and 10L arrive in one piece;
            // what does not form a number is rejected below.
            while (m_pos < m_text.size() && std::isalnum((unsigned char)m_text[m_pos]))
                ++m_pos;
            t.text = m_text.substr(start, m_pos - start);
            std::string digits = t.text;
            // Removes the suffixes L and U, which strtoll would stop at. Neither letter is a
            // hexadecimal digit, so 0x10L becomes 0x10 without losing anything.
            while (!digits.empty() && (digits.back() == 'L' || digits.back() == 'l' || digits.back() == 'U' ||
                                       digits.back() == 'u'))
                digits.pop_back();
            char* endp = nullptr;
            // Base 0 lets the prefix decide: 0x10 is 16, 010 is octal and gives 8, and 10 is ten.
            // A rest that strtoll did not read, as in 12ab, is an error.
            t.number = std::strtoll(digits.c_str(), &endp, 0);
            if (!endp || *endp)
                fail(t.line, "bad number \"" + t.text + "\"");
            return t;
        }
        if (std::isalpha((unsigned char)c) || c == '_')
        {
            t.kind = Tok::Ident;
            size_t start = m_pos;
            while (m_pos < m_text.size() &&
                   (std::isalnum((unsigned char)m_text[m_pos]) || m_text[m_pos] == '_'))
                ++m_pos;
            t.text = m_text.substr(start, m_pos - start);
            return t;
        }
        // Everything else is a token of a single character, so operators of two characters arrive
        // as two tokens. The check of which characters make sense is left to the parser.
        t.kind = Tok::Punct;
        t.text = std::string(1, c);
        ++m_pos;
        return t;
    }

    [[noreturn]] void fail(int line, const std::string& message) const
    {
        throw Failure{ParseError{m_file, line, message}};
    }
    const std::string& file() const { return m_file; }

  private:
    // Looks backwards over blanks only, so an indented directive counts, while a '#' after other
    // text on the line does not.
    bool atLineStart() const
    {
        size_t p = m_pos;
        while (p > 0 && (m_text[p - 1] == ' ' || m_text[p - 1] == '\t'))
            --p;
        return p == 0 || m_text[p - 1] == '\n';
    }

    void skipSpace()
    {
        while (m_pos < m_text.size())
        {
            char c = m_text[m_pos];
            if (c == '\n')
            {
                ++m_line;
                ++m_pos;
            }
            else if (std::isspace((unsigned char)c))
                ++m_pos;
            else if (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/')
            {
                while (m_pos < m_text.size() && m_text[m_pos] != '\n')
                    ++m_pos;
            }
            else if (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '*')
            {
                // Newlines inside a block comment are counted, or the lines of later errors would
                // be off. If the comment is never closed, m_pos ends up at or past the end of the
                // text, which is why the other methods compare it with < and >= instead of testing
                // for equality.
                m_pos += 2;
                while (m_pos + 1 < m_text.size() && !(m_text[m_pos] == '*' && m_text[m_pos + 1] == '/'))
                {
                    if (m_text[m_pos] == '\n')
                        ++m_line;
                    ++m_pos;
                }
                m_pos += 2;
            }
            else
                break;
        }
    }

    // A reference, not a copy: the text has to outlive the lexer and stay at its address.
    // Parser::load keeps its texts in m_texts for this reason.
    const std::string& m_text;
    std::string m_file;
    size_t m_pos = 0;
    int m_line = 1;
};

// Returns an empty string for text that is nothing but blanks, where find_first_not_of finds no
// start.
std::string trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Works in two passes: load() gathers the tokens of the script and its includes, then parse()
// reads them. Since all defines have run before the first statement is parsed, a symbol may be
// defined after the place that uses it, and of several definitions the last counts everywhere.
class Parser
{
  public:
    Parser(const IncludeReader& include, const FileChecker& files, ResourceSet& out)
        : m_include(include), m_files(files), m_out(out)
    {
    }

    // Reads a file into tokens, running its directives; included files add their own.
    void load(const std::string& text, const std::string& file, int depth = 0)
    {
        // The script itself has depth 0, so eight levels of includes are allowed and the ninth
        // fails. This also ends a file that includes itself.
        if (depth > 8)
            throw Failure{ParseError{file, 0, "includes nested too deeply"}};
        // Each text sits behind its own pointer because a nested load() appends to this vector
        // while the outer lexer still refers to its text; a reallocation then moves the pointers
        // and not the strings.
        m_texts.push_back(std::make_unique<std::string>(text));
        Lexer lex(*m_texts.back(), file);
        std::vector<bool> active; // nesting of #if blocks
        // A token counts only if every enclosing block is on. An inner #else can therefore flip
        // its own entry to true inside a block that is off without switching anything on.
        auto on = [&] { return std::all_of(active.begin(), active.end(), [](bool b) { return b; }); };
        for (;;)
        {
            std::string d;
            int line = 0;
            if (lex.directive(d, line))
            {
                d = trim(d);
                // The word also ends at an opening parenthesis, so "#if(1)" is read as "if" with
                // the rest "(1)".
                std::string word = d.substr(0, d.find_first_of(" \t("));
                // For #ifdef and #ifndef the rest is looked up both among the numeric symbols and
                // among all defined names, so a define without a value counts too. For #if just a
                // leading number is read: 0 turns the block off, another number turns it on.
                std::string rest = trim(d.substr(word.size()));
                if (word == "ifdef" || word == "ifndef")
                    active.push_back(
                        on() && ((m_out.symbols.count(rest) || m_defined.count(rest)) == (word == "ifdef")));
                else if (word == "if")
                    active.push_back(on() && std::atoll(rest.c_str()) != 0);
                else if (word == "else")
                {
                    if (active.empty())
                        lex.fail(line, "#else without #if");
                    active.back() = !active.back();
                }
                else if (word == "endif")
                {
                    // Conditionals are handled before the test of on(), even in a block that is
                    // off; otherwise the #endif of a skipped inner block would close the outer
                    // one.
                    if (active.empty())
                        lex.fail(line, "#endif without #if");
                    active.pop_back();
                }
                else if (!on())
                    continue;
                else if (word == "include")
                    includeFile(rest, lex, line, depth);
                else if (word == "define")
                    define(rest, lex, line);
                else if (word == "undef" || word == "pragma" || word == "error" || word.empty())
                    continue;
                else
                    lex.fail(line, "unknown directive #" + word);
                continue;
            }
            // Tokens in a block that is off are read as well and then dropped, so even there
            // strings must be closed and numbers well formed.
            Token t = lex.next();
            if (t.kind == Tok::End)
                break;
            if (on())
                m_tokens.push_back(t);
        }
        if (!active.empty())
            lex.fail(0, "#if without #endif");
    }

    void parse()
    {
        while (peek().kind != Tok::End)
            statement();
    }

  private:
    void includeFile(const std::string& rest, Lexer& lex, int line, int depth)
    {
        // The shortest valid form still has an opening mark and one more character. What remains
        // after the closing mark, such as a comment, is cut off by the search for it.
        if (rest.size() < 2 || (rest[0] != '"' && rest[0] != '<'))
            lex.fail(line, "bad #include");
        std::string name = rest.substr(1, rest.find_first_of("\">", 1) - 1);
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        // The Windows headers only bring the styles we know built in.
        if (lower == "afxres.h" || lower == "windows.h" || lower == "winres.h" || lower == "commctrl.h" ||
            lower == "afxres.rc" || lower.rfind("l.deu", 0) == 0 || lower.find("afxres") != std::string::npos)
            return;
        // The name is passed on as the script spells it; the lower-case copy serves just for the
        // comparison with the known headers. Without a reader, every other include is an error.
        std::optional<std::string> text = m_include ? m_include(name) : std::nullopt;
        if (!text)
            lex.fail(line, "cannot open include file \"" + name + "\"");
        // The included tokens are appended at the point of the #include, and its defines go into
        // the same symbols, so they hold for the including file as well.
        load(*text, name, depth + 1);
    }

    // Records a name for #ifdef and, where the value can be calculated, as a numeric symbol.
    // "#define IDC_A (IDC_BASE + 2)" with IDC_BASE at 1000 stores 1002, provided that IDC_BASE was
    // defined earlier.
    void define(const std::string& rest, Lexer& lex, int line)
    {
        size_t sp = rest.find_first_of(" \t");
        std::string name = rest.substr(0, sp);
        std::string value = sp == std::string::npos ? "" : trim(rest.substr(sp));
        // The name is noted before the value is looked at, so that a define without a usable
        // number is still seen by #ifdef.
        m_defined.insert(name);
        if (value.empty() || name.find('(') != std::string::npos)
            return;
        // Values are numbers or sums of known symbols; others (strings, macros) are ignored.
        Lexer vl(value, lex.file());
        std::vector<Token> saved;
        // The expression methods read from m_tokens at m_pos, so the value's tokens take the place
        // of the script's for a moment. Both are put back below on every path, also after a
        // Failure; otherwise the tokens gathered so far would be lost.
        saved.swap(m_tokens);
        size_t savedPos = m_pos;
        m_pos = 0;
        try
        {
            for (Token t = vl.next(); t.kind != Tok::End; t = vl.next())
            {
                t.line = line;
                m_tokens.push_back(t);
            }
            if (!m_tokens.empty() && m_tokens[0].kind != Tok::String)
            {
                long long v = 0;
                // The value is stored only when the expression used up all tokens; "5 6" defines
                // no number. A value like 0x80000000 turns negative as an int, but its 32 bits are
                // unchanged when a style is cast to DWORD later.
                if (tryExpr(v) && m_pos == m_tokens.size())
                    m_out.symbols[name.c_str()] = int(v);
            }
        }
        catch (const Failure&)
        {
        }
        m_tokens.swap(saved);
        m_pos = savedPos;
    }

    // Can be called at any position: past the last token it returns an End token, so callers need
    // no check of the range.
    const Token& peek(size_t ahead = 0) const
    {
        static const Token end;
        return m_pos + ahead < m_tokens.size() ? m_tokens[m_pos + ahead]
                                               : (m_tokens.empty() ? end : endAfter());
    }
    // Gives the End token the place of the last real token, so that an error such as a missing END
    // names a file and line near the gap. The object is shared between calls, which is why take()
    // hands out a copy.
    const Token& endAfter() const
    {
        static Token end;
        end.line = m_tokens.back().line;
        end.file = m_tokens.back().file;
        return end;
    }
    Token take()
    {
        // At the end the position stays where it is, so taking again returns End again. Loops that
        // take tokens must therefore test for End or fail on it, or they would not stop.
        Token t = peek();
        if (m_pos < m_tokens.size())
            ++m_pos;
        return t;
    }
    [[noreturn]] void fail(const Token& at, const std::string& message) const
    {
        throw Failure{ParseError{at.file, at.line, message}};
    }
    bool isWord(const Token& t, const char* w) const
    {
        // Only identifiers can be keywords; the quoted text "BEGIN" is never mistaken for the
        // start of a block. Case does not matter.
        if (t.kind != Tok::Ident)
            return false;
        return strcasecmp(t.text.c_str(), w) == 0;
    }
    bool isPunct(const Token& t, char c) const { return t.kind == Tok::Punct && t.text[0] == c; }
    // For places where the comma is optional, such as between the id and the text in a string
    // table; expectComma is for those where it is required.
    void comma()
    {
        if (isPunct(peek(), ','))
            take();
    }
    void expectComma()
    {
        if (!isPunct(peek(), ','))
            fail(peek(), "expected \",\" before \"" + peek().text + "\"");
        take();
    }
    bool begin()
    {
        // Scripts may write braces in place of BEGIN and END, and the two forms are treated alike.
        // The token is consumed only when it matches, so begin() and end() can serve as loop
        // conditions.
        if (isWord(peek(), "BEGIN") || isPunct(peek(), '{'))
        {
            take();
            return true;
        }
        return false;
    }
    bool end()
    {
        if (isWord(peek(), "END") || isPunct(peek(), '}'))
        {
            take();
            return true;
        }
        return false;
    }
    void expectBegin()
    {
        if (!begin())
            fail(peek(), "expected BEGIN");
    }

    bool lookupSymbol(const std::string& name, long long& value) const
    {
        // The script's own definitions come first and so override a built-in name of the same
        // spelling.
        auto own = m_out.symbols.find(name.c_str());
        if (own != m_out.symbols.end())
        {
            value = own->second;
            return true;
        }
        auto b = builtinSymbols().find(name);
        if (b != builtinSymbols().end())
        {
            value = b->second;
            return true;
        }
        return false;
    }

    // Reads one operand. It returns false, with nothing consumed, if the next token cannot start a
    // value, which leaves the message to the caller; once an operator or parenthesis has been
    // taken, a missing value is an error here.
    bool tryTerm(long long& v)
    {
        const Token& t = peek();
        if (t.kind == Tok::Number)
        {
            v = take().number;
            return true;
        }
        if (isWord(t, "NOT"))
        {
            take();
            long long inner = 0;
            if (!tryTerm(inner))
                fail(peek(), "expected a value after NOT");
            // NOT adds nothing to the sum. It collects the bits in m_notMask, and style() removes
            // them at the end, because they may come from the default style that the expression
            // itself does not know.
            m_notMask |= inner;
            v = 0;
            return true;
        }
        if (t.kind == Tok::Ident)
        {
            if (!lookupSymbol(t.text, v))
                fail(t, "unknown identifier \"" + t.text + "\"");
            take();
            return true;
        }
        if (isPunct(t, '-'))
        {
            take();
            if (!tryTerm(v))
                fail(peek(), "expected a value after \"-\"");
            v = -v;
            return true;
        }
        if (isPunct(t, '~'))
        {
            take();
            if (!tryTerm(v))
                fail(peek(), "expected a value after \"~\"");
            v = ~v;
            return true;
        }
        if (isPunct(t, '('))
        {
            take();
            if (!tryExpr(v))
                fail(peek(), "expected a value");
            if (!isPunct(peek(), ')'))
                fail(peek(), "expected \")\"");
            take();
            return true;
        }
        return false;
    }

    // All three operators have the same rank and are worked off from left to right, unlike in C: 1
    // | 1 + 1 is (1 | 1) + 1 and gives 2. Parentheses change the order, through tryTerm.
    bool tryExpr(long long& v)
    {
        if (!tryTerm(v))
            return false;
        while (isPunct(peek(), '|') || isPunct(peek(), '+') || isPunct(peek(), '-'))
        {
            char op = take().text[0];
            long long r = 0;
            if (!tryTerm(r))
                fail(peek(), "expected a value");
            v = op == '|' ? (v | r) : op == '+' ? v + r : v - r;
        }
        return true;
    }

    long long expr()
    {
        long long v = 0;
        if (!tryExpr(v))
            fail(peek(), "expected a number or identifier, found \"" + peek().text + "\"");
        return v;
    }

    // A style expression; NOT clears bits from the control's default style.
    DWORD style(DWORD defaults)
    {
        m_notMask = 0;
        long long v = expr();
        // The bits of NOT are cleared last, so its position in the expression does not matter. An
        // edit field starts with 0x50810000; "ES_AUTOHSCROLL | NOT WS_BORDER" makes that
        // 0x50810080 and then 0x50010080.
        DWORD result = (defaults | DWORD(v)) & ~DWORD(m_notMask);
        m_notMask = 0;
        return result;
    }

    // Resource names: a known symbol gives its id, an unknown word is a name.
    bool resourceName(int& id, CString& name)
    {
        // Sets either id or name and leaves the other as it was, so callers start with 0 and an
        // empty name and can tell the cases apart by name.IsEmpty(). It returns false, without
        // taking a token, if neither fits.
        const Token& t = peek();
        if (t.kind == Tok::Number)
        {
            id = int(take().number);
            return true;
        }
        if (t.kind == Tok::Ident)
        {
            long long v = 0;
            if (lookupSymbol(t.text, v))
                id = int(v);
            else
                name = t.text.c_str();
            take();
            return true;
        }
        if (t.kind == Tok::String)
        {
            name = take().text.c_str();
            return true;
        }
        return false;
    }

    void skipBlock()
    {
        // Skips everything up to and including the matching END.
        while (!begin())
        {
            if (peek().kind == Tok::End)
                fail(peek(), "expected BEGIN");
            take();
        }
        // Counts nested blocks so that the END of an inner one does not finish the skipping too
        // early.
        int depth = 1;
        while (depth > 0)
        {
            if (peek().kind == Tok::End)
                fail(peek(), "missing END");
            if (begin())
                ++depth;
            else if (end())
                --depth;
            else
                take();
        }
    }

    void skipLine(int line)
    {
        // The line number alone is not enough, since the next token may come from another file and
        // have the same number. The file is compared with that of the token before m_pos, so the
        // caller must have taken at least one.
        while (peek().kind != Tok::End && peek().line == line && peek().file == m_tokens[m_pos - 1].file)
            take();
    }

    void statement()
    {
        // STRINGTABLE and LANGUAGE stand without a name in front and have to be tested first;
        // otherwise they would be read as the name of a resource.
        Token first = peek();
        if (isWord(first, "STRINGTABLE"))
        {
            take();
            stringTable();
            return;
        }
        if (isWord(first, "LANGUAGE"))
        {
            take();
            skipLine(first.line);
            return;
        }
        int id = 0;
        CString name;
        if (!resourceName(id, name))
            fail(first, "unexpected \"" + first.text + "\"");
        Token type = take();
        if (type.kind == Tok::End)
            fail(type, "resource type missing after \"" + first.text + "\"");
        std::string kind = type.text;
        // The upper-case form is used for the comparison and also becomes the first part of the
        // key in namedFiles, so "png" and "PNG" lead to the same entry.
        std::transform(kind.begin(), kind.end(), kind.begin(), ::toupper);
        if (kind == "DIALOG" || kind == "DIALOGEX")
            dialog(id, name, first);
        else if (kind == "MENU")
            menu(id);
        else if (kind == "ACCELERATORS")
            accelerators(id);
        else if (kind == "TOOLBAR")
            toolbar(id);
        else if (kind == "ICON" || kind == "BITMAP" || kind == "CURSOR" || type.kind == Tok::String ||
                 kind == "PNG" || kind == "JPG" || kind == "JPEG" || kind == "GIF" || kind == "PICTURE" ||
                 kind == "HTML" || kind == "RCDATA")
            fileResource(kind, id, name, type);
        else if (kind == "VERSIONINFO" || kind == "TEXTINCLUDE" || kind == "DLGINIT" ||
                 kind == "DESIGNINFO" || kind == "AFX_DIALOG_LAYOUT")
            skipBlock();
        else
            fail(type, "unknown resource type \"" + type.text + "\"");
    }

    void fileResource(const std::string& kind, int id, const CString& name, const Token& at)
    {
        while (isWord(peek(), "DISCARDABLE") || isWord(peek(), "MOVEABLE") || isWord(peek(), "PURE") ||
               isWord(peek(), "PRELOAD") || isWord(peek(), "LOADONCALL"))
            take();
        // The file name has to be a string; content written inline in a BEGIN block is not
        // accepted for these types.
        Token file = take();
        if (file.kind != Tok::String)
            fail(file, "expected a file name");
        std::string path = NormalizeResourcePath(file.text);
        // The check is optional: with an empty checker the path is stored unseen, which is what
        // Resources() relies on.
        if (m_files && !m_files(path))
            fail(file, "resource file \"" + file.text + "\" not found");
        // Named resources of every type, and numbered ones other than icons and bitmaps, share one
        // map. The type is part of the key so that they do not collide: a PNG with the id 130 is
        // stored under "PNG/130".
        if (!name.IsEmpty())
            m_out.namedFiles[CString(kind + "/" + std::string(name.str()))] = path.c_str();
        else if (kind == "ICON")
            m_out.icons[id] = path.c_str();
        else if (kind == "BITMAP")
            m_out.bitmaps[id] = path.c_str();
        else
            m_out.namedFiles[CString(kind + "/" + std::to_string(id))] = path.c_str();
        (void)at;
    }

    void stringTable()
    {
        while (!begin())
        {
            if (peek().kind == Tok::End)
                fail(peek(), "expected BEGIN");
            take(); // DISCARDABLE and friends
        }
        while (!end())
        {
            if (peek().kind == Tok::End)
                fail(peek(), "missing END of STRINGTABLE");
            int id = int(expr());
            comma();
            Token text = take();
            if (text.kind != Tok::String)
                fail(text, "expected a string");
            // An id that occurs twice in the same script keeps the later text.
            m_out.strings[id] = text.text.c_str();
        }
    }

    void dialog(int id, const CString& name, const Token& at)
    {
        DialogTemplate d;
        d.id = id;
        d.name = name;
        d.file = at.file.c_str();
        d.line = at.line;
        while (isWord(peek(), "DISCARDABLE") || isWord(peek(), "MOVEABLE") || isWord(peek(), "PURE"))
            take();
        d.x = int(expr());
        expectComma();
        d.y = int(expr());
        expectComma();
        d.cx = int(expr());
        expectComma();
        d.cy = int(expr());
        // DIALOGEX may give a help id as a fifth number. It is read to get past it and is not
        // stored.
        if (isPunct(peek(), ','))
        {
            take();
            expr(); // help id
        }
        // Holds only until a STYLE line appears. That one is evaluated with 0 as its base and so
        // replaces this value completely instead of adding to it.
        d.style = WS_POPUP_DEFAULT;
        // The header lines may come in any order and may repeat, the last one counting. The first
        // word that is none of them ends the loop and has to be BEGIN.
        for (;;)
        {
            const Token& t = peek();
            if (isWord(t, "STYLE"))
            {
                take();
                d.style = style(0);
            }
            else if (isWord(t, "EXSTYLE"))
            {
                take();
                d.exStyle = style(0);
            }
            else if (isWord(t, "CAPTION"))
            {
                take();
                Token c = take();
                if (c.kind != Tok::String)
                    fail(c, "expected the caption text");
                d.caption = c.text.c_str();
            }
            else if (isWord(t, "FONT"))
            {
                take();
                d.fontSize = int(expr());
                expectComma();
                Token f = take();
                if (f.kind != Tok::String)
                    fail(f, "expected the font name");
                d.fontFace = f.text.c_str();
                if (isPunct(peek(), ','))
                {
                    take();
                    d.fontWeight = int(expr());
                    // In a font statement the weight 0 means "not specified", so it is stored as
                    // 400, the normal weight.
                    if (d.fontWeight == 0)
                        d.fontWeight = 400;
                    if (isPunct(peek(), ','))
                    {
                        take();
                        d.fontItalic = expr() != 0;
                        if (isPunct(peek(), ','))
                        {
                            take();
                            // The last field of the font statement is consumed without being kept;
                            // left in place, its token would be taken for the next header line.
                            expr();
                        }
                    }
                }
            }
            else if (isWord(t, "MENU"))
            {
                take();
                CString menuName;
                resourceName(d.menuId, menuName);
            }
            else if (isWord(t, "CLASS"))
            {
                take();
                // The second take removes the class name, whether it is a string, a word or a
                // number.
                take();
            }
            else if (isWord(t, "LANGUAGE"))
            {
                take();
                skipLine(t.line);
            }
            else
                break;
        }
        expectBegin();
        while (!end())
        {
            if (peek().kind == Tok::End)
                fail(peek(), "missing END of dialog");
            d.controls.push_back(control());
        }
        // A dialog goes into exactly one of the two maps, depending on whether its statement began
        // with a name or an id. The two FindDialogTemplate overloads mirror this.
        if (name.IsEmpty())
            m_out.dialogs[id] = std::move(d);
        else
            m_out.namedDialogs[name] = std::move(d);
    }

    static constexpr DWORD WS_POPUP_DEFAULT = 0x80000000 | 0x00C00000 | 0x00080000; // popup, caption, sysmenu
    static constexpr DWORD CHILD = 0x40000000 | 0x10000000;                         // child, visible

    // A string is returned as it is. A number or a known symbol becomes "#" with its value, so an
    // icon whose symbol is 130 gives "#130".
    CString controlText()
    {
        Token t = take();
        if (t.kind == Tok::String)
            return t.text.c_str();
        if (t.kind == Tok::Number)
            return ("#" + std::to_string(t.number)).c_str();
        if (t.kind == Tok::Ident)
        {
            long long v = 0;
            if (!lookupSymbol(t.text, v))
                fail(t, "unknown identifier \"" + t.text + "\"");
            return ("#" + std::to_string(v)).c_str();
        }
        fail(t, "expected the control text");
    }

    void rect(ControlTemplate& c)
    {
        c.x = int(expr());
        expectComma();
        c.y = int(expr());
        expectComma();
        c.cx = int(expr());
        expectComma();
        c.cy = int(expr());
    }

    // Reads the optional end of a control statement. The extended style can follow only after a
    // style, so a control with neither keeps its defaults unchanged.
    void tail(ControlTemplate& c, DWORD defaults)
    {
        c.style = defaults;
        if (isPunct(peek(), ','))
        {
            take();
            c.style = style(defaults);
            if (isPunct(peek(), ','))
            {
                take();
                c.exStyle = style(0);
            }
        }
    }

    ControlTemplate control()
    {
        Token t = take();
        ControlTemplate c;
        c.line = t.line;
        if (t.kind != Tok::Ident)
            fail(t, "expected a control statement, found \"" + t.text + "\"");
        std::string kw = t.text;
        std::transform(kw.begin(), kw.end(), kw.begin(), ::toupper);
        struct TextStatement
        {
            const char* word;
            ControlKind kind;
            DWORD defaults;
        };
        // The defaults are what the statement stands for before its own style is added: 0x20000 is
        // WS_GROUP, 0x10000 is WS_TABSTOP, and the lowest bits hold the type that classKind reads
        // from a CONTROL statement. Both ways of writing a control thus end with comparable
        // styles.
        static const TextStatement textStatements[] = {
            {"LTEXT", ControlKind::Static, CHILD | 0x20000},
            {"RTEXT", ControlKind::Static, CHILD | 0x20000 | 0x2},
            {"CTEXT", ControlKind::Static, CHILD | 0x20000 | 0x1},
            {"PUSHBUTTON", ControlKind::PushButton, CHILD | 0x10000},
            {"DEFPUSHBUTTON", ControlKind::PushButton, CHILD | 0x10000 | 0x1},
            {"CHECKBOX", ControlKind::CheckBox, CHILD | 0x10000 | 0x2},
            {"AUTOCHECKBOX", ControlKind::CheckBox, CHILD | 0x10000 | 0x3},
            {"STATE3", ControlKind::CheckBox, CHILD | 0x10000 | 0x5},
            {"AUTO3STATE", ControlKind::CheckBox, CHILD | 0x10000 | 0x6},
            {"RADIOBUTTON", ControlKind::RadioButton, CHILD | 0x4},
            {"AUTORADIOBUTTON", ControlKind::RadioButton, CHILD | 0x9},
            {"GROUPBOX", ControlKind::Frame, CHILD | 0x7},
        };
        struct PlainStatement
        {
            const char* word;
            ControlKind kind;
            DWORD defaults;
        };
        // These statements have no text and begin with the id at once, which is why they need a
        // loop of their own. 0x00800000 is the border, which a script can take away with NOT
        // WS_BORDER.
        static const PlainStatement plainStatements[] = {
            {"EDITTEXT", ControlKind::Edit, CHILD | 0x10000 | 0x00800000},
            {"COMBOBOX", ControlKind::ComboBox, CHILD | 0x10000},
            {"LISTBOX", ControlKind::ListBox, CHILD | 0x10000 | 0x00800000 | 0x1},
            {"SCROLLBAR", ControlKind::ScrollBar, CHILD},
        };
        for (const auto& s : textStatements)
            if (kw == s.word)
            {
                c.kind = s.kind;
                c.text = controlText();
                expectComma();
                c.id = int(expr());
                expectComma();
                rect(c);
                tail(c, s.defaults);
                // A PUSHBUTTON that names BS_DEFPUSHBUTTON in its style also counts. The kind must
                // be tested too, because the same low bit means "centered" for a CTEXT.
                c.defaultButton =
                    kw == "DEFPUSHBUTTON" || (c.kind == ControlKind::PushButton && (c.style & 0xF) == 1);
                return c;
            }
        for (const auto& s : plainStatements)
            if (kw == s.word)
            {
                c.kind = s.kind;
                c.id = int(expr());
                expectComma();
                rect(c);
                tail(c, s.defaults);
                return c;
            }
        if (kw == "ICON")
        {
            c.kind = ControlKind::Picture;
            c.text = controlText();
            expectComma();
            c.id = int(expr());
            expectComma();
            c.x = int(expr());
            expectComma();
            c.y = int(expr());
            // ICON may leave out its size. Width and height then keep the template's initial
            // values, and the style is the default with SS_ICON (0x3), since tail() is not
            // reached.
            if (isPunct(peek(), ','))
            {
                take();
                c.cx = int(expr());
                expectComma();
                c.cy = int(expr());
                tail(c, CHILD | 0x3);
            }
            else
                c.style = CHILD | 0x3;
            return c;
        }
        if (kw == "CONTROL")
        {
            c.text = controlText();
            expectComma();
            c.id = int(expr());
            expectComma();
            Token cls = take();
            if (cls.kind != Tok::String && cls.kind != Tok::Ident)
                fail(cls, "expected the window class");
            c.windowClass = cls.text.c_str();
            expectComma();
            // Here the style is required and stands before the rectangle, unlike in the short
            // statements. Its base is merely child and visible, so a tab stop has to be written
            // out by the script.
            c.style = style(CHILD);
            expectComma();
            rect(c);
            if (isPunct(peek(), ','))
            {
                take();
                c.exStyle = style(0);
            }
            bool known = false;
            // Has to follow the style, as that decides between a push button, check box, radio
            // button and group box for the class "Button".
            c.kind = classKind(c.windowClass, c.style, known);
            if (!known)
                fail(cls, "unknown control class \"" + cls.text + "\"");
            c.defaultButton = c.kind == ControlKind::PushButton && (c.style & 0xF) == 1;
            return c;
        }
        fail(t, "unknown control \"" + t.text + "\"");
    }

    // Calls itself for each POPUP, so menus may be nested to any depth. An unexpected token,
    // including the end of the input, fails in the last branch, which keeps the loop from running
    // on.
    void menuItems(std::vector<MenuItem>& items)
    {
        expectBegin();
        while (!end())
        {
            Token t = take();
            if (isWord(t, "POPUP"))
            {
                MenuItem item;
                Token text = take();
                if (text.kind != Tok::String)
                    fail(text, "expected the popup text");
                item.text = text.text.c_str();
                item.isPopup = true;
                // The options stand between the text and the block, so they must be read before
                // the recursion expects its BEGIN.
                menuOptions(item);
                menuItems(item.popup);
                items.push_back(std::move(item));
            }
            else if (isWord(t, "MENUITEM"))
            {
                MenuItem item;
                if (isWord(peek(), "SEPARATOR"))
                {
                    take();
                    item.separator = true;
                }
                else
                {
                    Token text = take();
                    if (text.kind != Tok::String)
                        fail(text, "expected the menu text");
                    item.text = text.text.c_str();
                    expectComma();
                    item.id = int(expr());
                    menuOptions(item);
                }
                items.push_back(std::move(item));
            }
            else
                fail(t, "expected POPUP or MENUITEM, found \"" + t.text + "\"");
        }
    }

    void menuOptions(MenuItem& item)
    {
        for (;;)
        {
            // Options may be separated by commas or just by blanks. GRAYED and INACTIVE have the
            // same effect here; HELP and the break options are accepted and ignored. The first
            // other word is left for the caller.
            comma();
            const Token& t = peek();
            if (isWord(t, "GRAYED") || isWord(t, "INACTIVE"))
                item.grayed = true;
            else if (isWord(t, "CHECKED"))
                item.checked = true;
            else if (!(isWord(t, "HELP") || isWord(t, "MENUBARBREAK") || isWord(t, "MENUBREAK")))
                return;
            take();
        }
    }

    void menu(int id)
    {
        while (isWord(peek(), "DISCARDABLE") || isWord(peek(), "PRELOAD"))
            take();
        MenuTemplate m;
        m.id = id;
        menuItems(m.items);
        m_out.menus[id] = std::move(m);
    }

    void accelerators(int id)
    {
        while (isWord(peek(), "DISCARDABLE") || isWord(peek(), "PRELOAD"))
            take();
        expectBegin();
        std::vector<Accelerator> list;
        while (!end())
        {
            Accelerator a;
            Token key = peek();
            if (key.kind == Tok::String)
            {
                take();
                // A caret with a letter is the old way of writing a control key: "^c" gives the
                // key 'C' (67) with control set. A single character is kept in the case in which
                // it is written, so "c" gives 99.
                if (key.text.size() == 2 && key.text[0] == '^')
                {
                    a.key = std::toupper((unsigned char)key.text[1]);
                    a.control = true;
                }
                else if (key.text.size() == 1)
                    a.key = (unsigned char)key.text[0];
                else
                    fail(key, "bad accelerator key \"" + key.text + "\"");
            }
            else
                a.key = int(expr());
            expectComma();
            a.command = int(expr());
            // The flags may follow in any order, each after a comma. NOINVERT and ASCII are valid
            // but change nothing; other words are an error, so that a misspelt flag does not pass
            // unnoticed.
            while (isPunct(peek(), ','))
            {
                take();
                Token f = take();
                if (isWord(f, "VIRTKEY"))
                    a.virtKey = true;
                else if (isWord(f, "CONTROL"))
                    a.control = true;
                else if (isWord(f, "SHIFT"))
                    a.shift = true;
                else if (isWord(f, "ALT"))
                    a.alt = true;
                else if (!isWord(f, "NOINVERT") && !isWord(f, "ASCII"))
                    fail(f, "unknown accelerator flag \"" + f.text + "\"");
            }
            list.push_back(a);
        }
        m_out.accelerators[id] = std::move(list);
    }

    void toolbar(int id)
    {
        while (isWord(peek(), "DISCARDABLE") || isWord(peek(), "PRELOAD"))
            take();
        ToolbarTemplate tb;
        tb.id = id;
        tb.buttonWidth = int(expr());
        expectComma();
        tb.buttonHeight = int(expr());
        expectBegin();
        while (!end())
        {
            Token t = take();
            if (isWord(t, "BUTTON"))
                tb.buttons.push_back(int(expr()));
            else if (isWord(t, "SEPARATOR"))
                tb.buttons.push_back(0);
            else
                fail(t, "expected BUTTON or SEPARATOR, found \"" + t.text + "\"");
        }
        m_out.toolbars[id] = std::move(tb);
    }

    const IncludeReader& m_include;
    const FileChecker& m_files;
    ResourceSet& m_out;
    std::vector<std::unique_ptr<std::string>> m_texts;
    std::vector<Token> m_tokens;
    // All names seen in a #define, also those whose value is no number and which are therefore
    // missing from the symbols.
    std::set<std::string> m_defined;
    size_t m_pos = 0;
    long long m_notMask = 0;
};
} // namespace

std::string ParseError::text() const
{
    // The form file(line): message, for example main.rc(12): expected BEGIN.
    return file + "(" + std::to_string(line) + "): " + message;
}

bool ParseResourceScript(const std::string& text, const std::string& fileName, const IncludeReader& include,
                         const FileChecker& files, ResourceSet& out, ParseError& error)
{
    // Returns false with error filled on a fault in the script; on success error is left alone.
    // What was parsed before the fault stays in out, so after a failure the caller should not use
    // it.
    try
    {
        Parser parser(include, files, out);
        parser.load(text, fileName);
        parser.parse();
        return true;
    }
    catch (const Failure& f)
    {
        error = f.error;
        return false;
    }
}

namespace
{
std::vector<EmbeddedScript>& registered()
{
    // A static inside the function is created on the first call, so a script can be registered
    // from the initialiser of a global in another source file, whatever the order in which those
    // run.
    static std::vector<EmbeddedScript> scripts;
    return scripts;
}
std::mutex& resourceMutex()
{
    static std::mutex m;
    return m;
}
} // namespace

void RegisterResourceScript(const EmbeddedScript& script)
{
    std::lock_guard<std::mutex> lock(resourceMutex());
    // A script is known by its file name; a second registration under the same name is ignored and
    // the first one stays.
    for (const auto& s : registered())
        if (std::string(s.fileName) == script.fileName)
            return;
    registered().push_back(script);
}

const ResourceSet& Resources()
{
    static ResourceSet all;
    // The number of scripts already merged. Scripts are only ever appended, so everything from
    // this index on is new, and a call without new scripts goes straight to the return.
    static size_t parsed = 0;
    std::lock_guard<std::mutex> lock(resourceMutex());
    // Scripts of libraries loaded later register later; parse what is new.
    for (; parsed < registered().size(); ++parsed)
    {
        // The reference into the vector holds because the lock is kept during the parse; a
        // registration in between could move the elements.
        const EmbeddedScript& s = registered()[parsed];
        IncludeReader include = [&s](const std::string& name) -> std::optional<std::string> {
            // The headers form a flat list of pairs, name and then text, that ends with a null
            // pointer; hence the step of two. Names are compared without regard to case, as on
            // Windows.
            for (const char* const* h = s.headers; h && *h; h += 2)
                if (strcasecmp(h[0], name.c_str()) == 0)
                    return std::string(h[1]);
            return std::nullopt;
        };
        // Every script is parsed into a set of its own, so that its symbols do not reach the next
        // one: two scripts may give the same name different numbers, and each resolves it with its
        // own.
        ResourceSet one;
        ParseError error;
        // Picture files were checked by the build; a missing one at run time shows as an empty picture.
        if (!ParseResourceScript(s.text, s.fileName, include, nullptr, one, error))
        {
            std::fprintf(stderr, "%s\n", error.text().c_str());
            std::abort();
        }
        // merge moves over only those entries whose key is not yet there, so for an id used by two
        // scripts the one registered first wins. Entries already in the set stay at their address,
        // so pointers returned by the Find functions survive later merges.
        all.dialogs.merge(one.dialogs);
        all.namedDialogs.merge(one.namedDialogs);
        all.menus.merge(one.menus);
        all.strings.merge(one.strings);
        all.accelerators.merge(one.accelerators);
        all.toolbars.merge(one.toolbars);
        all.icons.merge(one.icons);
        all.bitmaps.merge(one.bitmaps);
        all.namedFiles.merge(one.namedFiles);
        all.symbols.merge(one.symbols);
    }
    return all;
}

// Returns null for an unknown id, as the other Find functions do. The template belongs to the
// shared set and must not be deleted by the caller.
const DialogTemplate* FindDialogTemplate(int id)
{
    const auto& d = Resources().dialogs;
    auto it = d.find(id);
    return it == d.end() ? nullptr : &it->second;
}

const DialogTemplate* FindDialogTemplate(const CString& name)
{
    const auto& d = Resources().namedDialogs;
    auto it = d.find(name);
    return it == d.end() ? nullptr : &it->second;
}

const MenuTemplate* FindMenu(int id)
{
    const auto& m = Resources().menus;
    auto it = m.find(id);
    return it == m.end() ? nullptr : &it->second;
}

const ToolbarTemplate* FindToolbar(int id)
{
    const auto& m = Resources().toolbars;
    auto it = m.find(id);
    return it == m.end() ? nullptr : &it->second;
}

const std::vector<Accelerator>* FindAccelerators(int id)
{
    const auto& m = Resources().accelerators;
    auto it = m.find(id);
    return it == m.end() ? nullptr : &it->second;
}

std::string NormalizeResourcePath(const std::string& path)
{
    std::string p = path;
    // The backslashes have to go first, because the tests below look for forward slashes:
    // ".\RES\Icon1.ico" becomes "./RES/Icon1.ico", then "RES/Icon1.ico" and at last "Icon1.ico".
    std::replace(p.begin(), p.end(), '\\', '/');
    while (p.rfind("./", 0) == 0)
        p.erase(0, 2);
    if (p.size() > 4 && strncasecmp(p.c_str(), "res/", 4) == 0)
        p.erase(0, 4);
    return p;
}

std::string ResourceFolder()
{
    // The environment variable goes before everything else and is taken without a check that the
    // folder exists. An empty value counts as not set.
    if (const char* env = std::getenv("KV_RESOURCES"); env && *env)
        return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
    {
        // Climbs from the folder of the executable and takes the nearest "resources" folder. The
        // root directory itself is not searched.
        for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
        {
            if (std::filesystem::is_directory(dir / "resources", ec))
                return (dir / "resources").string();
            // CMakeCache.txt marks the top of a build tree, and the search does not climb beyond
            // it. The test comes after the one for "resources", so such a folder inside the build
            // tree is still found.
            if (std::filesystem::exists(dir / "CMakeCache.txt", ec))
                break;
        }
    }
#ifdef KV_SOURCE_RESOURCES
    return KV_SOURCE_RESOURCES;
#else
    return "resources";
#endif
}

std::optional<std::string> FindResourceFile(const std::string& relativePath)
{
    std::string rel = NormalizeResourcePath(relativePath);
    std::string dir = ResourceFolder();
    size_t start = 0;
    // Walks the path one component at a time, since scripts often spell names in another case than
    // the disk: "Icons/Save.ICO" finds "icons/save.ico". After the last component start is set to
    // the length plus one, which ends the loop.
    while (start <= rel.size())
    {
        size_t slash = rel.find('/', start);
        std::string part = rel.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        start = slash == std::string::npos ? rel.size() + 1 : slash + 1;
        // Doubled or trailing slashes yield empty parts, which are skipped.
        if (part.empty())
            continue;
        std::string found;
        if (DIR* d = opendir(dir.c_str()))
        {
            while (dirent* e = readdir(d))
                if (strcasecmp(e->d_name, part.c_str()) == 0)
                {
                    // The name is copied as the disk spells it, because the directory entry is no
                    // longer valid after closedir.
                    found = e->d_name;
                    break;
                }
            closedir(d);
        }
        if (found.empty())
            return std::nullopt;
        dir += "/" + found;
    }
    // The result must be a regular file. This also covers an empty path, which leaves dir at the
    // resource folder itself and so gives nothing.
    struct stat st;
    if (stat(dir.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return dir;
}
} // namespace kvafx

BOOL AfxLoadString(UINT id, CString& text)
{
    const auto& strings = kvafx::Resources().strings;
    auto it = strings.find(int(id));
    if (it == strings.end())
    {
        // The text is emptied when the id is unknown, so a caller that ignores the result does not
        // go on with the old content.
        text.Empty();
        return FALSE;
    }
    text = it->second;
    return TRUE;
}

BOOL CString::LoadString(UINT id)
{
    return AfxLoadString(id, *this);
}

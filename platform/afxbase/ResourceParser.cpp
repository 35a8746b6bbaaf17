#include "platform/afxbase/Resource.h"
#include "platform/afxbase/ResourceConstants.h"
#include "platform/afxbase/ResourceLexer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <strings.h>

namespace kvafx
{
namespace
{
using namespace rc;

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
        if (depth > 8)
            throw Failure{ParseError{file, 0, "includes nested too deeply"}};
        m_texts.push_back(std::make_unique<std::string>(text));
        Lexer lex(*m_texts.back(), file);
        std::vector<bool> active; // nesting of #if blocks
        auto on = [&] { return std::all_of(active.begin(), active.end(), [](bool b) { return b; }); };
        for (;;)
        {
            std::string d;
            int line = 0;
            if (lex.directive(d, line))
            {
                d = trim(d);
                std::string word = d.substr(0, d.find_first_of(" \t("));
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
        if (rest.size() < 2 || (rest[0] != '"' && rest[0] != '<'))
            lex.fail(line, "bad #include");
        std::string name = rest.substr(1, rest.find_first_of("\">", 1) - 1);
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        // The Windows headers only bring the styles we know built in.
        if (lower == "afxres.h" || lower == "windows.h" || lower == "winres.h" || lower == "commctrl.h" ||
            lower == "afxres.rc" || lower.rfind("l.deu", 0) == 0 || lower.find("afxres") != std::string::npos)
            return;
        std::optional<std::string> text = m_include ? m_include(name) : std::nullopt;
        if (!text)
            lex.fail(line, "cannot open include file \"" + name + "\"");
        load(*text, name, depth + 1);
    }

    void define(const std::string& rest, Lexer& lex, int line)
    {
        size_t sp = rest.find_first_of(" \t");
        std::string name = rest.substr(0, sp);
        std::string value = sp == std::string::npos ? "" : trim(rest.substr(sp));
        m_defined.insert(name);
        if (value.empty() || name.find('(') != std::string::npos)
            return;
        // Values are numbers or sums of known symbols; others (strings, macros) are ignored.
        Lexer vl(value, lex.file());
        std::vector<Token> saved;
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

    const Token& peek(size_t ahead = 0) const
    {
        static const Token end;
        return m_pos + ahead < m_tokens.size() ? m_tokens[m_pos + ahead]
                                               : (m_tokens.empty() ? end : endAfter());
    }
    const Token& endAfter() const
    {
        static Token end;
        end.line = m_tokens.back().line;
        end.file = m_tokens.back().file;
        return end;
    }
    Token take()
    {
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
        if (t.kind != Tok::Ident)
            return false;
        return strcasecmp(t.text.c_str(), w) == 0;
    }
    bool isPunct(const Token& t, char c) const { return t.kind == Tok::Punct && t.text[0] == c; }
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
        DWORD result = (defaults | DWORD(v)) & ~DWORD(m_notMask);
        m_notMask = 0;
        return result;
    }

    // Resource names: a known symbol gives its id, an unknown word is a name.
    bool resourceName(int& id, CString& name)
    {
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
        while (peek().kind != Tok::End && peek().line == line && peek().file == m_tokens[m_pos - 1].file)
            take();
    }

    void statement()
    {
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
        Token file = take();
        if (file.kind != Tok::String)
            fail(file, "expected a file name");
        std::string path = NormalizeResourcePath(file.text);
        if (m_files && !m_files(path))
            fail(file, "resource file \"" + file.text + "\" not found");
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
        if (isPunct(peek(), ','))
        {
            take();
            expr(); // help id
        }
        d.style = WS_POPUP_DEFAULT;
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
                    if (d.fontWeight == 0)
                        d.fontWeight = 400;
                    if (isPunct(peek(), ','))
                    {
                        take();
                        d.fontItalic = expr() != 0;
                        if (isPunct(peek(), ','))
                        {
                            take();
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
        if (name.IsEmpty())
            m_out.dialogs[id] = std::move(d);
        else
            m_out.namedDialogs[name] = std::move(d);
    }

    static constexpr DWORD WS_POPUP_DEFAULT = 0x80000000 | 0x00C00000 | 0x00080000; // popup, caption, sysmenu
    static constexpr DWORD CHILD = 0x40000000 | 0x10000000;                         // child, visible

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
            c.style = style(CHILD);
            expectComma();
            rect(c);
            if (isPunct(peek(), ','))
            {
                take();
                c.exStyle = style(0);
            }
            bool known = false;
            c.kind = classKind(c.windowClass, c.style, known);
            if (!known)
                fail(cls, "unknown control class \"" + cls.text + "\"");
            c.defaultButton = c.kind == ControlKind::PushButton && (c.style & 0xF) == 1;
            return c;
        }
        fail(t, "unknown control \"" + t.text + "\"");
    }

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
    std::set<std::string> m_defined;
    size_t m_pos = 0;
    long long m_notMask = 0;
};
} // namespace

std::string ParseError::text() const
{
    return file + "(" + std::to_string(line) + "): " + message;
}

bool ParseResourceScript(const std::string& text, const std::string& fileName, const IncludeReader& include,
                         const FileChecker& files, ResourceSet& out, ParseError& error)
{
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
} // namespace kvafx

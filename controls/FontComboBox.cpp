/*
 * Lists the installed font families in a combo box and draws each with a type symbol and, if
 * wanted, in its own face. A FontListWindow, made by Create or put in place of a dialog's combo
 * box, holds the items and a parallel vector of Entry records; addEntry and clearEntries keep the
 * two in step. Create posts the fill message and UpdateFonts sends it; OnFillList then empties the
 * list, asks fontconfig for the families and adds those that Accepts lets through. For painting,
 * the window packs an owner-draw record and hands it to the control's DrawItem.
 */
#include "controls/FontComboBox.h"
#include "controls/resource.h"
#include "platform/afx/Toolkit.h"

#include <fontconfig/fontconfig.h>
#include <wx/dc.h>
#include <wx/odcombo.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace
{
// The list's window: the toolkit's own combo box cannot draw its entries in their faces.
class FontListWindow : public wxOwnerDrawnComboBox
{
  public:
    // Sorting is kept as a flag and not passed to the base class, so addEntry chooses the position
    // and can put the record at the same index.
    FontListWindow(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, bool sorted)
        : wxOwnerDrawnComboBox(parent, id, wxEmptyString, pos, size, 0, nullptr, wxCB_READONLY),
          m_sorted(sorted)
    {
    }
    // The window can go before its control object (DestroyWindow), so it frees the entries.
    ~FontListWindow() override
    {
        // Records already freed by clearEntries are no longer in the vector, so none is deleted
        // twice.
        for (CFontComboBox::Entry* e : entries)
            delete e;
    }
    bool sorted() const { return m_sorted; }
    std::vector<CFontComboBox::Entry*> entries; // parallel to the items, owned by the control

  protected:
    void OnDrawItem(wxDC& wxdc, const wxRect& rect, int item, int flags) const override
    {
        // The control is looked up at each drawing; once it has let go of the window, nothing is
        // drawn.
        auto* owner = dynamic_cast<CFontComboBox*>(CWnd::FromWxAttached(const_cast<FontListWindow*>(this)));
        if (!owner)
            return;
        CDC dc(&wxdc);
        DRAWITEMSTRUCT d;
        d.CtlType = ODT_COMBOBOX;
        d.CtlID = UINT(GetId());
        d.itemID = item;
        d.itemAction = ODA_DRAWENTIRE;
        d.itemState = (flags & wxODCB_PAINTING_SELECTED) ? ODS_SELECTED : 0;
        d.hwndItem = reinterpret_cast<HWND>(const_cast<FontListWindow*>(this));
        d.pDC = &dc;
        d.rcItem = RECT{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
        // An index without a record, such as -1 or an item whose record is not inserted yet,
        // carries 0, and DrawItem then leaves out symbol and own face.
        d.itemData = item >= 0 && size_t(item) < entries.size() ? DWORD_PTR(entries[size_t(item)]) : 0;
        owner->DrawItem(&d);
    }
    // Left empty because DrawItem fills the whole rectangle itself, selected or not.
    void OnDrawBackground(wxDC&, const wxRect&, int, int) const override {}

  private:
    bool m_sorted;
};

// Null for a missing window and for one of another type, so callers test both cases at once.
FontListWindow* fontList(wxWindow* w)
{
    return dynamic_cast<FontListWindow*>(w);
}

void copyText(char* target, size_t size, const std::string& text)
{
    // Cut at a character boundary: a face name is UTF-8.
    size_t n = std::min(text.size(), size - 1);
    // Steps back while the first byte left out is a UTF-8 continuation byte. With size 5, "abcé"
    // has five bytes and n starts at 4; byte 4 is the second half of é, so n becomes 3 and "abc"
    // is copied. The size must be at least 1.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(target, text.data(), n);
    target[n] = '\0';
}
} // namespace

BEGIN_MESSAGE_MAP(CFontComboBox, CComboBox)
ON_MESSAGE(WM_FONTLIST_FILL, OnFillList)
END_MESSAGE_MAP()

CFontComboBox::CFontComboBox()
    : m_crSelectedBack(GetSysColor(COLOR_HIGHLIGHT)), m_crText(GetSysColor(COLOR_WINDOWTEXT)),
      m_crSelectedText(GetSysColor(COLOR_HIGHLIGHTTEXT)), m_crBack(GetSysColor(COLOR_WINDOW))
{
}

CFontComboBox::~CFontComboBox()
{
    // Does nothing if the window has already gone, since its destructor frees the records.
    clearEntries();
}

BOOL CFontComboBox::Create(DWORD style, const RECT& r, CWnd* parent, UINT id)
{
    if (!parent || !parent->GetWx())
        return FALSE;
    // A Windows combo box's rectangle includes the dropped-down list, so the height is limited to
    // 30 for the closed box.
    auto* w = new FontListWindow(parent->GetWx(), int(id), wxPoint(r.left, r.top),
                                 wxSize(r.right - r.left, std::min<int>(r.bottom - r.top, 30)),
                                 (style & 0x0100) != 0 /* CBS_SORT */);
    SetWx(w, false);
    m_dwStyle = style;
    if (!(style & WS_VISIBLE))
        w->Hide();
    // Filled once the creation has finished.
    PostMessage(WM_FONTLIST_FILL);
    return TRUE;
}

void CFontComboBox::BindControlEvents()
{
    // With our own window attached, this loads the symbols and binds the events. With a dialog's
    // combo box it skips to the replacement below.
    wxWindow* w = GetWx();
    if (!w || fontList(w))
    {
        if (w && !m_Symbols[0].IsValid())
        {
            CBitmap strip;
            // The strip holds two symbols of 15 by 12 side by side, so it must be at least 30
            // wide. Magenta becomes transparent, and each bitmap takes ownership of its mask.
            if (strip.LoadBitmap("#596") && strip.GetSize().cx >= 30)
                for (int i = 0; i < 2; ++i)
                {
                    wxBitmap part = strip.GetWx().GetSubBitmap(wxRect(15 * i, 0, 15, 12));
                    part.SetMask(new wxMask(part, wxColour(255, 0, 255)));
                    m_Symbols[i].SetWx(part);
                }
        }
        if (w)
            w->Bind(wxEVT_DESTROY, [w](wxWindowDestroyEvent& e) {
                // Destroy events of child windows can arrive here as well; they must not empty the
                // list. For the window itself just the records are freed, as its items go with it.
                if (e.GetEventObject() == w)
                    if (auto* owner = dynamic_cast<CFontComboBox*>(CWnd::FromWxAttached(w)))
                        owner->clearEntries(false);
                e.Skip();
            });
        if (w)
            w->Bind(wxEVT_COMBOBOX, [w](wxCommandEvent& e) {
                CWnd::Notify(w, WM_COMMAND, CBN_SELCHANGE);
                e.Skip();
            });
        return;
    }
    // A dialog's combo box: ours takes its place, empty until UpdateFonts.
    const bool sorted = (w->GetWindowStyleFlag() & wxCB_SORT) != 0;
    auto* list = new FontListWindow(w->GetParent(), w->GetId(), w->GetPosition(), w->GetSize(), sorted);
    list->MoveAfterInTabOrder(w);
    list->Show(w->IsShown());
    list->Enable(w->IsEnabled());
    // As the new window has already copied position, state and sort style, the old one can be
    // released and destroyed.
    Detach();
    w->Destroy();
    SetWx(list, false);
}

// Returns one Family per name, in the byte order of the map's keys. Faces of the same family are
// merged: it counts as scalable or TrueType if at least one face is, while the style is that of
// the first face met.
std::vector<CFontComboBox::Family> CFontComboBox::DisplayFamilies()
{
    std::map<std::string, Family> byName;
    // An empty pattern matches every font; the object set names the properties to fetch.
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FONTFORMAT, FC_SCALABLE, nullptr);
    FcFontSet* set = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;
    for (int i = 0; set && i < set->nfont; ++i)
    {
        FcPattern* font = set->fonts[i];
        FcChar8* family = nullptr;
        // A font without a family name cannot be listed.
        if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch || !family)
            continue;
        std::string name(reinterpret_cast<const char*>(family));
        auto [it, fresh] = byName.try_emplace(name);
        Family& f = it->second;
        FcBool scalable = FcFalse;
        FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
        FcChar8* format = nullptr;
        FcPatternGetString(font, FC_FONTFORMAT, 0, &format);
        FcChar8* style = nullptr;
        FcPatternGetString(font, FC_STYLE, 0, &style);
        if (fresh)
        {
            f.name = name;
            f.scalable = scalable == FcTrue;
            f.trueType = false;
            f.style = style ? reinterpret_cast<const char*>(style) : "";
        }
        else
            f.scalable = f.scalable || scalable == FcTrue;
        if (format && std::strcmp(reinterpret_cast<const char*>(format), "TrueType") == 0)
            f.trueType = true;
    }
    // The strings read above belong to the set's patterns, so they had to be copied before this
    // point.
    if (set)
        FcFontSetDestroy(set);
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);
    std::vector<Family> out;
    for (auto& [name, f] : byName)
        out.push_back(f);
    return out;
}

void CFontComboBox::clearEntries(bool clearWindow)
{
    if (auto* list = fontList(GetWx()))
    {
        // The records and their vector go before the items, so a repaint caused by Clear finds no
        // pointer to a deleted record.
        for (Entry* e : list->entries)
            delete e;
        list->entries.clear();
        if (clearWindow)
            list->Clear();
    }
}

int CFontComboBox::addEntry(const Family& family)
{
    auto* list = fontList(GetWx());
    if (!list)
        return CB_ERR;
    auto* entry = new Entry;
    // The kind is a set of bits that DrawItem tests one by one; bit 1 selects m_Symbols[1].
    entry->kind = family.trueType ? 1 : 0;
    entry->font = std::make_unique<ENUMLOGFONT>();
    LOGFONT& lf = entry->font->elfLogFont;
    lf.lfHeight = 16;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = ANSI_CHARSET;
    copyText(lf.lfFaceName, sizeof lf.lfFaceName, family.name);
    copyText(entry->font->elfFullName, sizeof entry->font->elfFullName, family.name);
    copyText(entry->font->elfStyle, sizeof entry->font->elfStyle, family.style);

    const wxString name = kvafx::ToWx(family.name.c_str());
    unsigned pos = list->GetCount();
    // Finds the first item that sorts after the name, ignoring case: "Bitter" goes to position 1
    // between "Arial" and "Courier". Without such an item, or without sorting, the name is
    // appended.
    if (list->sorted())
        for (unsigned i = 0; i < list->GetCount(); ++i)
            if (list->GetString(i).CmpNoCase(name) > 0)
            {
                pos = i;
                break;
            }
    list->Insert(name, pos);
    // Must use the same position as the item, because GetEntry and OnDrawItem look records up by
    // item index.
    list->entries.insert(list->entries.begin() + pos, entry);
    return int(pos);
}

LRESULT CFontComboBox::OnFillList(WPARAM, LPARAM)
{
    // The records of the earlier filling go with their entries.
    clearEntries();
    for (const Family& family : DisplayFamilies())
        if (Accepts(family))
            addEntry(family);
    m_bFilled = 1;
    return 0;
}

void CFontComboBox::UpdateFonts()
{
    // Sent and not posted, so the list is filled when this returns.
    SendMessage(WM_FONTLIST_FILL);
}

int CFontComboBox::GetCount() const
{
    auto* list = fontList(GetWx());
    return list ? int(list->GetCount()) : 0;
}

int CFontComboBox::GetCurSel() const
{
    auto* list = fontList(GetWx());
    return list ? list->GetSelection() : CB_ERR;
}

// A negative index removes the selection and is returned as it came; one past the end is refused
// and the selection stays.
int CFontComboBox::SetCurSel(int index)
{
    auto* list = fontList(GetWx());
    if (!list || index >= int(list->GetCount()))
        return CB_ERR;
    list->SetSelection(index < 0 ? wxNOT_FOUND : index);
    return index;
}

// On failure the text is left untouched.
int CFontComboBox::GetLBText(int index, CString& text) const
{
    auto* list = fontList(GetWx());
    if (!list || index < 0 || index >= int(list->GetCount()))
        return CB_ERR;
    text = kvafx::FromWx(list->GetString(unsigned(index)));
    return text.GetLength();
}

// The window keeps ownership; the pointer is good until the list is next cleared or refilled.
const CFontComboBox::Entry* CFontComboBox::GetEntry(int index) const
{
    auto* list = fontList(GetWx());
    return list && index >= 0 && size_t(index) < list->entries.size() ? list->entries[size_t(index)]
                                                                      : nullptr;
}

// Without a selected entry the caller's font stays as it was, so it should hold a usable default.
void CFontComboBox::GetSelFont(LOGFONT* font) const
{
    const Entry* entry = GetEntry(GetCurSel());
    if (font && entry)
        *font = entry->font->elfLogFont;
}

void CFontComboBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || !item->pDC)
        return;
    CDC& dc = *item->pDC;
    CRect r(item->rcItem);
    dc.SetBkMode(TRANSPARENT);
    if (item->itemState & ODS_SELECTED)
    {
        dc.FillSolidRect(&r, m_crSelectedBack);
        dc.SetTextColor(m_crSelectedText);
    }
    else
    {
        dc.FillSolidRect(&r, m_crBack);
        dc.SetTextColor(m_crText);
    }
    // The background is already filled here, so a closed box with nothing selected is painted
    // blank.
    if (item->itemID < 0)
        return;
    auto* entry = reinterpret_cast<Entry*>(item->itemData);
    if (entry)
    {
        if ((entry->kind & 1) && m_Symbols[1].IsValid())
            dc.DrawBitmap(m_Symbols[1], r.left, r.top);
        if ((entry->kind & 2) && m_Symbols[0].IsValid())
            dc.DrawBitmap(m_Symbols[0], r.left, r.top);
    }
    CString text;
    GetLBText(item->itemID, text);
    // The symbol is 15 wide, so the text starts 2 pixels after it.
    CRect textRect(r.left + 17, r.top, r.right, r.bottom);
    if (m_bOwnFace && entry)
    {
        LOGFONT& lf = entry->font->elfLogFont;
        lf.lfHeight = 90;
        lf.lfWidth = 0;
        CFont face;
        // The size is in tenths of a point, so 90 means 9 points.
        face.CreatePointFont(90, lf.lfFaceName, &dc);
        CFont* old = dc.SelectObject(&face);
        dc.DrawText(text, &textRect, DT_SINGLELINE | DT_LEFT | DT_VCENTER | DT_NOPREFIX);
        // The local font must leave the device context before it is destroyed.
        dc.SelectObject(old);
        return;
    }
    dc.DrawText(text, &textRect, DT_SINGLELINE | DT_LEFT | DT_VCENTER | DT_NOPREFIX);
}

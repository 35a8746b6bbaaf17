/*
 * Shows the postal block, the telephone block or the remark of an address chosen by ID. Each
 * display loads its own record and sets its window text from it; an address that is not found
 * gives an empty text. In the postal block the context menu lets the user choose another contact
 * person, which changes the record, redraws the text and then informs the dialog.
 */
#include "family/kvimmoass/windows/ShowAdresse.h"
#include "core/Escape.h"
#include "platform/afx/Menu.h"
#include "family/kvdata/windows/FieldControls.h"

#include <wx/window.h>

namespace
{
// Record texts may separate lines with vertical tabs, while the window needs newlines.
std::string lines(std::string text)
{
    for (char& c : text)
        if (c == '\v')
            c = '\n';
    return text;
}

// Seeks the address; a missing one leaves the record empty.
int load(CAdresse& adresse, int id)
{
    if (id > 0 && adresse.Seek(id))
        return 1;
    adresse.Blank();
    return 0;
}
} // namespace

std::string TelefonblockText(CAdresse& adresse)
{
    std::string out;
    auto add = [&out](const std::string& label, const std::string& number) {
        if (Trim(number, ' ').empty())
            return;
        // The newline goes before an entry and not after it, so skipped numbers leave no blank
        // lines and the text does not end in one.
        out += (out.empty() ? "" : "\n") + label + number;
    };
    add("Telefon: ", adresse.GetTelefon());
    add("Telefax: ", adresse.GetTelefax());
    add("E-Mail: ", adresse.FirmenEmail);
    // Each step loads the next person into m_AktPerson; an ID of 0 ends the list, which must then
    // be closed.
    for (int id = adresse.GetIDFirstPerson(); id; id = adresse.GetIDNextPerson())
    {
        CPerson& p = adresse.m_AktPerson;
        const std::string name = p.GetName();
        add(name + ", Durchwahl: ", p.Durchwahl);
        add(name + ", Mobil: ", p.GetMobiltelefon());
    }
    adresse.ClosePersonList();
    return out;
}

void CShowAdresse::BindControlEvents()
{
    kvdata::ApplyElementRights(*this);
    // Its address serves as the key for BindOnce, so binding again does not add a second handler
    // and open the menu twice.
    static const char tag = 0;
    wxWindow* w = GetWx();
    if (!BindOnce(&tag))
        return;
    // The handlers find the display attached at the time, so a window that outlives its
    // object calls nothing.
    w->Bind(wxEVT_CONTEXT_MENU, [w](wxContextMenuEvent&) {
        // The cast gives null when no CShowAdresse is attached any more. A disabled window opens
        // no menu.
        if (auto* self = dynamic_cast<CShowAdresse*>(CWnd::FromWxAttached(w)); self && w->IsEnabled())
            self->OnContextMenu();
    });
}

std::vector<std::pair<int, std::string>> CShowAdresse::GetKontaktpersonen()
{
    std::vector<std::pair<int, std::string>> persons;
    if (!m_Adresse.ID)
        return persons;
    for (int id = m_Adresse.GetIDFirstPerson(); id; id = m_Adresse.GetIDNextPerson())
        persons.emplace_back(id, m_Adresse.m_AktPerson.GetName());
    m_Adresse.ClosePersonList();
    return persons;
}

void CShowAdresse::SelectKontaktperson(int idPerson)
{
    if (!m_Adresse.ID)
        return;
    // The person must be selected first, since Briefkopf builds its text from the current contact.
    m_Adresse.SelectPerson(idPerson);
    SetWindowText(lines(m_Adresse.Briefkopf()).c_str());
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_SHOWADRESSE_PERSON, 0, LPARAM(m_Adresse.ID));
}

void CShowAdresse::OnContextMenu()
{
    const auto persons = GetKontaktpersonen();
    // With fewer than two persons there is nothing to choose.
    if (persons.size() < 2)
        return;
    enum : UINT
    {
        // TrackPopupMenu returns 0 when the menu is dismissed, so the items must start above 0.
        // Item 100 + i stands for persons[i]: command 102 is the third person.
        FIRST_ITEM = 100
    };
    CMenu menu;
    menu.CreatePopupMenu();
    const int chosen = m_Adresse.GetIDPerson();
    for (size_t i = 0; i < persons.size(); ++i)
        menu.AppendMenu(MF_STRING | (persons[i].first == chosen ? MF_CHECKED : MF_UNCHECKED), FIRST_ITEM + i,
                        persons[i].second.c_str());
    POINT at;
    GetCursorPos(&at);
    const UINT command =
        UINT(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, this));
    // The range check comes before the index is used; choosing the person already checked sends no
    // message to the dialog.
    if (command >= FIRST_ITEM && command < FIRST_ITEM + persons.size() &&
        persons[command - FIRST_ITEM].first != chosen)
        SelectKontaktperson(persons[command - FIRST_ITEM].first);
}

int CShowAdresse::Show(int id)
{
    const int found = load(m_Adresse, id);
    SetWindowText(found ? lines(m_Adresse.Briefkopf()).c_str() : "");
    return found;
}

int CShowTelefonblock::Show(int id)
{
    const int found = load(m_Adresse, id);
    SetWindowText(found ? TelefonblockText(m_Adresse).c_str() : "");
    return found;
}

void CShowBemerkung::BindControlEvents()
{
    SetReadOnly(TRUE);
}

int CShowBemerkung::Show(int id)
{
    const int found = load(m_Adresse, id);
    SetWindowText(found ? lines(m_Adresse.Bemerkung).c_str() : "");
    return found;
}

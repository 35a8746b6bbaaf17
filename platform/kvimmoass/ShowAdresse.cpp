/*
 * Fills three controls with the letterhead, the telephone block and the remark of an address. Each
 * Show loads the record by ID into m_Adresse, sets the text or clears it, and returns 1 when the
 * address was found and 0 otherwise.
 */
#include "platform/kvimmoass/ShowAdresse.h"
#include "core/Escape.h"
#include "platform/kvdata/FieldControls.h"

namespace
{
std::string lines(std::string text)
{
    // Line breaks within the text are the character 11 and become newlines for display.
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
    // A blank number adds nothing, so a label appears only with a number behind it.
    auto add = [&out](const std::string& label, const std::string& number) {
        if (Trim(number, ' ').empty())
            return;
        out += (out.empty() ? "" : "\n") + label + number;
    };
    add("Telefon: ", adresse.GetTelefon());
    add("Telefax: ", adresse.GetTelefax());
    add("E-Mail: ", adresse.FirmenEmail);
    // The walk moves m_AktPerson from person to person and ends at the ID 0.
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
}

int CShowAdresse::Show(int id)
{
    const int found = load(m_Adresse, id);
    SetWindowText(found ? lines(m_Adresse.Briefkopf()).c_str() : "");
    return found;
}

void CShowTelefonblock::BindControlEvents()
{
    kvdata::ApplyElementRights(*this);
}

int CShowTelefonblock::Show(int id)
{
    const int found = load(m_Adresse, id);
    SetWindowText(found ? TelefonblockText(m_Adresse).c_str() : "");
    return found;
}

void CShowBemerkung::BindControlEvents()
{
    // For display only: no element right is looked up here.
    SetReadOnly(TRUE);
}

int CShowBemerkung::Show(int id)
{
    const int found = load(m_Adresse, id);
    SetWindowText(found ? lines(m_Adresse.Bemerkung).c_str() : "");
    return found;
}

/*
 * Runs the address dialogs for a caller and turns their outcome into a pair of IDs, or nothing
 * when the user cancels.
 */
#include "shell/AddressLink.h"
#include "shell/AdresseSuchen.h"
#include "shell/PersonWaehlenDlg.h"

namespace
{
AddressEditor& editor()
{
    // Being local, the object is created on first use, so an early SetAddressEditor call already
    // finds it.
    static AddressEditor installed;
    return installed;
}
} // namespace

void SetAddressEditor(AddressEditor editor)
{
    ::editor() = std::move(editor);
}

std::optional<AddressLink> EditLinkedAddress(CAdresse& adresse)
{
    if (!editor() || !editor()(adresse))
        return std::nullopt;
    return AddressLink{adresse.ID, unsigned(adresse.getIDPerson())};
}

std::optional<AddressLink> SearchLinkedAddress(const CAdresse& adresse, bool withPerson)
{
    CAdresseSuchen suche(nullptr);
    if (adresse.ID)
        suche.m_Adresse.Seek(int(adresse.ID));
    if (suche.DoModal() != IDOK)
        return std::nullopt;
    int person = suche.m_Adresse.getIDPerson();
    if (!person && withPerson)
    {
        CPersonWaehlenDlg waehlen(nullptr);
        waehlen.m_nIDAdr = int(suche.m_Adresse.ID);
        // Cancelling the person picker discards the address found as well.
        if (waehlen.DoModal() != IDOK)
            return std::nullopt;
        person = waehlen.m_nIDPerson;
    }
    return AddressLink{suche.m_Adresse.ID, unsigned(person)};
}

#pragma once
// The address displays of the data library: the postal block, the telephone block and the
// remark of one address, each shown by its ID. They live beside the address record they read.
// A click on a display reaches the dialog as the display's click (STN_CLICKED); the address
// block's context menu chooses the contact person.

#include "platform/afx/Controls.h"
#include "family/kvimmoass/records/Adresse.h"

#include <string>
#include <utility>
#include <vector>

enum : UINT
{
    // Sent to the dialog after the user chose another contact person; lParam: the address ID.
    WM_SHOWADRESSE_PERSON = WM_USER + 1
};

// The telephone block of an address: its numbers, then each person's extension and mobile.
std::string TelefonblockText(CAdresse& adresse);

class CShowAdresse : public CStatic
{
  public:
    CShowAdresse() = default;
    // Loads the address and shows its postal block; 0 or an unknown ID shows nothing.
    // Returns 1 when the address was found.
    int Show(int id);
    CString GetShownText() const { return GetWindowText(); }
    // The persons of the shown address as its context menu lists them: ID and name.
    std::vector<std::pair<int, std::string>> GetKontaktpersonen();
    // Makes the person the contact of the shown address, shows the block again and tells the
    // dialog (WM_SHOWADRESSE_PERSON).
    void SelectKontaktperson(int idPerson);

    int m_nRights = 8;
    CAdresse m_Adresse;

  protected:
    void BindControlEvents() override;
    void OnContextMenu();
};

class CShowTelefonblock : public CStatic
{
  public:
    CShowTelefonblock() = default;
    int Show(int id);

    CAdresse m_Adresse;
};

// The remark of an address in a read-only multi-line edit.
class CShowBemerkung : public CEdit
{
  public:
    CShowBemerkung() = default;
    int Show(int id);

    CAdresse m_Adresse;
    int m_nRights = 8;

  protected:
    void BindControlEvents() override;
};

#pragma once
// The address list of the selection dialogs: addresses with their phone numbers, all of them
// or those of an owner's selection, optionally narrowed to those whose search term holds a text.

#include "lists/ListSortOrder.h"
#include "lists/MyList.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"

class CListeAdresse : public CMyList
{
  public:
    // With "ADRESSEN nur eigene sichtbar" set company-wide, only the addresses of the logged-in
    // user's sales agent are listed.
    // Owner whose selection (table auswahl) the list shows; 0 shows every address.
    int m_nIDOwner = 0;
    CAdresse m_Adresse;
    CPerson m_Person;

    CListeAdresse();
    ~CListeAdresse() override;

    // Columns Suchbegriff, Adresse, Telefon, Telefax, Mobiltelefon.
    void Init();
    // The addresses of the owner's selection, one row per address.
    void LoadData(int idOwner);
    void LoadData() override;
    // The statement LoadData shows.
    std::string Abfrage();
    // Only addresses whose search term holds the text anywhere (matched literally): a couple's
    // surname stands behind their first names.
    void SetSuchbegriff(const std::string& text) { m_strSuchbegriff = text; }
    // A click on a column title sorts by it; a second click reverses.
    void OnColumnClick(NMHDR* hdr, LRESULT* result);
    const std::string& GetOrder() const { return m_Order.Get(); }

  private:
    std::string m_strSuchbegriff;
    CListSortOrder m_Order;

    DECLARE_MESSAGE_MAP()
};

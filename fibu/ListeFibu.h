#pragma once
// The lists of the bookkeeping that stand on its records alone: entertainment receipts and
// the persons of one receipt, the entered booking lines, the data sets, the bookings around
// one booking, and the payment orders. The bookkeeping tables are those of the open data set.

#include "core/Datenstamm.h"
#include "lists/ListSortOrder.h"
#include "fibu/UserSortOrder.h"
#include "family/kvdata/records/Bewirtungsbeleg.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvdata/windows/Liste.h"
#include "family/kvdata/records/Zahlungsauftrag.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Bankverbindung.h"
#include "family/kvimmoass/records/Konto.h"
#include "family/kvimmoass/records/Person.h"

#include <string>

class CListeBewirtungsbelege : public CListe
{
  public:
    CBewirtungsbeleg m_Bewirtungsbeleg;
    CBewirtungsbelegPeronenliste m_Personen;

    CListeBewirtungsbelege() = default;
    ~CListeBewirtungsbelege() override;
    void Init();
    // Every receipt by day, with its number of persons ("Keine" for none).
    void LoadData();
    // The receipt's persons go with it.
    bool WhenDeleteObject(UINT id) override;
};

class CListePersonenBewirtungsbeleg : public CListe
{
  public:
    CPerson m_Person;
    CBewirtungsbelegPeronenliste m_Personen;

    CListePersonenBewirtungsbeleg() = default;
    ~CListePersonenBewirtungsbeleg() override;
    void Init();
    // The persons of the receipt by name, each as one line "Titel Vorname Name".
    void LoadData(int idBewirtungsbeleg);
};

class CListeBuchungEingaben : public CListe
{
  public:
    CBuchungszeile m_Buchungszeile;
    CKonto m_Konto;

    // The order is read from the current user's settings.
    CListeBuchungEingaben();
    ~CListeBuchungEingaben() override;
    void Init();
    // Every entered line with the names of its accounts; a six-character account is named by
    // its last four characters.
    void LoadData();
    // Toggles between "ID DESC" and "ID".
    void SortByID();
    void OnColumnclick(NMHDR* hdr, LRESULT* result);
    const std::string& GetOrder() const { return m_Order.Get(); }

  private:
    CUserSortOrder m_Order;

    DECLARE_MESSAGE_MAP()
};

class CListeDatenstamm : public CListe
{
  public:
    CDatenstamm m_Datenstamm;

    CListeDatenstamm() = default;
    ~CListeDatenstamm() override;
    void Init();
    void LoadData();
};

class CListeVerwanteBuchungen : public CListe
{
  public:
    CBuchung m_Buchung;
    CKonto m_Konto;

    CListeVerwanteBuchungen() = default;
    ~CListeVerwanteBuchungen() override;
    void Init();
    // The bookings whose ID lies within 5 of the given one and whose accounts both exist.
    void LoadData(int idBuchung);
};

class CListeZahlungsauftrag : public CListe
{
  public:
    CZahlungsauftrag m_Zahlungsauftrag;
    CBankverbindung m_Bankverbindung;
    CAdresse m_Adresse;

    CListeZahlungsauftrag();
    ~CListeZahlungsauftrag() override;
    void Init();
    // Every order with its customer and both bank connections.
    void LoadData();
    // The order lives with the list only: every list starts by date.
    void OnColumnclick(NMHDR* hdr, LRESULT* result);
    const std::string& GetOrder() const { return m_Order.Get(); }

  private:
    CListSortOrder m_Order;

    DECLARE_MESSAGE_MAP()
};

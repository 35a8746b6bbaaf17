#pragma once
// CAdresseKarte: what the address module's view and the free-standing address card share. One
// address with its blocks, contact persons, related addresses and property texts, the links
// that open what belongs to it and the deletion of an address with everything hanging on it.
// The window that shows the card derives from its own window class and from this one; the
// hooks below are where the two differ.

#include "addresses/ShowBemerkungRot.h"
#include "controls/XLink.h"
#include "addresses/ListeAdressVerbindung.h"
#include "addresses/ListeEigenschaften.h"
#include "lists/ListePersonen.h"
#include "family/kvdata/records/Eigenschaft.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/windows/ShowAdresse.h"

class CAdressZusatzinformationEditDlg;

// The message-map entries both windows of the card share; "Suchen" and the right click on the
// relations list each window maps itself.
#define ON_ADRESSKARTE_NOTIFICATIONS()                                                                       \
    ON_BN_CLICKED(IDC_AV_HINZUFUEGEN, OnHinzufuegen)                                                         \
    ON_BN_CLICKED(IDC_AV_BEARBEITEN, OnBearbeiten)                                                           \
    ON_BN_CLICKED(IDC_AV_LOESCHEN, OnLoeschen)                                                               \
    ON_BN_CLICKED(IDC_AV_VORGAENGE, OnVorgaenge)                                                             \
    ON_BN_CLICKED(IDC_AV_POST, OnPost)                                                                       \
    ON_BN_CLICKED(IDC_AV_BANKVERBINDUNG, OnBankverbindung)                                                   \
    ON_BN_CLICKED(IDC_AV_ZUSATZINFORMATIONEN, OnZusatzinformationen)                                         \
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_AV_PERSONEN, OnItemchangedPersonen)                                       \
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_AV_PERSONEN, OnColumnclickPersonen)                                       \
    ON_NOTIFY(NM_DBLCLK, IDC_AV_PERSONEN, OnDblclkPersonen)                                                  \
    ON_NOTIFY(NM_DBLCLK, IDC_AV_VERBINDUNGEN, OnDblclkVerbindungen)                                          \
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_AV_VERBINDUNGEN, OnColumnclickVerbindungen)                               \
    ON_NOTIFY(NM_CLICK, IDC_AV_EIGENSCHAFTEN, OnEigenschaften)                                               \
    ON_NOTIFY(NM_DBLCLK, IDC_AV_EIGENSCHAFTEN, OnEigenschaften)                                              \
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_AV_EIGENSCHAFTEN, OnColumnclickEigenschaften)                             \
    ON_WM_TIMER()                                                                                            \
    ON_MESSAGE(WM_USER + 1, OnDisplayAdresseMessage)
class CDataExchange;
class CWnd;

class CAdresseKarte
{
  public:
    CAdresseKarte();
    virtual ~CAdresseKarte();
    CAdresseKarte(const CAdresseKarte&) = delete;
    CAdresseKarte& operator=(const CAdresseKarte&) = delete;

    enum : UINT_PTR
    {
        kTimerVerbindungen = 23755,
        kTimerEigenschaften = 23756,
    };

    // Shows the address in every part of the card.
    virtual void DisplayAdresse(int idAdr);
    // The profile value the address module opens on.
    static int GetLetzteID();

    CAdresse m_Adresse;
    CEigenschaft m_Eigenschaft;
    CXLink m_linkPost;
    CXLink m_linkVorgaenge;
    CXLink m_linkSuchen;
    CShowBemerkungRot m_ctrlBemerkungRot;
    CXLink m_linkZusatzinformationen;
    CXLink m_linkHinzufuegen;
    CXLink m_linkBearbeiten;
    CXLink m_linkLoeschen;
    CXLink m_linkBankverbindung;
    CListePersonen m_ListePersonen;
    CListeAdressVerbindung m_ListeVerbindungen;
    CListeEigenschaften m_ListeEigenschaften;
    CShowBemerkung m_ctrlBemerkung;
    CShowTelefonblock m_ctrlTelefonblock;
    CShowAdresse m_ctrlAdresse;
    // Made on first use beside the card's window, deleted with it.
    CAdressZusatzinformationEditDlg* m_pZusatzinformation = nullptr;

    // The commands of the links and lists, as their notifications reach the card's window.
    void OnSuchen();
    void OnHinzufuegen();
    void OnBearbeiten();
    void OnLoeschen();
    void OnVorgaenge();
    void OnPost();
    void OnBankverbindung();
    void OnZusatzinformationen();
    void OnColumnclickVerbindungen(NMHDR* hdr, LRESULT* result);
    void OnItemchangedPersonen(NMHDR* hdr, LRESULT* result);
    void OnColumnclickPersonen(NMHDR* hdr, LRESULT* result);
    void OnDblclkPersonen(NMHDR* hdr, LRESULT* result);
    void OnDblclkVerbindungen(NMHDR* hdr, LRESULT* result);
    void OnRclickVerbindungen(NMHDR* hdr, LRESULT* result);
    void OnEigenschaften(NMHDR* hdr, LRESULT* result);
    void OnColumnclickEigenschaften(NMHDR* hdr, LRESULT* result);

  protected:
    // The window the card lives in: parent of its dialogs, owner of its timers.
    virtual CWnd* KartenFenster() = 0;
    // After "Suchen" picked an address, which is now current and shown.
    virtual void NachSuchen() { StoreLetzteID(); }
    // After "Hinzufügen" or "Bearbeiten" saved an address, which is now current and shown.
    virtual void NachBearbeiten() { StoreLetzteID(); }
    // After a row of the persons list became the contact person and the blocks show it.
    virtual void NachPersonenwahl() {}
    // After the address idAdr and what hangs on it were deleted.
    virtual void NachLoeschen(int idAdr);
    // Whether choosing a contact person writes the address without an undo record.
    bool m_bPersonOhneUndo = false;

    // Binds the controls both windows share; "Suchen" has its own number on each.
    void BindKarte(CDataExchange* dx, int idSuchen);
    // The lists on the card's property table, with their frame; the links' font.
    void InitKarte();
    // The timers of the relations and the property editor.
    void KartenTimer(UINT_PTR id);
    void StoreLetzteID();

  private:
    void moveTo(const CAdresse& adresse);
    int verbundeneAdresse(int row);
    void showBloecke();
    void deleteCascade(int idAdr);
    void runEigenschaften();
};

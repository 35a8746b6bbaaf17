#pragma once
// CAdresseView: the card index of the address module. One address at a time with its blocks,
// its contact persons, related addresses and property texts; the links below open what belongs
// to the address. The address the user last moved to is kept in the profile (Adressen, Letzte ID).

#include "addresses/ShowBemerkungRot.h"
#include "controls/XFormView.h"
#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "lists/ListeAdressVerbindung.h"
#include "lists/ListeEigenschaften.h"
#include "lists/ListePersonen.h"
#include "platform/kvdata/Eigenschaft.h"
#include "platform/kvimmoass/Adresse.h"
#include "platform/kvimmoass/ShowAdresse.h"

class CAdressZusatzinformationEditDlg;

class CAdresseView : public CXFormView
{
    DECLARE_DYNCREATE(CAdresseView)

  public:
    CAdresseView();
    ~CAdresseView() override;

    enum : UINT_PTR
    {
        kTimerVerbindungen = 23755,
        kTimerEigenschaften = 23756,
    };

    // Loads and shows the address and stores it as the one to open on next time.
    void ShowAdresse(int idAdr);
    // Shows the address in every part of the form; the profile stays as it is.
    void DisplayAdresse(int idAdr);
    // The profile value the module opens on.
    static int GetLetzteID();

    CAdresse m_Adresse;
    CEigenschaft m_Eigenschaft;
    CXWnd m_ctrlTitel;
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
    CXWnd m_ctrlKundennummer;
    // Made on first use beside the view, deleted with it.
    CAdressZusatzinformationEditDlg* m_pZusatzinformation = nullptr;

    void OnInitialUpdate() override;

    // The commands of the links, as their clicks reach the view.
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
    void OnTimer(UINT_PTR id);

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT OnDisplayAdresseMessage(WPARAM, LPARAM idAdr);

    DECLARE_MESSAGE_MAP()

  private:
    void storeLetzteID();
    // Takes the address a dialog ended on, shows it and stores it.
    void moveTo(const CAdresse& adresse);
    // The related address of a row of the relations list; 0 when the row holds none.
    int verbundeneAdresse(int row);
    // The address and telephone blocks again, after the contact person changed.
    void showBloecke();
    // Deletes the rows of the address in the tables that hang on it.
    void deleteCascade(int idAdr);
    // The property editor on the shown address; the list again after OK.
    void runEigenschaften();
};

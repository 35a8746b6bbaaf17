#pragma once
// CIMVertriebDlg: the sales partners of property administration (an address and a general
// commission rate) and, for the chosen partner, the units without and with a commission row
// side by side. Units move between the two lists to create or delete commission rows; the rate
// of chosen rows can be set. A modeless, resizable pane the unit list creates once.

#include "addresses/AdresseDlg.h"
#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "lists/MyList.h"
#include "family/kvimmoass/windows/ShowAdresse.h"
#include "propadmin/ListeIMVertriebe.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMTabellen.h"
#include "shell/BkDialog.h"

#include <string>
#include <vector>

class CIMListDlg;

class CIMVertriebDlg : public CBkDialog, public CAdresseDlgListener
{
  public:
    explicit CIMVertriebDlg(CWnd* parent);
    ~CIMVertriebDlg() override;

    void SetListDlg(CIMListDlg* list) { m_pListDlg = list; }
    void ReloadVertriebe();
    void ReloadOhneProvision();
    void ReloadMitProvision();
    void ShowVertrieb();
    void SaveVertrieb();
    void AssignProvision();
    void RemoveProvision();
    void SetProvision();
    // A heading of either unit list: both sort by that column, a second click turns round.
    void SortColumn(int column);
    void OnAdresseChanged(int idAdr, int idPerson, const CString& rolle) override;

    void OnKillFocusHandler() override;

    CIMVertrieb m_Vertrieb;
    CIMVertriebskond m_Kondition;
    CIMEinheit m_Einheit;
    CIMObjekt m_Objekt;
    CIMProjekt m_Projekt;
    std::string m_strSort = "CONCAT(O.Objekt, E.Einheit)";
    std::string m_strDirection;

    CXWnd m_Ueberschrift;
    CListeIMVertriebe m_Vertriebe;
    CMyList m_Ohne, m_Mit;
    CShowAdresse m_Adresse;
    CShowTelefonblock m_Telefon;
    CXEdit m_Provision, m_Satz;
    CXLink m_Hinzufuegen, m_Bearbeiten, m_Entfernen, m_SatzZuweisen, m_Schliessen;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSize(UINT type, int cx, int cy);
    void OnItemchangedVertriebe(NMHDR* hdr, LRESULT* result);
    void OnItemchangedMit(NMHDR* hdr, LRESULT* result);
    void OnDblclkOhne(NMHDR* hdr, LRESULT* result);
    void OnDblclkMit(NMHDR* hdr, LRESULT* result);
    void OnColumnclick(NMHDR* hdr, LRESULT* result);
    void OnHinzufuegen();
    void OnBearbeiten();
    void OnEntfernen();
    void OnSchliessen();
    // Opens the address pane for the partner shown now.
    void chooseAdresse(int idAdr);
    // The unit query of either list, over the commission rows of the partner.
    std::string einheitenAbfrage(bool mitProvision);
    void showAfterChange();

    CIMListDlg* m_pListDlg = nullptr;
    CSize m_sizeClient;
    // Set while the pane moves its own selections.
    int m_nFuellen = 0;
    // Each partner shown starts a new showing; an address chosen in the address pane belongs
    // to the showing it was asked for in.
    unsigned m_nAnzeige = 0;
    unsigned m_nWahl = 0;
    unsigned m_nGezeigt = 0;

    DECLARE_MESSAGE_MAP()
};

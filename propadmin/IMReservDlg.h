#pragma once
// CIMReservDlg: one reservation of a unit for a prospective buyer through a sales partner,
// from a date until a date. A modeless pane the unit list creates once on the unit editor;
// leaving a changed date, choosing the buyer or double-clicking a partner stores it.

#include "addresses/AdresseDlg.h"
#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "lists/MyList.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/windows/ShowAdresse.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMTabellen.h"
#include "shell/BkDialog.h"

class CIMListDlg;

class CIMReservDlg : public CBkDialog, public CAdresseDlgListener
{
  public:
    explicit CIMReservDlg(CWnd* parent);
    ~CIMReservDlg() override;

    void SetListDlg(CIMListDlg* list) { m_pListDlg = list; }
    // Shows the reservation (0: a new one) of the unit.
    void Open(int idIMEinheit, int idIMReservierung);
    void Fill();
    // Stores the reservation; false when nothing was written (an impossible date, a failed
    // write).
    bool Save();
    // The partners, by their addresses.
    void Reload();
    void SetVertrieb(int idAdrVertrieb);
    void OnAdresseChanged(int idAdr, int idPerson, const CString& rolle) override;

    void OnKillFocusHandler() override;

    CIMReservierung m_Reservierung;
    CIMEinheit m_Einheit;
    CIMObjekt m_Objekt;
    CIMVertrieb m_Vertrieb;
    CAdresse m_VertriebAdresse;

    CXWnd m_Ueberschrift;
    CXEdit m_Titel, m_Bis, m_Datum;
    CShowAdresse m_Adresse;
    CShowTelefonblock m_Telefon;
    CMyList m_Vertriebe;
    CXLink m_Schliessen;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnAdresse();
    void OnDblclkVertriebe(NMHDR* hdr, LRESULT* result);
    void OnSchliessen();

    CIMListDlg* m_pListDlg = nullptr;
    // Each Open starts a new showing; a buyer chosen in the address pane belongs to the
    // showing it was asked for in.
    unsigned m_nAnzeige = 0;
    unsigned m_nWahl = 0;

    DECLARE_MESSAGE_MAP()
};

#pragma once
// CIMMieteDlg: one rent of a unit or of one of its garages, with its status, remark and tenant
// and the three figures derived from it (yield, price factor, rent per m²), each of which can
// be typed in to set the rent. A modeless pane the unit list creates once on the unit editor;
// every changed field is stored when it is left.

#include "addresses/AdresseDlg.h"
#include "controls/XComboBox.h"
#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "family/kvimmoass/windows/ShowAdresse.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMGarage.h"
#include "propadmin/records/IMMiete.h"
#include "propadmin/records/IMTabellen.h"
#include "shell/BkDialog.h"

class CIMListDlg;

class CIMMieteDlg : public CBkDialog, public CAdresseDlgListener
{
  public:
    explicit CIMMieteDlg(CWnd* parent);
    ~CIMMieteDlg() override;

    void SetListDlg(CIMListDlg* list) { m_pListDlg = list; }
    // Shows the rent (0: a new one) of the unit, or of the garage when one is given.
    void Open(int idIMEinheit, int idIMMiete, int idIMGarage);
    void Fill();
    // Stores the rent; false when nothing was written (an impossible date, a failed write).
    bool Save();
    void OnAdresseChanged(int idAdr, int idPerson, const CString& rolle) override;

    void OnKillFocusHandler() override;

    CIMMiete m_Miete;
    CIMEinheit m_Einheit;
    CIMObjekt m_Objekt;
    CIMGarage m_Garage;

    CXWnd m_Ueberschrift;
    CXEdit m_Titel, m_Ab, m_MieteEdit, m_ProQm, m_Rendite, m_Faktor, m_Text;
    CXComboBox m_Status;
    CShowAdresse m_Adresse;
    CShowTelefonblock m_Telefon;
    CXLink m_AdresseEntfernen, m_Schliessen;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnKillfocusMiete();
    void OnKillfocusProQm();
    void OnKillfocusRendite();
    void OnKillfocusFaktor();
    void OnAdresse();
    void OnAdresseEntfernen();
    void OnSchliessen();
    void setMieter(int idAdr);
    // The rent row belongs to the shown unit, or to the shown garage and its unit.
    void bindRow();

    CIMListDlg* m_pListDlg = nullptr;
    // Each Open starts a new showing; a tenant chosen in the address pane belongs to the
    // showing it was asked for in.
    unsigned m_nAnzeige = 0;
    unsigned m_nWahl = 0;

    DECLARE_MESSAGE_MAP()
};

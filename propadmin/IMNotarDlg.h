#pragma once
// CIMNotarDlg: the notary pane of property administration, a modeless pane without caption that
// the unit list creates once, hidden. It records the purchase and the sale of one unit before a
// notary and prints the purchase and the sale notice. A changed field is stored when it is left.

#include "addresses/AdresseDlg.h"
#include "controls/XButton.h"
#include "controls/XComboBox.h"
#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMTabellen.h"
#include "shell/BkDialog.h"
#include "propadmin/TextEditDlg.h"

#include <string>

class CIMListDlg;

// Writes the purchase (verkauf false) or the sale notice of the unit into the private folder and
// opens it, on letter paper when the user's switch is on. False when nothing was written.
bool IMMeldungDrucken(bool verkauf, int idEinheit, std::string* datei = nullptr);

class CIMNotarDlg : public CBkDialog, public CAdresseDlgListener, public CTextEditReceiver
{
  public:
    explicit CIMNotarDlg(CWnd* parent);
    ~CIMNotarDlg() override;

    // The record the pane loads units into; without one it uses its own.
    void SetEinheit(CIMEinheit* einheit) { m_pEinheit = einheit ? einheit : &m_EigeneEinheit; }
    void SetListDlg(CIMListDlg* list) { m_pListDlg = list; }
    void SetNotifyWnd(CWnd* wnd) { m_pNotifyWnd = wnd; }

    void OpenEinheit(int idEinheit);
    void ShowData();
    // Stores the fields when something was changed; false when the row could not be written.
    bool Save();
    void FillFinanzierung();
    bool IsModified() const { return m_bModified; }
    CIMEinheit& Einheit() { return *m_pEinheit; }

    void OnAdresseChanged(int idAdr, int idPerson, const CString& rolle) override;
    void ReceiveText(std::string text) override;

    void OnKillFocusHandler() override;
    void OnChangeHandler() override;

    CXEdit m_Titel;
    CXWnd m_KopfAnkauf, m_KopfVerkauf;
    CXEdit m_PAUrNummer, m_PADatum, m_PAZeit, m_PAFaelligkeit, m_PANutzenLasten, m_PASonstVereinb,
        m_PASonstiges, m_Original, m_CC;
    CXButton m_PAAAVerfahren, m_PAVollmachtslos, m_PAAnnahme;
    CXEdit m_PVUrNummer, m_PVDatum, m_PVZeit, m_Vertriebsleiter, m_PVFaelligkeit, m_PVNutzenLasten,
        m_Erwerber1, m_Erwerber2, m_Anteil1, m_RabattPrz, m_Rabatt, m_VertriebPrz, m_Notariell,
        m_MietpoolGebuehr, m_Sonderabsprachen;
    CXButton m_PVAAVerfahren, m_PVKapitalanleger, m_PVMaBV, m_Besichtigung, m_Mietpool, m_BriefpapierCheck;
    CXComboBox m_Finanzierung;
    CXLink m_VertriebsleiterLink, m_Erwerber1Link, m_Erwerber2Link, m_Ankaufsmeldung, m_Verkaufsmeldung,
        m_BriefpapierLink, m_Zusatzinfo, m_Schliessen;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnKillfocusNotariell();
    void OnKillfocusRabatt();
    void OnKillfocusRabattPrz();
    void OnErwerber1() { adresseZeigen("Erwerber 1"); }
    void OnErwerber2() { adresseZeigen("Erwerber 2"); }
    void OnVertriebsleiter() { adresseZeigen("Vertrieb"); }
    void adresseZeigen(const std::string& rolle);
    void OnZusatzinfo();
    void OnBriefpapier();
    void OnBriefpapierCheck();
    void OnAnkaufsmeldung();
    void OnVerkaufsmeldung();
    void OnSchliessen();
    // The fields into the row as it now stands in the database, then written.
    bool speichern();
    // Keeps the unit editor's record in step when it shows the same unit.
    void editorVorher();
    void editorNachher();

    DECLARE_MESSAGE_MAP()

  private:
    CIMEinheit m_EigeneEinheit;
    CIMEinheit* m_pEinheit = &m_EigeneEinheit;
    CIMListDlg* m_pListDlg = nullptr;
    CWnd* m_pNotifyWnd = nullptr;
    CIMObjekt m_Objekt;
    CGlobal m_Global;
    CUserVal m_UserVal;
    bool m_bModified = false;
    // Set while the pane fills its own controls.
    int m_nFuellen = 0;
    // The unit and role an address pick is for; 0 when no pick is awaited.
    unsigned m_nRolleEinheit = 0;
    std::string m_strRolle;
    // The unit the text pane was opened for.
    unsigned m_nTextEinheit = 0;
};

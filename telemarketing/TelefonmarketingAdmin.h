#pragma once
// CTelefonmarketingAdmin: the administration of the telemarketing module. Three lists side by
// side: the appointment setters (mode 0) or agents (mode 1), the whole prospect pool coloured
// by state, and the prospects of the chosen setter or agent. Prospects move between pool and
// holder with the arrows; handing out, releasing locks, the done state and deleting work on
// the selected rows and write the prospect's history.

#include "controls/XButton.h"
#include "controls/XComboBox.h"
#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "lists/MyList.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"
#include "shell/BkDialog.h"
#include "telemarketing/PkPoolListe.h"
#include "telemarketing/PkSuchEdit.h"
#include "telemarketing/PotentiellerKunde.h"
#include "telemarketing/TLTermin.h"
#include "telemarketing/Terminleger.h"

#include <map>
#include <memory>
#include <string>

class CListDlg;
class CPkEditDlg;
class CTable;

class CTelefonmarketingAdmin : public CBkDialog
{
  public:
    explicit CTelefonmarketingAdmin(CWnd* parent);
    ~CTelefonmarketingAdmin() override;

    int GetModus() const { return m_nModus; }
    int GetSperrtage();
    // The prospect editor, made when first asked for: the administration opens without it.
    CPkEditDlg* GetPkEditDlg();

    void UpdateModus();
    void InitColumns();
    void FillPersonenListe();
    void FillPkListe();
    void FillZugewieseneListe();

    // The operations of the links and buttons, as the user reaches them.
    void OnModus();
    void OnZuweisen();
    void OnZuruecknehmen();
    void OnAdressenZuweisen();
    void OnNichtAusgegebene();
    void OnAlle();
    void OnKeine();
    void OnSperreAufheben();
    void OnZuweisungAufheben();
    void OnErledigt();
    void OnPkLoeschen();
    void OnPkHinzufuegen();
    void OnPkBearbeiten();
    void OnTlHinzufuegen();
    void OnTlBearbeiten();
    void OnTlLoeschen();
    void OnMaske();
    void OnTlDaten();
    void OnVmDaten();
    // The detail windows of the current person, the data sheets and the tools.
    void ShowHistorie();
    void ShowTermine();
    void OnEigenschaften();
    void OnErsttermindatenblatt();
    void OnMarketingdatenblatt();
    void OnStatistik();
    void OnRueckgabemaske();
    void OnAuswahlEinschraenken();
    // Copies the appointments kept in the prospect rows into the appointment table, once per
    // database; a run that did not finish is repeated at the next opening.
    void KorrigiereTerminergebnisse();
    // "CSV-Datei importieren": the file, confirmed in the table browser, into the pool.
    void OnCsvImport();
    // Imports the rows of the read table; the message for the user.
    std::string ImportCsv(CTable& table);
    CListDlg* GetHistorieDlg() const { return m_pHistorieDlg.get(); }
    CListDlg* GetTermineDlg() const { return m_pTermineDlg.get(); }
    int GetIDPerson() const { return m_nIDPerson; }
    void OnFilter(int id);
    void OnPoolColumn(int column);
    void OnRechtsColumn(int column);
    void Suche(int id);

    CXComboBox m_cbModus;
    CMyList m_Links;
    CPkPoolListe m_Pool;
    CMyList m_Rechts;
    CPkSuchEdit m_editQuelle, m_editName, m_editFirma;
    CXEdit m_editSperrtage;
    CXWnd m_ctrlPoolTitel, m_ctrlAnzahl, m_ctrlRechtsTitel, m_ctrlSperrtage;
    std::map<int, std::unique_ptr<CXButton>> m_Checks;
    std::map<int, std::unique_ptr<CXLink>> m_LinkCtrls;

    CVermittler m_Vermittler;
    CTerminleger m_Terminleger;
    CPotentiellerKunde m_PK;
    CPotentiellerKunde m_PKRechts;
    CPotentiellerKunde m_PKAnzahl;
    CPotentiellerKunde m_PKSuche;
    CTLTermin m_TLTermin;
    CUser m_User;
    CUserVal m_UserVal;
    CGlobal m_Global;
    std::string m_strTerminleger;
    std::string m_strPoolOrder;
    std::string m_strRechtsOrder;
    int m_nIDPerson = 0;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnSelchangeModus();
    void OnItemchangedLinks(NMHDR* hdr, LRESULT* result);
    void OnItemchangedPool(NMHDR* hdr, LRESULT* result);
    void OnItemchangedRechts(NMHDR* hdr, LRESULT* result);
    void OnDblclkPool(NMHDR* hdr, LRESULT* result);
    void OnDblclkRechts(NMHDR* hdr, LRESULT* result);
    void OnSetfocusPool(NMHDR* hdr, LRESULT* result);
    void OnSetfocusRechts(NMHDR* hdr, LRESULT* result);
    void OnColumnclickPool(NMHDR* hdr, LRESULT* result);
    void OnColumnclickRechts(NMHDR* hdr, LRESULT* result);
    void OnFreie() { OnFilter(2024); }
    void OnZugewiesene() { OnFilter(2021); }
    void OnGesperrte() { OnFilter(2023); }
    void OnErledigte() { OnFilter(2022); }
    void OnZurueckgegebene() { OnFilter(2025); }
    void OnKunden() { OnFilter(2026); }
    void OnHeute();
    void OnChangeQuelle() { Suche(255); }
    void OnChangeName() { Suche(254); }
    void OnChangeFirma() { Suche(253); }
    void OnSetfocusQuelle();
    void OnSetfocusName();
    void OnSetfocusFirma();
    void OnKillfocusSperrtage();
    LRESULT OnPkGespeichert(WPARAM, LPARAM id);
    LRESULT OnDeletePk(WPARAM, LPARAM id);
    void OnWindowPosChanged(void* pos);

    DECLARE_MESSAGE_MAP()

  private:
    CXButton& check(int id) { return *m_Checks.at(id); }
    CXLink& link(int id) { return *m_LinkCtrls.at(id); }
    void enable(int id, bool on);
    void show(int id, bool on);
    void ordneFilterAn();
    void enablePool();
    // The key of the pool's current row: the prospect's, or in the agents' mode the appointment's;
    // 0 without a selection.
    unsigned poolZeile();
    // Selects the prospect's row: in the agents' mode its newest appointment.
    void waehleInPool(unsigned idPk);
    void enableRechts();
    void setSuchText(CPkSuchEdit& edit, const std::string& text);
    // After the current person changed: the detail windows that exist follow it.
    void refreshDetails();
    void enableDetails();
    CListDlg* detailWindow(std::unique_ptr<CListDlg>& window);

    CPkEditDlg* m_pPkEditDlg = nullptr;
    std::unique_ptr<CListDlg> m_pHistorieDlg;
    std::unique_ptr<CListDlg> m_pTermineDlg;
    int m_nModus = 0;
    // The room between the pool's lower edge and its filter boxes; -1 before the first layout.
    int m_nFilterAbstand = -1;
    bool m_bSuchtextSetzen = false;
    bool m_bLinksLaden = false;
};

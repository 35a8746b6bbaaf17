#pragma once
// CPkEditDlg: the form in which a prospective customer is entered or corrected in one pass:
// the person, the business and the private address and the source of the address. Saving
// writes them with their links, the customer row, the activities and the history, hands a
// new customer to the setter or agent who captured it and tells the calling window. A hidden
// child window of its owner, shown and reloaded by it.

#include "controls/XComboBox.h"
#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "lists/MyList.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/windows/Plz.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/PAZ.h"
#include "family/kvimmoass/records/Person.h"
#include "shell/BkDialog.h"
#include "telemarketing/PotentiellerKunde.h"

#include <string>
#include <utility>
#include <vector>

// Completes a typed surname from the person table.
class CPkNameEdit : public CXEdit
{
  public:
    CPkNameEdit();
    void CompleteInput(CString& text) override;

  protected:
    // The column that completes the text; the first person whose column begins with it.
    virtual const char* column() const { return "Name"; }
};

class CPkVornameEdit : public CPkNameEdit
{
  protected:
    const char* column() const override { return "Vorname"; }
};

class CPkEditDlg : public CBkDialog
{
  public:
    explicit CPkEditDlg(CWnd* parent);
    ~CPkEditDlg() override;

    CPkEditDlg* SetCaller(CWnd* caller);
    CPkEditDlg* SetTerminleger(int idTerminleger);
    CPkEditDlg* SetVermittler(int idVermittler);
    void LoadPerson(int idPerson);

    void ShowData();
    void Clear();
    void SaveAndReset();
    // Writes the form when it is changed. False when nothing could be written: an empty name
    // (the message is shown) or a failed write (the data library's message); the typed data
    // stays in the form then.
    bool Save();
    void SearchFirma(const std::string& text);
    void TakeOverAdresse();
    void EnableFirmaFields();

    // Hooks of the firm's controls: a changed control that lost the focus marks the form.
    void OnKillFocusHandler() override { m_bChanged = true; }
    bool IsChanged() const { return m_bChanged; }

    CPerson m_Person;
    CAdresse m_AdressePrivat;
    CAdresse m_AdresseFirma;
    CAdresse m_AdresseSuche;
    CPAZ m_PAZ;
    CPotentiellerKunde m_PK;
    CPlz m_Plz;
    CVorgang m_Vorgang;

    CXComboBox m_cbAdressquelle, m_cbAnrede, m_cbTitel, m_cbMobilVorwahl, m_cbPosition, m_cbMobilVorwahlPrivat;
    CPkNameEdit m_editName;
    CPkVornameEdit m_editVorname;
    CXEdit m_editGeburtsdatum, m_editFirmenName, m_editFirmenName2, m_editStrasse, m_editPlz, m_editOrt;
    CXEdit m_editTelefonVorwahl, m_editTelefon, m_editDurchwahl, m_editTelefaxVorwahl, m_editTelefax;
    CXEdit m_editDurchwahlFax, m_editMobiltelefon, m_editEmail;
    CXEdit m_editPrivatStrasse, m_editPrivatPlz, m_editPrivatOrt, m_editPrivatTelefonVorwahl, m_editPrivatTelefon;
    CXEdit m_editMobiltelefonPrivat;
    CMyList m_Liste;
    CXLink m_linkNeueFirmendaten;
    CClickField m_btnSpeichern, m_btnVerwerfen, m_btnSchliessen, m_btnSuchen, m_btnUebernehmen;
    // The labels, painted by the form's own statics; the first two are the section headings.
    CXWnd m_Beschriftungen[22];

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSchliessen();
    void OnSuchen();
    void OnUebernehmen();
    void OnNeueFirmendaten();
    void OnChangeFirmenName();
    void OnKillfocusPlz();
    void OnKillfocusPrivatPlz();
    void OnKillfocusOrtStrasse();
    void OnKillfocusPrivatOrtStrasse();
    void OnKillfocusVorname();
    void OnKillfocusMobiltelefonPrivat();
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);

    DECLARE_MESSAGE_MAP()

  private:
    void ShowFirma();
    // The town of a known post code; the post code of a town with one.
    void fillOrt(CXEdit& plz, CXEdit& ort);
    void fillPlz(CXEdit& ort, CXEdit& strasse, CXEdit& plz);
    void FillLists();
    void CheckDuplicate();
    // Loads the person with its customer row and both addresses.
    void loadAll(int idPerson);
    // The typed values into the records.
    void takeControls();
    // After a refused store: whether another desk changed or deleted one of the loaded rows.
    bool anderswoGeaendert(const std::vector<std::pair<CTabelle*, unsigned>>& geladen);

    CWnd* m_pCaller = nullptr;
    int m_nIDTerminleger = 0;
    int m_nIDVermittler = 0;
    bool m_bChanged = false;
    bool m_bFilling = false;
};

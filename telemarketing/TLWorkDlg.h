#pragma once
// CTLWorkDlg: the work list of the telemarketing module, the left of the pair with the customer
// card. It lists the prospects of one appointment setter (mode 0, by next follow-up) or one
// agent (mode 1, by appointment); choosing a row loads the prospect into the card. From here
// prospects are added and edited, appointments set, data sheets printed and prospects given back.

#include "controls/XButton.h"
#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "lists/MyList.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"
#include "shell/BkDialog.h"
#include "telemarketing/PotentiellerKunde.h"
#include "telemarketing/Terminleger.h"

#include <string>

class CPkEditDlg;

class CTLWorkDlg : public CBkDialog
{
  public:
    explicit CTLWorkDlg(CWnd* parent);
    ~CTLWorkDlg() override;

    void SetTerminleger(int id);
    void SetVermittler(int id);
    void InitColumns();
    void FillList();
    void SetPartner(CWnd* card) { m_pPartner = card; }

    int GetMode() const { return m_nMode; }
    int GetIDTerminleger() const { return m_nIDTerminleger; }
    int GetIDVermittler() const { return m_nIDVermittler; }
    const std::string& GetSort() const { return m_strSort[m_nMode]; }
    CPkEditDlg* GetPkEditDlg() const { return m_pPkEditDlg; }

    CMyList m_Liste;
    CXEdit m_editName, m_editFirma;
    CXButton m_btnKunden;
    CXWnd m_ctrlKopf;
    CXLink m_linkHinzufuegen, m_linkBearbeiten, m_linkZurueckgeben, m_linkTermin, m_linkDatenblatt, m_linkModus,
        m_linkAdministration;

    CPotentiellerKunde m_PK;
    CPotentiellerKunde m_PKSuche;
    CTerminleger m_Terminleger;
    CUser m_User;
    CVermittler m_Vermittler;

    // The last data sheet file written, for whoever wants to look at it.
    std::string m_strDatenblatt;

    void OnColumnClick(int column);
    void OnTerminHinzufuegen();
    void OnModus();

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    void OnColumnclickListe(NMHDR* hdr, LRESULT* result);
    void OnChangeName();
    void OnChangeFirma();
    void OnSetfocusName();
    void OnSetfocusFirma();
    void OnKunden();
    void OnHinzufuegen();
    void OnBearbeiten();
    void OnZurueckgeben();
    void OnDatenblatt();
    void OnAdministration();
    LRESULT OnNeuLaden(WPARAM, LPARAM id);
    void OnSize(UINT type, int cx, int cy);
    void OnWindowPosChanged(void* pos);

    DECLARE_MESSAGE_MAP()

  private:
    // Sets the sort of the current mode; true (and the list refilled, the prospect selected
    // again) when it differs from the one in use.
    bool setSort(const std::string& sort);
    void search(bool byName, const std::string& text);
    void enableLinks();
    void postToCard(int idPerson);

    int m_nMode = 0;
    int m_nIDTerminleger = 0;
    int m_nIDVermittler = 0;
    std::string m_strSort[2];
    CWnd* m_pPartner = nullptr;
    CPkEditDlg* m_pPkEditDlg = nullptr;
    bool m_bSearching = false;
};

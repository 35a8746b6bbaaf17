#pragma once
// CThingsSelDlg: the catalogues, named selections of items, with the items of the chosen one.
// Catalogues made, renamed and deleted are kept by "Speichern" and taken back by "Abbrechen";
// items are added from the item list's selection and removed at once.

#include "controls/XButton.h"
#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "lists/MyList.h"
#include "things/ThingSelList.h"
#include "things/ThingsDeckblattDlg.h"
#include "things/catalogue/Thing.h"
#include "things/catalogue/ThingSel.h"
#include "things/catalogue/XSelection.h"
#include "things/ThingsDialog.h"

#include <memory>

class CListe;
class CThingsListDlg;

class CThingsSelDlg : public CThingsDialog
{
  public:
    explicit CThingsSelDlg(CWnd* parent);
    ~CThingsSelDlg() override;

    void LoadCatalogues();
    void LoadItems();
    void OnOwnerSelectionChanged();
    void SetOwnerList(CListe* list) { m_pOwnerList = list; }
    CThingsDeckblattDlg* GetDeckblattDlg() const { return m_pDeckblatt.get(); }
    const CString& GetSortColumn() const { return m_strSortColumn; }
    const CString& GetSortDirection() const { return m_strSortDirection; }

    CXEdit m_Titel;
    CThingSelList m_Kataloge;
    CMyList m_Artikel;
    CXLink m_linkHinzu, m_linkBearbeiten, m_linkLoeschen, m_linkDeckblatt, m_linkAuswahl, m_linkEntfernen, m_linkPdf,
        m_linkSpeichern, m_linkAbbrechen;
    CXButton m_Briefpapier, m_Deckblatt, m_PrintedBy;
    CThingSel m_Sel;
    CXSelection m_XSel;

    void OnHinzu();
    void OnBearbeiten();
    void OnLoeschen();
    void OnDeckblatt();
    void OnAuswahl();
    void OnEntfernen();
    // One catalogue PDF per selected catalogue, opened when written.
    void OnPdf();
    void OnSpeichern();
    void OnCancel() override;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnKatalogeChanged(NMHDR* hdr, LRESULT* result);
    void OnArtikelChanged(NMHDR* hdr, LRESULT* result);
    void OnArtikelDblclk(NMHDR* hdr, LRESULT* result);
    void OnKatalogeDblclk(NMHDR* hdr, LRESULT* result);
    void OnKatalogeColumnclick(NMHDR* hdr, LRESULT* result);
    LRESULT OnThingChanged(WPARAM, LPARAM id);
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

  private:
    CThing m_Thing;
    CUserVal m_UserVal;
    CString m_strSortColumn, m_strSortDirection;
    CThingsListDlg* m_pOwner = nullptr;
    CListe* m_pOwnerList = nullptr;
    std::unique_ptr<CThingsDeckblattDlg> m_pDeckblatt;
    CSize m_sizeLast;
};

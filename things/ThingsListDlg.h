#pragma once
// CThingsListDlg: the working window of the catalogue, modeless on the module's form. It lists
// the entries of one category (with a clickable path back up), of all items, or of a word
// search, with six locators over the columns, sorting by column and the command links below.
// CThingsFindEdit is a locator, CThingsWordEdit the search box.

#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "lists/MyList.h"
#include "things/ListeThings.h"
#include "things/catalogue/Thing.h"
#include "things/catalogue/ThingValue.h"
#include "things/ThingsDialog.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CMyGridDlg;
class CThingsSelDlg;
class CTable;
class CThingsEditDlg;

class CThingsFindEdit : public CXEdit
{
  public:
    CListe* m_pListe = nullptr;

  protected:
    bool OnKeyDown(UINT key) override;
};

class CThingsWordEdit : public CXEdit
{
  public:
    CThingsWordEdit();
    void CompleteInput(CString& text) override;
};

class CThingsListDlg : public CThingsDialog
{
  public:
    explicit CThingsListDlg(CWnd* owner);
    ~CThingsListDlg() override;

    void SetCategory(unsigned id);
    void LoadList();
    // Reaches down to 17 pixels above the owner's bottom edge; also when the owner changes size.
    void FitToOwner();
    void UpdateButtons();
    void SearchWords(const std::string& words);
    // Whether the selection allows the link's command (the enabling rules); the link is enabled
    // when it does and its command is there.
    bool LinkRuleAllows(int id) const;

    // Takes a sort expression only when it is one of the list's own (" DESC" allowed).
    bool SetSort(const std::string& sort);

    unsigned GetCategory() const { return m_nCategory; }
    const std::string& GetSearchWords() const { return m_strSearchWords; }
    bool IsAllItems() const { return m_bAllItems; }
    const CString& GetSortColumn() const { return m_strSortColumn; }
    const CString& GetSortDirection() const { return m_strSortDirection; }

    // The controls, in the order of the layout's members.
    CXLink m_linkKataloge, m_linkExport, m_linkWerte, m_linkKopieren, m_linkEntfernen, m_linkAlle,
        m_linkUmziehen;
    CXLinkList m_Pfad;
    CXLink m_linkEinordnen, m_linkImport;
    CXWnd m_Titel, m_SucheLabel;
    CThingsWordEdit m_Suche;
    CThingsFindEdit m_FindNo, m_FindRegal, m_FindLager, m_FindFach, m_FindName, m_FindForeignID;
    CXLink m_linkHinzufuegen;
    CListeThings m_Liste;
    CXLink m_linkBearbeiten, m_linkLoeschen;

    CThing m_Thing;

    // The item commands. EditThing opens the entry's edit window (0: a new entry), reusing the
    // window that has it.
    CThingsEditDlg* EditThing(unsigned id);
    void OnHinzufuegen();
    void OnEdit();
    void OnLoeschen();
    void OnEinordnen();
    void OnUmziehen();
    void OnEntfernen();
    void OnKopieren();
    void OnWerte();
    void OnExport();
    void OnKataloge();
    CThingsSelDlg* GetSelDlg() const { return m_pSelDlg.get(); }
    void OnImport();
    // Reads rows of "SAP Nr.;Artikel"; the message that sums up what was done.
    std::string ImportThings(CTable& table);
    const std::vector<std::unique_ptr<CThingsEditDlg>>& GetEditDlgs() const { return m_EditDlgs; }
    CMyGridDlg* GetGridDlg() const { return m_pGridDlg.get(); }

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);
    void OnColumnclickListe(NMHDR* hdr, LRESULT* result);
    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    LRESULT OnPfad(WPARAM, LPARAM id);
    LRESULT OnThingChanged(WPARAM, LPARAM id);
    LRESULT OnGridChanged(WPARAM, LPARAM);
    void OnAlle();
    void OnKillfocusSuche();
    void OnSetfocusNo();
    void OnSetfocusName();
    void OnSetfocusLager();
    void OnSetfocusRegal();
    void OnSetfocusFach();
    void OnSetfocusForeignID();
    void OnChangeNo();
    void OnChangeName();
    void OnChangeLager();
    void OnChangeRegal();
    void OnChangeFach();
    void OnChangeForeignID();
    void OnSize(UINT type, int cx, int cy);
    void OnWindowPosChanged(void* pos);

    DECLARE_MESSAGE_MAP()

  private:
    struct Locator;
    static const Locator kLocators[6];
    CThingsFindEdit& locator(const Locator& l);
    void emptyOtherLocators(int id);
    void locate(int id);
    void resetPath();
    static bool commandBuilt(int id);
    std::vector<unsigned> selectedIDs();
    void placeSelected(const char* title, const char* choose, bool move);
    // After a command that changed entries: no selection, the links, the list.
    void afterChange();
    // Refuses a placement that would close a cycle, with the message; true when refused.
    bool refuseCycle(unsigned category, unsigned thing);

    std::vector<std::unique_ptr<CThingsEditDlg>> m_EditDlgs;
    std::unique_ptr<CMyGridDlg> m_pGridDlg;
    std::unique_ptr<CThingsSelDlg> m_pSelDlg;
    CThing m_GridThing;

    // The command links' rules as UpdateButtons found them last.
    std::map<int, bool> m_LinkRules;
    unsigned m_nCategory = 0;
    std::string m_strSearchWords;
    CString m_strSortColumn = "T.No";
    CString m_strSortDirection;
    bool m_bAllItems = false;
    CUserVal m_UserVal;
};

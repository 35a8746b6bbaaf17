#pragma once
// CThingsParentListDlg: picks one catalogue entry by walking down the category tree. The
// caller sets the title, the texts of the confirming links, the mode and the entry being
// placed (which, with everything below it, is never offered), runs it modally and reads the
// picked entry and which link ended it.

#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "lists/MyList.h"
#include "things/catalogue/Thing.h"
#include "things/ThingsDialog.h"

#include <string>
#include <vector>

class CThingsParentListDlg : public CThingsDialog
{
  public:
    explicit CThingsParentListDlg(CWnd* parent = nullptr);

    unsigned GetSelectedID() const { return m_Thing.ID; }
    bool SecondChoiceTaken() const { return m_bSecondChoice; }
    unsigned GetCategory() const { return m_nCategory; }
    void ShowCategory(unsigned id);
    void LoadList();

    // Set before the dialog runs.
    std::string m_strTitle;
    std::string m_strAuswaehlen;
    std::string m_strKopieren;
    bool m_bItemsMode = false;
    bool m_bSecondChoiceHidden = false;
    // The entry being placed: neither it nor any entry below it can be picked.
    unsigned m_nPlacedID = 0;

    CXWnd m_Titel;
    CXLinkList m_Pfad;
    CMyList m_Liste;
    CXLink m_linkAuswaehlen, m_linkKopieren, m_linkAbbrechen;
    CThing m_Thing;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);
    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    LRESULT OnPfad(WPARAM, LPARAM id);
    void OnAuswaehlen();
    void OnKopieren();
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

  private:
    void updateLinks();

    CThingPC m_PC;
    bool m_bSecondChoice = false;
    unsigned m_nCategory = 0;
    std::vector<unsigned> m_Excluded;
};

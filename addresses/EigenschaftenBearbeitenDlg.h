#pragma once
// "Eigenschaften bearbeiten": the property texts of one object. The left list holds the catalogue
// texts the object does not carry, the right list those it carries; a double click moves a text
// across. The edit box adds texts to the catalogue or renames the one marked on the left.
//
// Every change is written at once; OK keeps them, Cancel takes all of them back on the link
// table and its catalogue. The caller sets m_nIDObject and m_pEigenschaft before DoModal.

#include "addresses/ListeEigenschaften.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/records/Eigenschaft.h"

class CEigenschaftenBearbeitenDlg : public CDialog
{
  public:
    explicit CEigenschaftenBearbeitenDlg(CWnd* parent = nullptr);
    ~CEigenschaftenBearbeitenDlg() override;

    int m_nIDObject = 0;
    CEigenschaft* m_pEigenschaft = nullptr;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnDblclkFrei(NMHDR* hdr, LRESULT* result);
    void OnDblclkZugeordnet(NMHDR* hdr, LRESULT* result);
    void OnItemchangedFrei(NMHDR* hdr, LRESULT* result);
    void OnHinzufuegen();
    void OnLoeschen();
    void OnChangeText();
    void OnKillfocusText();

    DECLARE_MESSAGE_MAP()

  private:
    void reload();
    void markChanged();
    void setText(const CString& text);

    CListeEigenschaften m_ListeFrei;
    CListeEigenschaften m_ListeZugeordnet;
    bool m_bModified = false;
    bool m_bSetting = false;
};

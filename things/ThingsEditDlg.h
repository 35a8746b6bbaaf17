#pragma once
// CThingsEditDlg: the window in which one catalogue entry is edited, modeless and hidden until
// an entry is loaded. Every committed field writes the entry and its shop data at once; the
// list commands write at once too. "Speichern" keeps what was written, "Abbrechen" takes back
// what the window's records noted.

#include "things/catalogue/ThingPic.h"
#include "controls/XButton.h"
#include "controls/XComboBox.h"
#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/XPictureCtrl.h"
#include "controls/XWnd.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "lists/MyList.h"
#include "things/ListeThingPic.h"
#include "things/catalogue/Thing.h"
#include "things/catalogue/ThingValue.h"
#include "things/ThingsDialog.h"

#include <set>
#include <string>
#include <vector>

class CXPictureEditDlg;

class CThingsEditDlg : public CThingsDialog
{
  public:
    explicit CThingsEditDlg(CWnd* parent);
    ~CThingsEditDlg() override;

    void LoadThing(unsigned id);
    unsigned GetThingID() const { return m_Thing.ID; }
    void WriteThing();
    virtual void SelectNextPicture();

    // The file name a picture is saved under: SAP number (or "xxxxxx"), "_", position.
    static std::string PictureFileName(const std::string& foreignID, int pos);

    void RefillDocuments();
    void RefillCategories();
    void RefillPictures();
    void RefillRelated();

    CXComboBox m_Type, m_ME, m_Lager;
    CXButton m_Kategorie, m_Shopformat;
    CXEdit m_Datum, m_SAP, m_Name, m_Text, m_ID, m_Menge, m_Regal, m_Fach, m_VK, m_EK, m_Gewicht,
        m_Code1, m_Code2;
    CXWnd m_lGewicht, m_lEK, m_lVK, m_lCode1, m_lCode2, m_lDatum, m_lSAP, m_lID, m_lMenge, m_lME, m_lLager,
        m_lRegal, m_lFach;
    CMyList m_Kategorien, m_Related, m_Dokumente;
    CListeThingPic m_Bilder;
    CXPictureCtrl m_Picture;
    CXLink m_linkKatHinzu, m_linkKatEntf, m_linkRelHinzu, m_linkRelEntf;
    CXLink m_linkDokHinzu, m_linkDokLoeschen, m_linkDokSpeichern, m_linkDokErsetzen;
    CXLink m_linkBildHinzu, m_linkBildEntf, m_linkBildSpeichern, m_linkBildBearbeiten, m_linkBildUp,
        m_linkBildDown, m_linkBildMove, m_linkBildExport, m_linkBildReload;
    CXLink m_linkPdf, m_linkHtml, m_linkValues, m_linkCopy, m_linkSpeichern, m_linkAbbrechen;

    CUserVal m_Settings;
    CThing m_Thing;
    CThing m_NameLookup;
    CThingPC m_PCList;
    CThingPC m_PCWriter;
    CThingAtt m_AttSelected;
    CThingAtt m_AttAdded;
    CThingPic m_PicSelected;
    CThingPic m_PicAdded;
    CThingDeal m_Deal;
    CThingRelated m_Rel;
    CXPicturePopup m_Popup;
    CXPictureEditDlg* m_pPictureEditor = nullptr;
    bool m_bWritten = false;
    unsigned m_nShownPicture = 0;

    void OnSpeichern();
    void OnCancel() override;
    void OnKatHinzu();
    void OnKatEntf();
    void OnRelHinzu();
    void OnRelEntf();
    void OnValues();
    void OnCopy();
    void OnPdf();
    void OnHtml();
    void OnDokHinzu();
    void OnDokLoeschen();
    void OnDokSpeichern();
    void OnDokErsetzen();
    void OpenDocument();
    void OnBildHinzu();
    void OnBildEntf();
    void OnBildSpeichern();
    void OnBildUp();
    void OnBildDown();
    void OnBildMove();
    void OnBildExport();
    void OnBildReload();
    void OpenPictureEditor();
    // A double click in the picture list's column.
    void PictureColumnClicked(int column);
    void ImportPictures(const std::vector<std::string>& paths);

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnKillFocusHandler() override;
    void OnKategorieClicked();
    void OnKategorienChanged(NMHDR* hdr, LRESULT* result);
    void OnRelatedChanged(NMHDR* hdr, LRESULT* result);
    void OnDokumenteChanged(NMHDR* hdr, LRESULT* result);
    void OnDokumenteDblclk(NMHDR* hdr, LRESULT* result);
    void OnBilderChanged(NMHDR* hdr, LRESULT* result);
    void OnBilderDblclk(NMHDR* hdr, LRESULT* result);
    LRESULT OnPictureClicked(WPARAM, LPARAM);
    LRESULT OnPictureEntryChanged(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

  private:
    void showThing();
    // The entry's own fields, without its offer.
    void showThingFields();
    void fillStockCombo();
    void fillUnitCombo();
    void notifyParent();
    // Whether a field holds typing that has not been written yet.
    bool typingPending();
    void endWindow(int result);
    std::vector<CTabelle*> undoTables();
    void movePicture(bool up);
    // Whether the placement of the entry into the category would close a cycle; says so.
    bool refuseCycle(unsigned category, unsigned thing);

    CWnd* m_pParent = nullptr;
    // While hidden by "Abbrechen", a field's late focus loss writes nothing.
    bool m_bSuppressWrites = false;
};

#pragma once
// CImmobilienDeckblattPictureDlg: one picture per proposal page of a property (the cover and
// six further pages), kept as links of the property, the page and a picture of the picture
// store. Everything is written at once; the dialog only closes.

#include "controls/XComboBox.h"
#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "controls/XPictureCtrl.h"
#include "immoass/property/ImmoBild.h"
#include "immoass/property/Immobilie.h"
#include "shell/BkDialog.h"

#include <string>

class CImmobilienDeckblattPictureDlg : public CBkDialog
{
  public:
    explicit CImmobilienDeckblattPictureDlg(CWnd* parent = nullptr);
    ~CImmobilienDeckblattPictureDlg() override;

    // The file the cover shows while nothing else is chosen.
    static std::string DefaultCover();

    CImmobilie m_Immobilie;
    CXComboBox m_comboSeite;
    CXEdit m_editTitel;
    CXLink m_linkHinzufuegen;
    CXLink m_linkEntfernen;
    CXLink m_linkSchliessen;
    CXLink m_linkAuswahl;
    CXPictureCtrl m_Picture;
    CXPicturePopup m_Popup;
    unsigned m_nType = 0;
    unsigned m_nIDXPic = 0;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSeite();
    void OnHinzufuegen();
    void OnEntfernen();
    void OnAuswahl();
    LRESULT OnPictureClicked(WPARAM, LPARAM);
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

  private:
    void refresh();
    // Links the picture to the current page; the cover also keeps it in the property row.
    // False when the property's store was refused (the user was told).
    bool verknuepfen(unsigned idXPic);
    // The cover's column of the property (other pages have none); false when refused.
    bool titelbildSpeichern(unsigned idXPic);

    CXPicture m_XPicture;
    CImmoBild m_ImmoBild;
    int m_cx = 0;
    int m_cy = 0;
};

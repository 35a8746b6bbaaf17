#pragma once
// CImmobilienPrintOptions: "Berechnung anzeigen / drucken", the print dialog of the assistant's
// view. It keeps the user's print layouts (pages, order, print flags, overall table and
// calculation tables), the options of the printout, and runs the financing proposal as HTML
// (shown in the main window) or as PDF. The caller fills the record and the address, may hand
// over its take-over state, and takes the record back on IDOK.
//
// Layout, table, title, administration-column, partner, expert and kitchen-text changes are
// stored at once; the other options are stored on OK and at the start of every run.

#include "core/Global.h"
#include "core/UserVal.h"
#include "immoass/lists/ListPages.h"
#include "immoass/lists/ListPrintTables.h"
#include "immoass/property/ImmoLayout.h"
#include "immoass/property/Erwerber.h"
#include "immoass/property/Immobilie.h"
#include "immoass/view/BerichtLauf.h"
#include "immoass/financingdialogs/FinanzierungUebernahme.h"
#include "lists/MyList.h"
#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvimmoass/records/Adresse.h"

#include <functional>
#include <string>

class CImmobilienPrintOptions : public CDialog
{
  public:
    // How the application shows a written report and sets its browser's page setup; the
    // application installs both (without them nothing is shown and nothing is set).
    using Anzeige = std::function<void(const CString& pfad)>;
    using Seiteneinrichtung = std::function<void(const char* orientation)>;
    static void SetAnzeige(Anzeige anzeige);
    static void SetSeiteneinrichtung(Seiteneinrichtung einrichtung);

    explicit CImmobilienPrintOptions(CWnd* parent = nullptr);
    ~CImmobilienPrintOptions() override;

    // Where "Nur Tabellen" writes its file: the program folder when the user may write there,
    // else the user's private data folder.
    static std::string StandardAusgabepfad(const char* name);
    // The same for another program folder.
    static std::string StandardAusgabepfad(const char* name, const std::string& programm);

    // Stores the options of the controls (also the property's changed fields); false when
    // another desk changed the property meanwhile (told, and the fields show it as it now is).
    bool SaveOptions();
    void UpdateControls();
    void UpdateLayoutControls();

    // A prepared report property (released by the run); 0 when none could be made.
    int PrepareProperty();
    // Writes the proposal of the layout, or the one PDF page titled `page`.
    void RunReport(unsigned idLayout, const std::string& page);
    void ShowAndClose();
    void ShowTablesOnly(unsigned idLayout);

    // Fills a font combo (the hidden ones are never filled by the dialog): an empty first
    // entry, then one per font file of the font configuration, sorted by file name: the name,
    // followed by " (family)" when the TrueType family name can be read.
    static void SchriftartenFuellen(CComboBox& combo);

    // What the layout and the prepared report property give the HTML passes.
    BerichtDaten LeseBerichtDaten(unsigned idLayout, int handle);

    // The file the last run wrote (the PDF with PDF output), for the mail's attachment.
    const std::string& GetAnhang() const { return m_strAnhang; }
    // The total pages of the last HTML run.
    int GetLetzteSeitenzahl() const { return m_nLetzteSeitenzahl; }
    // The output pass's calls; the program's report functions unless a test sets others.
    CBerichtAufrufe* m_pAufrufe = nullptr;

    CImmobilie m_Immobilie;
    CAdresse m_Adresse;
    CFinanzierungUebernahme* m_pUebernahme = nullptr;
    CImmoLayout m_Layout;
    CImmoassTab m_Tab;

    // The exchanged values.
    int m_nPDF = 1;
    int m_nRAP = 0;
    int m_nZQD = 0;
    int m_nSeitenzahlen = 1;
    int m_nSteuerVon = 0;
    int m_nSteuerBis = 0;
    int m_nTabellenVon = 0;
    int m_nTabellenBis = 0;
    std::string m_strAusgabepfad;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    void OnLayoutNameVerlassen();
    void OnLayoutItemchanged(NMHDR* hdr, LRESULT* result);
    void OnLayoutHinzufuegen();
    void OnLayoutLoeschen();
    void OnGesamttabelle();
    void OnGesamttabelleBearbeiten();
    void OnTabellenClick(NMHDR* hdr, LRESULT* result);
    void OnTabellenDblclk(NMHDR* hdr, LRESULT* result);
    void OnTabellenItemchanged(NMHDR* hdr, LRESULT* result);
    void OnSubText();
    void OnOhneVertraute();
    void OnTabelleHinzufuegen();
    void OnTabelleBearbeiten();
    void OnTabelleLoeschen();
    void OnSeitenRclick(NMHDR* hdr, LRESULT* result);
    void OnAlleDrucken();
    void OnKeineDrucken();
    void OnSeiteHoch();
    void OnSeiteRunter();
    void OnHtml();
    void OnPdf();
    void OnTitelVerlassen();
    void OnVerwaltungVerlassen();
    void OnGrafiken();
    void OnNurTabellen();
    void OnPartnerbuero();
    void OnKuechentexte();
    void OnSachverstaendiger();
    void OnZuordnen();
    void OnAusgabedatei();
    void OnMonitor();
    void OnEmail();
    void OnWzk();
    void OnSchriftNormal();
    void OnSchriftFett();
    void OnSchriftNormalSetzen();
    void OnSchriftFettSetzen();
    void OnEinkommensteuertabelle();

    DECLARE_MESSAGE_MAP()

  public:
    CMyList m_ListeLayouts;
    CListPages m_ListePages;
    // The hint on the settings of pages that have no template.
    CToolTipCtrl m_KeineVorlage;
    CListPrintTables m_ListeTabellen;
    CComboBoxBasis m_comboVermittler;
    CClickField m_btnMonitor;
    CSpinButtonCtrl m_Spins[6];
    // The tool buttons above the page list: all, none, up, down, HTML, PDF.
    CClickField m_btnWerkzeug[6];
    // The output button shown pressed (HTML or PDF).
    int GetGedrueckteAusgabe() const { return m_nGedrueckt; }
    CComboBox m_comboSchriftNormal;
    CComboBox m_comboSchriftFett;

  private:
    // The controls from the values, and back.
    void werteZeigen();
    // The property's fields of the dialog, and its store of them (see SaveOptions).
    void objektZeigen();
    bool objektSpeichern();
    void werteLesen();
    void layoutsLaden(unsigned auswahl);
    void tabellenLaden(unsigned auswahl);
    // The selected layout loaded; its id, 0 with none or several.
    unsigned gewaehltesLayout();
    // The selected table, read anew unless `neuLesen` is false and it is loaded already; its
    // id, 0 with none or several.
    unsigned gewaehlteTabelle(bool neuLesen = true);
    void tabelleBearbeiten(unsigned idTab);
    void pfadZeigen();
    int startjahr() const;
    // Brings the stored year ranges into start year y ... y + 49 (tables y / y + 15, tax view
    // y / y + 2 where they lie outside).
    void jahreEinpassen(int y);
    std::string text(int id);
    void setText(int id, const std::string& text);
    bool checked(int id);
    void check(int id, bool on);
    void enable(int id, bool on);
    void seiteneinrichtung(const char* orientation);

    CErwerber m_Erwerber;
    CUserVal m_UserVal;
    CVermittler m_Vermittler;
    CString m_strVermittler;
    std::string m_strAnhang;
    int m_nLetzteSeitenzahl = 0;
    // Whether a PDF run opens its file; the run for the mail does not.
    bool m_bOeffnen = true;
    // The lists react to selections once the dialog has set them up.
    bool m_bBereit = false;
    int m_nGedrueckt = 0;
};

#pragma once
// CThingValuesDlg: the values of one catalogue entry in a grid, one row per value definition
// that applies to it, with name, unit and value. Values belong to the entry and are written at
// once; definitions are shared by all entries, and their changes are kept by "Speichern" and
// taken back by "Abbrechen". CThingValuesGrid is its grid, which reports each cell edit.

#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "platform/grid/GridCtrl.h"
#include "things/catalogue/Thing.h"
#include "things/catalogue/ThingValue.h"
#include "things/ThingsDialog.h"

#include <string>

class CThingValuesDlg;

class CThingValuesGrid : public CGridCtrl
{
  public:
    void OnEndEditCell(int row, int column, CString text) override;
    void SetStretchColumn(int column);
    void StretchColumn();

    int m_nStretchColumn = -1;
    CThingValuesDlg* m_pOwner = nullptr;

  protected:
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};

class CThingValuesDlg : public CThingsDialog
{
  public:
    explicit CThingValuesDlg(CWnd* parent = nullptr);

    void OnCellEdited(int row, int column, const std::string& text);
    void FillGrid();
    bool IsEditMode() const { return m_bEditMode; }

    // The entry; the caller loads it before the dialog runs.
    CThing m_Thing;
    CThingValue m_Value;
    CThingValDef m_ValDef;

    CXEdit m_Titel, m_Name;
    CThingValuesGrid m_Grid;

    void OnHinzufuegen();
    void OnBearbeiten();
    void OnLoeschen();
    void OnSpeichern();

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

  private:
    bool m_bEditMode = false;
};

#pragma once
// The query grid: shows the rows of one SQL query under a title row and writes each finished
// cell edit at once into the bound member of its table object, with an undo record, so that
// the owner can keep the changes (ClearUndoList) or revert them (UndoChanges).

#include "core/Tabelle.h"
#include "family/kvdata/records/GridZeilen.h"
#include "platform/grid/GridCtrl.h"

#include <string>
#include <vector>

class CMyGridCtrl : public CGridCtrl
{
  public:
    // A column: the field of the result row it shows and, where it is editable, the member of
    // the table object that an edit writes. Types: 1 and 5 money (CMoney*), 2 date (CDatum*),
    // 4 whole number (int*), any other text (std::string*). Format: 0 left, 1 centred, 2 right.
    struct Column
    {
        std::string title;
        int width = 80;
        std::string field;
        UINT format = 0;
        int type = 0;
        int decimals = -1;
        void* member = nullptr;
    };

    CMyGridCtrl(int rows = 0, int columns = 0, int fixedRows = 0, int fixedColumns = 0);
    ~CMyGridCtrl() override;

    void SetTabelle(CTabelle& table) { m_pTabelle = &table; }
    CTabelle* GetTabelle() const { return m_pTabelle; }
    int AddColumn(const char* title, int width, const char* field, UINT format = 0, int type = 0,
                  int decimals = -1, void* member = nullptr);
    // Formats the query once; LoadData runs the text as it stands.
    void SetQueryString(const char* format, ...) __attribute__((format(printf, 2, 3)));
    const std::string& GetQuerystring() const { return m_strQuery; }
    // Runs the query and shows its rows under the title row; without a query the grid shows
    // the titles only.
    virtual void LoadData();
    // Asks, then deletes the selected rows through the table object (with undo records).
    int DeleteSelected();
    void SetStrechColNo(int column);

    // True once an edit or a delete went to the table since the last load.
    bool Changed() const { return m_bChanged; }
    // The grid's own dialog has no OK and Cancel buttons to relabel.
    void DoNotSetSpeichernAbbrechen(bool on = true) { m_bDoNotSetSpeichern = on; }

    void OnEndEditCell(int row, int column, CString text) override;
    // The cell text of a value as the column shows it.
    static std::string DisplayText(const Column& column, const std::string& value);

  private:
    void markChanged();
    void releaseResult();

    CTabelle* m_pTabelle = nullptr;
    std::vector<Column> m_Columns;
    std::string m_strQuery;
    CGridZeilen m_Zeilen;
    CTabelle m_Reader;
    bool m_bChanged = false;
    bool m_bDoNotSetSpeichern = false;
    int m_nStretchColumn = -1;
};

#pragma once
// What the set-meal and set-workout editors share, on the lined-record base: one set at a time, its
// name and its lines in a grid over the window's buffer table. A window gives its store and words in
// a Setup and supplies the grid, the line dialog and the chooser; the lined-record base stores a new
// set when its first line is added, and deletes it again on Cancel.

#include <QRect>
#include <QStringList>

#include "editing/EntryDialog.h"
#include "editing/LinedRecordEditor.h"

class NavigatorBar;
class QLineEdit;
class QTableView;
class RecordCursor;
class RecordTableModel;

class SetEditor : public LinedRecordEditor {
    Q_OBJECT
public:
    // The store of the sets, their lines and the buffer; every routine throws AppError on failure.
    struct Store {
        void (*loadRecords)(RecordCursor& cursor);  // the sets by name: ID, the name column, DietCode, ...
        qint32 (*insertRecord)(const QString& name, qint32 dietCode);
        // Stores the set (inserted when code is 0) and its buffered lines in one transaction.
        qint32 (*storeRecord)(qint32 code, const QString& name, qint32 dietCode);
        void (*deleteRecord)(qint32 code);  // the set and its stored lines
        void (*createBuffer)();
        void (*dropBuffer)();
        void (*clearBuffer)();
        void (*loadBuffer)(qint32 code);  // the buffer from the set's stored lines
        const QStringList& (*gridColumns)();
    };
    // What tells one set editor from the other.
    struct Names {
        const char* recordsCursor;  // object names of the sets' and the lines' cursors
        const char* linesCursor;
        const char* moveCompleteProcedure;  // error scopes named after the window's own handlers
        const char* getCodeProcedure;
    };
    struct Words {
        QString nameColumn;   // the set's name column
        QString newName;      // the name a new set starts with
        QString titlePrefix;  // the title before the diet's name
        QString kind;         // what the finder and the copy window are told ("SetMeals", ...)
    };
    struct Messages {
        QString leaveQuestion;   // ",2"
        QString missingName;     // Save without a name, ",1"
        QString deleteQuestion;  // before Delete, followed by the set's name
    };
    struct Setup {
        Names names;
        Words words;
        Messages messages;
        Store store;
    };

    // Rebuilds the grid, the line buttons and the window's totals from the buffer.
    virtual void BindGrid() = 0;

    // The open set's code, for the line dialog and the copy window (set by Save, Find and GetCode).
    qint32 TheSetCode = 0;

    // --- the controls every set editor has ---
    QLineEdit* txtName = nullptr;
    QPushButton* cmdFind = nullptr;
    QTableView* dgrItems = nullptr;
    QPushButton* cmdAddEntry = nullptr;
    QPushButton* cmdUpdateEntry = nullptr;
    QPushButton* cmdDeleteEntry = nullptr;
    NavigatorBar* Adodc1 = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdToJournal = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    SetEditor(const QString& formName, const Setup& setup, QWidget* parent);

    // --- building, in the order the controls take the focus ---
    QPushButton* makeButton(const char* name, const QString& caption, const QString& tip, QRect where);
    void buildNameRow();
    void buildGrid(int top);
    void buildLineButtons(int top);
    void buildCommands(const QString& navigatorPrefix, int navigatorTop, int top, const QString& toJournalTip);

    // Loads the sets and shows the first; the window calls it last in its constructor.
    void Form_Load();
    // Read when the window opens, before the sets load.
    virtual void loadWindowData() {}
    // The window opened on stored sets (not on a new one).
    virtual void setsFound() {}

    void BindControls();

    // --- the grid ---
    virtual void FormatGrid() = 0;
    void ClearGrid();
    void SetButtons();
    // What New clears besides the grid; nothing unless the window says so.
    virtual void ClearTotal() {}

    // --- the lines ---
    virtual void cmdAddEntry_Click() = 0;
    void cmdUpdateEntry_Click();
    virtual void cmdDeleteEntry_Click();

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void SetFormNew() override;
    void NoRecords() override;

    bool WillMove() override { return Adodc1_WillMove(); }
    void MoveComplete() override;
    bool saveRecord() override;
    void discardChanges() override;

    const Setup m_setup;
    RecordCursor* const m_records;   // the sets
    RecordCursor* const m_lineRows;  // the lines in the grid
    RecordTableModel* m_lines = nullptr;

private:
    bool Adodc1_WillMove();
    void txtName_Change();
    void SetRecordsNew();
    void startNew();
    bool Validate();

    void cmdNew_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdFind_Click();
    void cmdToJournal_Click();
};

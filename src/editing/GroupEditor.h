#pragma once
// The window over a table of groups, the base of frmFoodGroups and frmExerciseGroup: the concrete
// window names its controls and texts and supplies its store. A code given up by Cancel is not
// offered again while the window stays open; a chosen picture is stored only with its own group.

#include <QColor>

#include "platform/BoundQuery.h"
#include "platform/RecordEditor.h"

class NavigatorBar;
class PictureSlot;
class QLabel;
class QTableView;
class RecordTableModel;
class ValidatedField;

class GroupEditor : public RecordEditor {
    Q_OBJECT
public:
    // What tells one group window from another: its names, columns, colours and texts.
    struct Setup {
        QString form;    // the window's name in error reports
        QString cursor;  // the cursor's objectName; its move handler is reported as <cursor>_MoveComplete
        QString codeColumn;
        QString descriptionColumn;
        // The stored picture's length in bytes (Null when there is none): the rows hold no picture, so
        // that listing the groups reads none. A picture chosen or removed here is held as its bytes
        // (or Null) once stored.
        QString pictureColumn;
        QColor background;
        QString frameCaption;
        QString frameName;
        QString gridName;
        QString descriptionCaption;
        QString descriptionLabelName;  // empty: the label has no name and no buddy
        QString pictureBoxName;
        QString noPictureName;
        QString navigatorPrefix;             // "... Record: "
        QString titlePrefix;                 // followed by the diet's name
        QString newCaption = CancelCaption;  // the cancel button's caption while a new group is open
        QString leaveQuestion;               // empty: the editor base's
        QString descriptionMissing;          // ",1" message
        QString originalGroupRefused;        // ",1" message
        QString pictureAdvice;               // ",1" message
        bool buttonsAutoDefault = true;
        // Whether the background click re-checks the description only after the description was left
        // with its check passed (otherwise after any leaving).
        bool recheckOnlyAfterPassedLeave = false;
        // Whether the small procedures (reading, Save, Cancel, the move handler) number their steps
        // in error reports, or report step 0.
        bool numberEveryStep = true;

        // The table's store.
        std::function<qint32()> highestCode;
        std::function<void(RecordCursor& cursor)> loadGroups;
        // The statement that reads the stored picture of the group of `code`: read only when the group
        // is shown, off the window's thread.
        std::function<BoundQuery(const QVariant& code)> pictureQuery;
        // The code (as stored in the code column) following `lastCode`.
        std::function<QVariant(const QString& lastCode)> nextCode;
        // `picture` invalid: the stored picture stays; Null: removed; bytes: the new picture.
        std::function<void(bool isNew, const QVariant& code, const QString& description, const QVariant& picture)>
            saveGroup;
        std::function<bool(const QVariant& code)> isOriginalGroup;
    };

    QWidget* Picture1 = nullptr;
    NavigatorBar* Adodc1 = nullptr;
    ValidatedField* txtDescription = nullptr;
    PictureSlot* pictureSlot = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdUpt = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    GroupEditor(Setup setup, QWidget* parent);

    // Reads the groups and shows the first; the concrete window's constructor calls it last.
    void Form_Load();

    // Opens the delete dialog for the group; the groups are read again afterwards.
    virtual void deleteGroup(const QVariant& code) = 0;

    RecordCursor* groups = nullptr;
    QTableView* grid = nullptr;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void step(ErrorScope& scope, int n) const;
    void GetMaxSeq();
    void BindGrid();
    void BindControls();
    void FormatGrid();
    void groups_MoveComplete();
    bool Adodc1_WillMove();
    bool Changed() const;
    // What the description box holds, to store: the stored text itself while the box shows what it can
    // of it unchanged.
    QString boxDescription() const;
    bool storeCurrentGroup();

    bool WillMove() override { return Adodc1_WillMove(); }
    void MoveComplete() override { groups_MoveComplete(); }
    bool saveRecord() override { return storeCurrentGroup(); }
    void discardChanges() override;
    void cmdNew_Click();
    void cmdUpt_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void Picture1_Click();
    void lblDelPicture_Click();

    const Setup m_setup;
    RecordTableModel* m_model = nullptr;
    QString MaxSeq;
    QString LastControl;
};

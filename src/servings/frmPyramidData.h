#pragma once
// The servings editor: one food's row of PYRAMID_DATA and a bar graph against the diet's recommended
// servings; the food dictionary opens it with Open(). A food without a servings row is given one of
// zeros on opening, so the lists that join the table keep the food.

#include <QDialog>
#include <QHash>
#include <optional>

#include "servings/PyramidTable.h"
#include "servings/ServingsRules.h"

class BarCanvas;
class QLabel;
class QLineEdit;
class StoredTextBox;
class QPushButton;
class ValidatedField;

class frmPyramidData : public QDialog {
    Q_OBJECT
public:
    explicit frmPyramidData(QWidget* parent = nullptr);

    // Shows the editor modally on a food: `theNdbNo` is the food's NDB_No, `description` the text of
    // the opener's description box (the caption is made of it). Returns when the editor has closed.
    static void Open(qint32 theNdbNo, const QString& description);
    // Creates the editor and loads it on a food without showing it; Open() shows what this returns.
    static frmPyramidData* Load(qint32 theNdbNo, const QString& description);

    // The last servings box whose focus was left after a passing check; the background click checks
    // it again. It belongs to the class, not to one opening: it outlives the window for the run.
    static QString LastControl;

    qint32 TheNDB_No = 0;

    QWidget* Picture1;
    StoredTextBox* txtShrt_Desc;
    QLineEdit* virTotalMeats;
    ValidatedField* virAmount;
    QLabel* lblExplainGraph;
    BarCanvas* pctPyramid;
    QPushButton* cmdUpt;
    QPushButton* cmdCancel;

    // A bound servings box by its name ("txtG_Whl", "txtF_TOTAL", ...); null for any other name.
    ValidatedField* box(const QString& name) const { return m_boxes.value(name); }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QWidget* buildFrame(const QString& title, const QStringList& boxes, int x, int y, int labelWidth);

    void Form_Load();
    void InitializeRecordSet();
    void BindControls();
    void rsPyramid_MoveComplete();
    void cmdUpt_Click();
    void cmdCancel_Click();
    void Form_Unload();
    void Picture1_Click();

    void PlotPyramidGraph();
    QString virAmount_Validate(const QString& text);
    void virAmount_Passed();
    void Box_Passed(const QString& box);
    void Box_LostFocus(const QString& box);
    void UpdateFruitTot();
    void UpdateDairyTot();
    void UpdateMeatTot();
    void setGroupTotal(Servings::Group group);
    QLabel* label(const QString& name) const;

    QString m_description;
    // Set while Form_Load fills the boxes: the meat total waits for the end of the load.
    bool ignoreInput = false;
    // rsPyramid: the food's row as read or last saved; none when the food has no row.
    std::optional<Servings::PyramidRow> rsPyramid;
    bool m_unread = false;  // the row's read failed (a table the file lacks)
    // What each bound box showed when the row was bound or last saved: Save writes the boxes that differ.
    QHash<QString, QString> m_shown;
    QHash<QString, ValidatedField*> m_boxes;
};

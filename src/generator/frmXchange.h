#pragma once
// The exchange dialog: lists foods of the same food group whose seven amounts (group servings,
// discretionary fat and calories) at a similar portion lie within 0.6 and 1.4 times those of a menu
// line, and replaces every line of the old food by one line of the chosen food in the given meal.

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

class frmXchange : public QDialog {
    Q_OBJECT
public:
    explicit frmXchange(QWidget* parent = nullptr);
    ~frmXchange() override;
    // Shows the dialog modally for a menu line; answers whether the menu was changed (the opener then
    // shows it again).
    static bool Open(qint32 oldNdbNo, float oldGramAmount, const QString& mealType);

    qint32 OldNDB_No = 0;
    float OldGramAmount = 0;
    QString MealType;

    void cmdChoose_Click();
    // Closing by any way empties the work table.
    void done(int result) override;

private:
    void Form_Load();
    void GetRecords();
    void FillListBox();
    void DeleteXChangeTable();

    bool Loading = false;
    bool found = false;
    double old[7] = {};  // grains, veg, fruits, dairy, meats, calories, fats
    QString OldFdGrp_Cd;
    QString OldMainType1;

    QLineEdit* txtAlternateName = nullptr;
    QListWidget* dlsXchange = nullptr;
    QPushButton* cmdChoose = nullptr;
    QPushButton* cmdCancel = nullptr;
};

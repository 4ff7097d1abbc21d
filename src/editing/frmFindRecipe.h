#pragma once
// Finds a record of the caller's list by the beginning of its name: recipes, set meals, set workouts
// or diets, as ParentForm says. The list follows every keystroke. On Choose the chosen code is left
// in ChosenCode; Exit, or closing the dialog by its frame, leaves 0. The caller reads ChosenCode
// after the dialog returns and moves its own navigator.

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmFindRecipe : public QDialog {
    Q_OBJECT
public:
    explicit frmFindRecipe(QWidget* parent = nullptr);

    // "Recipes", "SetMeals", "SetExercises" or "EditDiets"; set before showing. It stays as set.
    static QString ParentForm;
    qint32 ChosenCode = 0;

    QLabel* Label1;
    QLineEdit* txtRecipeName;
    QListWidget* lstRecipes;
    QPushButton* cmdChoose;
    QPushButton* cmdCancel;

    // The caller's whole protocol: sets ParentForm, shows the dialog modally, answers the chosen code.
    static qint32 FindCode(const QString& parentForm);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void SetForm();
    void InitializeRecordSet();
    void cmdChoose_Click();
    void cmdCancel_Click();
};

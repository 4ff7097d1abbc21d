#pragma once
// The ground of the dialogs that turn a food, a measure and an amount into a line of a buffered
// editor: the meal journal's entry, the recipe's ingredient and the set meal's line. Each dialog
// places the pieces built here and writes its own kind of line; the request, measure list, amount
// check, the write-and-close course and the answer are shared here. Nothing is written from a refused
// form.

#include <QDialog>
#include <array>

#include "editing/EntryDialog.h"
#include "editing/FoodEntry.h"
#include "platform/AppError.h"

class QComboBox;
class QLabel;
class ValidatedField;

class FoodEntryDialog : public QDialog {
    Q_OBJECT
public:
    // The dialog's answer once it has closed; none after Cancel.
    std::optional<EntryAnswer<FoodLine>> answer() const { return m_answer; }

    qint32 TheFoodCode = 0;
    // Grams in one unit of the measure shown.
    float GramsPerUnit = 0;

    QWidget* Picture1 = nullptr;
    // The food's name, on two lines where it needs them (cut after that, the whole name in its tip).
    QLabel* txtFoodName = nullptr;
    QComboBox* cmbMeasure = nullptr;
    ValidatedField* txtAmount = nullptr;
    std::array<QLabel*, 10> lblNutrients{};
    std::array<QLabel*, 10> lblAmount{};
    std::array<QLabel*, 10> lblUnits{};
    QPushButton* cmdAction = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    // `form` names the dialog in error reports, `list` in its caption ("Add to <list>: ").
    FoodEntryDialog(const QString& form, const QString& list, QWidget* parent);

    // The pieces, each built where the dialog puts it (in twips the dialog converts).
    void makePicture(int widthTwips, int heightTwips);
    // The name box, grown where two lines of the dialog's font need more height.
    void makeFoodName(const QRect& where);
    void setFoodName(const QString& name);
    // `hoverTip`: the list's tooltip shows the measure whenever the mouse moves over it.
    void makeMeasureList(const QRect& where, bool hoverTip);
    void makeAmountField(const QRect& where);
    QLabel* makeAmountLabel(const char* name, int i, const QRect& where, Qt::Alignment align);
    // The ten rows of name, amount and unit in two columns of five, 330 twips apart from firstTop.
    void makeAmountLabels(int firstTop);
    void makeButtons(const QRect& action, const QRect& cancel);
    // Breakfast, Lunch, Supper and Snack, with their codes B, L, S and K.
    static void loadMealTypes(QComboBox* list);

    // The dialog's own controls for m_mode (on Add, the food's name too): filled before the
    // measures on Add, after them otherwise; locked for Delete.
    virtual void showOwnControls() = 0;
    // Adds or changes `line` in the buffer (numbering its steps in `s`), or deletes it.
    virtual void writeEntry(EntryMode mode, const FoodLine& line, ErrorScope& s) = 0;

    // The dialog's error trap: reports name the dialog and are logged.
    const ErrorTrap trap{this, ErrorScope::Log};

    // Sets the form up for the request (its line in m_line).
    void Form_Load(const EntryRequest<FoodLine>& request);
    // The line the form shows: the request's, with the amount, measure and own controls as shown.
    virtual FoodLine shownLine() const;
    void cmdAction_Click();
    bool eventFilter(QObject* watched, QEvent* event) override;

    EntryMode m_mode = EntryMode::Add;
    FoodLine m_line;
    bool m_ready = false;  // the food, its measures and its values were read
    FoodEntry::Per100 m_food;
    QList<FoodEntry::Portion> m_portions;
    FoodEntry::Amounts m_amounts;
    // The limit of a line's calories: a dialog whose lines never become journal entries lifts it.
    FoodEntry::CalorieLimit m_calorieLimit = FoodEntry::CalorieLimit::Journal;
    // Set while code fills the lists: their change handlers then do nothing.
    bool ignoreInput = false;

private:
    QString m_foodName;  // as stored; the box may show it cut
    void FillNutrientLabels();
    void FillUnitLabels();
    bool GetFoodPortions();
    bool GetDietNutrientsPer100();
    void SetFormForAddNew();
    void SetFormForUpdate(bool locked);
    void LoadComboMeasure();
    void cmbMeasure_Change();
    QString txtAmount_Validate(const QString& text) const;
    void CalculateAmounts();
    void showAmounts();

    QString m_list;
    std::optional<EntryAnswer<FoodLine>> m_answer;
    bool m_loading = false;   // the mode is being set up: its measure is the line's, not a pick
    int m_measureIndex = -1;  // the measure whose figures are shown
};

#pragma once
// The ground of the dialogs that turn an exercise and its minutes into a line of a buffered editor:
// the exercise journal's entry and the set workout's line. Each dialog places the pieces built here
// and writes its own kind of line; the request, the body weight, the MET value, the minutes check,
// the calories shown (ExerciseCalc), the write-and-close course and the answer are shared here.
// Minutes whose calories a journal day cannot keep are refused, so nothing is written from a refused
// form.

#include <QDialog>
#include <array>

#include "editing/EntryDialog.h"
#include "platform/AppError.h"

class QLabel;
class ValidatedField;

class ExerciseEntryDialog : public QDialog {
    Q_OBJECT
public:
    // The diet whose body weight the calories are worked out for.
    struct Diet {
        qint32 code = 0;
        QString name;
        QString measurementSys;
        float startingWeight = 0;
    };

    // The dialog's answer once it has closed; none after Cancel.
    std::optional<EntryAnswer<ExerciseLine>> answer() const { return m_answer; }

    qint32 TheExCode = 0;
    // The diet's current body weight in its unit (kilograms or pounds).
    float CurrentWeight = 0;

    QWidget* Picture1 = nullptr;
    // The exercise's name, on two lines where it needs them (cut after that, the whole name in its tip).
    QLabel* txtExerciseName = nullptr;
    ValidatedField* txtTime = nullptr;
    std::array<QLabel*, 1> lblNutrients{};
    std::array<QLabel*, 1> lblAmount{};
    std::array<QLabel*, 1> lblUnits{};
    QPushButton* cmdAction = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    // An exercise without a MET value (or gone from the dictionary): the journal's dialog reports it
    // each time it works out the calories and shows none; the set workout's shows 0.0.
    enum class WithoutMets { Reported, BurnsNothing };
    // `form` names the dialog in error reports, `list` in its caption ("Add to <list>: ").
    ExerciseEntryDialog(const QString& form, const QString& list, WithoutMets withoutMets, QWidget* parent);

    // The pieces, each built where the dialog puts it (in twips the dialog converts).
    void makePicture(int widthTwips, int heightTwips);
    void makeExerciseName(const QRect& where);
    void makeTimeField(const QRect& where);
    // "lblNutrients(0)", "lblAmount(0)" and "lblUnits(0)": "Calories", the calories and "kcal".
    void makeCaloriesLabels(const QRect& name, const QRect& amount, const QRect& unit);
    void makeButtons(const QRect& action, const QRect& cancel);

    // Sets the form up for the request, with the calories worked out for the diet's current weight.
    void Form_Load(const EntryRequest<ExerciseLine>& request, const Diet& diet);

    // Adds or changes `line` in the buffer with its minutes and the calories the journal keeps for
    // what the dialog shows (Null when it shows none), numbering its steps in `s`; or deletes it.
    virtual void writeEntry(EntryMode mode, const ExerciseLine& line, double minutes, const QVariant& calories,
                            ErrorScope& s) = 0;

    const Diet& diet() const { return m_diet; }

    // The dialog's error trap: reports name the dialog and are logged.
    const ErrorTrap trap{this, ErrorScope::Log};

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void GetCurrentWeight();
    void GetDietNutrientsPer100();
    void SetFormForAddNew();
    void SetFormForUpdate(bool locked);
    std::optional<float> mets() const;
    QString txtTime_Validate(const QString& text) const;
    void CalculateAmounts();
    QVariant storedCalories() const;
    void cmdAction_Click();
    void Picture1_Click();
    ExerciseLine shownLine() const;

    QString m_list;
    WithoutMets m_withoutMets;
    EntryMode m_mode = EntryMode::Add;
    ExerciseLine m_line;
    Diet m_diet;
    QString m_exerciseName;  // as stored; the box may show it cut
    QVariant m_mets;         // Null: the exercise has no MET value, or is gone
    std::optional<EntryAnswer<ExerciseLine>> m_answer;
};

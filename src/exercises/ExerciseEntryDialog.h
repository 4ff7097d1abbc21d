#pragma once
// The ground of the dialogs that turn an exercise and its minutes into a line of a buffered editor:
// the exercise journal's entry and the set workout's line. Each dialog places the pieces built here
// and writes its own kind of line; the request, the body weight, the MET value, the minutes check,
// the calories shown (ExerciseCalc), the write-and-close course and the answer are shared here.
// Calories beyond what a journal day keeps are never stored: the set workout refuses their minutes,
// the journal's entry fails its write.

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
    // Minutes whose calories the journal's 16-bit column cannot hold. The set workout refuses them as
    // it checks the minutes, since its lines become journal entries when it is copied. The journal's
    // dialog shows their calories, and its add or change fails with the error report (the column
    // refuses the value), writes nothing and closes.
    enum class BeyondTheColumn { MinutesRefused, WriteFails };
    // `form` names the dialog in error reports, `list` in its caption ("Add to <list>: ").
    ExerciseEntryDialog(const QString& form, const QString& list, WithoutMets withoutMets,
                        BeyondTheColumn beyondTheColumn, QWidget* parent);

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
    BeyondTheColumn m_beyondTheColumn;
    EntryMode m_mode = EntryMode::Add;
    ExerciseLine m_line;
    Diet m_diet;
    QString m_exerciseName;  // as stored; the box may show it cut
    QVariant m_mets;         // Null: the exercise has no MET value, or is gone
    QString m_calories;      // the calories shown, whole where the label shows their beginning
    std::optional<EntryAnswer<ExerciseLine>> m_answer;
};

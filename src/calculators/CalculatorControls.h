#pragma once
// What the calculator windows share: controls placed in twips that remember their exact twips
// position (the scales compute fractional places, which pixels cannot hold), the gradient pictures,
// colours, the error trap whose log line names the program's folder, and the input panel (sex,
// height, age and weight with their sources, unit labels, "Other" boxes and entry checks).

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <functional>

#include "platform/AppError.h"
#include "platform/DrawnPicture.h"
#include "platform/ValidatedField.h"
#include "platform/WindowParts.h"

namespace CalcUi {

// Places a control; the twips values are kept as the control's properties "twipsLeft", "twipsTop",
// "twipsWidth" and "twipsHeight" and the pixel geometry follows them.
void place(QWidget* w, double left, double top, double width, double height);
// From now on the control's box grows to its text where the text needs more room, and stays inside
// its parent (the pixels only: the twips keep the designed values).
void fitToText(QWidget* w);
void setLeft(QWidget* w, double left);
void setTop(QWidget* w, double top);
void setWidth(QWidget* w, double width);
void setHeight(QWidget* w, double height);
double left(const QWidget* w);
double top(const QWidget* w);
double width(const QWidget* w);
double height(const QWidget* w);

using WindowParts::setTextColour;
QColor textColour(const QWidget* w);
void setBackColour(QWidget* w, const QColor& colour);
QColor backColour(const QWidget* w);

QGroupBox* frame(const QString& name, const QString& caption, QWidget* parent);
QLabel* label(const QString& name, const QString& caption, QWidget* parent);
QRadioButton* option(const QString& name, const QString& caption, QWidget* parent);
// An option button whose handler runs whenever it becomes selected, by a click or from code.
QRadioButton* option(const QString& name, const QString& caption, QWidget* parent, std::function<void()> onSelected);

// A picture stretched to the control: vertical from `from` at the top to `to` at the bottom, or
// diagonal from the top-left corner.
QPixmap gradient(const QColor& from, const QColor& to, bool diagonal = false);
// A picture control showing a gradient, stretched.
QLabel* picture(const QString& name, QWidget* parent, const QPixmap& pixmap);
// A drawn picture of the shape, shading from `from` to `to` across it, placed in twips; an outline
// where `outline` is valid.
DrawnPicture* drawn(const QString& name, QWidget* parent, DrawnPicture::Shape shape, const QColor& from,
                    const QColor& to, const QColor& outline, double left, double top, double width, double height);
// The calculators' strip, gold shading to dark red, placed in twips.
DrawnPicture* strip(const QString& name, QWidget* parent, double left, double top, double width, double height);

// How a window logs its trapped errors: not at all, the report's text, or (for the box and
// background handlers of the BMI window) "App path =  " and the program's folder before it.
enum class Log { None, Text, AppPath };

// The window's error trap with that logging; under Log::AppPath, `separator` stands between the
// folder and the report's text.
ErrorTrap trapFor(const QString& form, Log log, const QString& separator = QString());

// Shows a text through the message dialog, OK only.
void message(const QString& text);
// Refuses a calculation's input: shows the message and gives the focus to the box. Answers false.
bool refuse(ValidatedField* box, const QString& problem);

// The sex, height, age and weight inputs a calculator takes from the current diet.
class InputPanel : public QObject {
    Q_OBJECT
public:
    struct Names {
        QString starting = QStringLiteral("optStarting");
        QString current = QStringLiteral("optCurrent");
        QString other = QStringLiteral("optOther");
        QString weightUnit = QStringLiteral("lblWeight");
        QString heightWholeUnit = QStringLiteral("lblHeightWhole");
        QString heightPartUnit = QStringLiteral("lblHeightDecimal");
        bool age = true;
    };
    struct Options {
        QString form;
        Log log = Log::None;           // procedures of the panel
        Log boxLog = Log::None;        // the boxes' handlers and the background click
        bool lastFocusOnCheck = true;  // the entry check records the box too, not only leaving it
    };

    // `lastFocused` receives the name of the box left last; null for a window that keeps no such record.
    InputPanel(QWidget* container, Options options, Names names, float& currentWeight, QString* lastFocused);

    QGroupBox* freGender;
    QGroupBox* freHeight;
    QGroupBox* freAge = nullptr;
    QGroupBox* freWeight;
    QRadioButton* optMale;
    QRadioButton* optFemale;
    ValidatedField* txtHeightWhole;
    ValidatedField* txtHeightPart;
    QLabel* lblHeightWhole;
    QLabel* lblHeightDecimal;
    QCheckBox* chkOtherHeight;
    ValidatedField* txtAge = nullptr;
    QLabel* Label1 = nullptr;
    QCheckBox* chkOtherAge = nullptr;
    QRadioButton* optStarting;
    QRadioButton* optCurrent;
    QRadioButton* optOther;
    ValidatedField* txtWeight;
    QLabel* lblWeight;

    // The boxes in the order the background click compares them.
    QList<ValidatedField*> boxes() const;
    // Before a calculation, whichever way it was asked for: the box holding the focus is checked as
    // if it were left, then every enabled box of the panel and `more`; the first that refuses shows
    // its message and takes the focus. True when all pass.
    bool accepts(const QList<ValidatedField*>& more = {});

    void SetUnitsLabel();
    void SetGenderFrame();
    void SetHeightFrame();
    void SetAgeFrame();
    // The latest non-zero stored weight of the diet; when there is none, `fallback` (the starting
    // weight, or nothing). A failed query leaves the current weight as it was.
    void GetCurrentWeight(const std::function<float()>& fallback);
    void SetWeightFrame();
    void Picture1_Click();

    // Lays the panel's controls out inside their frames: the weight options stacked or in a row.
    void arrange(bool weightInRow);
    // Tab reads the weight before the age, for a window that places the age frame after the weight's.
    void tabWeightBeforeAge();

private:
    void chkOtherHeight_Click();
    void chkOtherAge_Click();
    void optStarting_Click();
    void optCurrent_Click();
    void optOther_Click();
    ValidatedField* box(const QString& name, QWidget* parent);
    QString check(ValidatedField* box);

    Options m_options;
    ErrorTrap m_trap;
    ErrorTrap m_boxTrap;
    Names m_names;
    float& m_currentWeight;
    QString* m_lastFocused;
};

}  // namespace CalcUi

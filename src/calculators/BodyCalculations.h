#pragma once
// The arithmetic of the body calculators, free of widgets: the input panel's number forms and entry
// check, the daily-calorie estimate, the BMI scale (values, captions and twips geometry), the 1983
// height and weight table with the People's choice weight, and the two body-fat methods with their
// five-category scale. Every function either answers a finite value or throws AppError (division by
// zero, overflow, an invalid argument, a text that is not a number), so no window ever shows an
// infinity or a NaN.

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace BodyCalc {

// A colour as red, green and blue, each 0 to 255.
struct Rgb {
    int red = 0, green = 0, blue = 0;
};

// Only the exact text "M" is metric; anything else, empty included, is imperial.
bool isMetric(const QString& measurementSys);

// A box's text as a number; a text that is not a number is a type-mismatch error.
double number(const QString& text);
// The messages of a box whose entry a calculation cannot take.
extern const QString kNotNumeric;
extern const QString kNotPositive;
extern const QString kTooLarge;
// The entry check of every numeric box: empty when the text passes (0 does, and any number a single
// holds), else the message.
QString entryProblem(const QString& text);

// ----- input panel ---------------------------------------------------------------------------
struct HeightBoxes {
    qint32 whole = 0;
    qint32 part = 0;  // never carried into the whole: 0.995 m shows 100 cm
};
HeightBoxes splitHeight(float height, bool metric);
// Age in 365-day years from the birth date to today, as "##.00" (".50" for half a year).
QString ageText(const QDate& birthdate, const QDate& today);

// ----- daily calories ------------------------------------------------------------------------
// The height boxes in centimetres and the weight box in kilograms: kept with their fraction for a
// metric diet, cut down to whole centimetres and kilograms otherwise (5 ft 9 in -> 175, 180 lb -> 81).
float heightCms(bool metric, double whole, double part);
float weightKgms(bool metric, double weight);
qint16 basalRate(bool male, double kg, double cm, double age);  // overflow beyond 16 bits
// The factor of the first selected activity (0 sedentary, 1 lightly active, 2 most active), else
// heavy exercise.
double activityFactor(int selected);
qint16 activeRate(qint16 bmr, double factor);  // halves to even; overflow beyond 16 bits
// The box whose entry puts the daily calories out of their 16-bit range: beyond it the larger of the
// weight's and the height's shares, below it the age; None when the calculation can be made.
enum class CaloricInput { None, HeightWhole, HeightPart, Weight, Age };
CaloricInput caloricOverflow(bool metric, bool male, double whole, double part, double weight, double age,
                             double factor);
QString caloricIntro();
QString caloricResult(qint16 bmr, qint16 active);

// ----- BMI scale -----------------------------------------------------------------------------
constexpr int kBmiCategories = 9;
constexpr double kBmiOrigin = 240;  // left edge of the first bar, BMI 15
constexpr double kBmiTwipsPerUnit = 210;
constexpr double kBmiGap = 15;
constexpr double kBmiMarkerWidth = 105;
constexpr double kBmiPointerWidth = 345;
constexpr double kBmiLabelWidth = 1065;
constexpr double kBmiNormalWidth = 465;

std::array<float, kBmiCategories> bmiLimits(bool male);
std::array<QString, kBmiCategories> bmiLegend(bool male);
Rgb bmiColour(int category);
// Kilograms over metres squared (metric) or pounds x 704.7 over inches squared.
float bmiOf(bool metric, double whole, double part, double weight);
// The weight at which the height has the given BMI, to one decimal (703.07 for pounds and inches).
float weightAtBmi(bool metric, const QString& whole, const QString& part, float limit);
QString weightUnit(bool metric);  // "kgm." or "lbs."

struct BmiLayout {
    std::array<double, kBmiCategories> barLeft{}, barWidth{}, labelLeft{}, tickX{};
    double markerLeft = 0;
    double pointerLeft = 0;
    double normalLeft = 0;
};
// Bars, limit labels and ticks for the sex, and the marker for the BMI: a BMI up to 12 stands at the
// origin, one above 60 at the end of the scale, and any other in the category whose upper limit it
// does not pass (limit(i-1) < BMI <= limit(i)).
BmiLayout bmiLayout(bool male, float bmi);

// ----- more ideal weights --------------------------------------------------------------------
qint16 heightInInches(bool metric, double whole, double part);  // halves to even; overflow
struct WeightRange {
    int low = 0, high = 0;
};
// The 1983 table's range for the height in whole inches and the frame (0 small, 1 medium, other
// large); nothing for a height outside the table.
std::optional<WeightRange> metroRange(bool male, int inches, int frame);
QString metroText(const WeightRange& pounds, bool metric);
// The People's choice: its own BMI (703.07 for pounds and inches), then the ideal weight in the
// diet's unit, to two decimals, with its unit.
float peoplesBmi(bool metric, double whole, double part, double weight);
QString peoplesWeight(bool metric, bool male, double whole, double part, float bmi, double age);
QString peoplesChoice(bool metric, bool male, double whole, double part, double weight, double age);
// The box whose entry the BMI scale, its weights or the ideal weights cannot take, and why: a height
// of 0 is not positive; a weight whose BMI, or a height or an age whose weights are beyond what they
// are kept in, is too large. None when every figure can be made.
struct BodyInputProblem {
    enum Box { None, HeightWhole, HeightPart, Weight, Age } box = None;
    QString message;
};
// The texts are the boxes', each already a number of 0 or more that a single holds.
BodyInputProblem idealWeightProblem(bool metric, bool male, const QString& wholeText, const QString& partText,
                                    const QString& weightText, const QString& ageText);

// ----- body fat ------------------------------------------------------------------------------
constexpr int kBfpCategories = 5;
constexpr double kBfpTwipsPerPercent = 153;
constexpr double kBfpTop = 390;
constexpr double kBfpGap = 20;

float poundsOf(double kilograms);    // x 2.2046226
float inchesOf(double centimetres);  // x 0.393701
float ymcaBodyFat(bool male, double weightLb, double waistIn);
float navyBodyFat(bool male, double abdomen, double neck, double height, double hips, double waist);

struct BfpLayout {
    std::array<double, kBfpCategories> barTop{}, barHeight{}, labelTop{};
    std::array<QString, kBfpCategories> caption{};
    double bottom(int i) const { return barTop[i] + barHeight[i]; }
};
BfpLayout bfpLayout(bool male);
Rgb bfpValueColour(int category);
Rgb bfpResultColour(int category);
// The percentage as "##.##" with "%": 4 gives "4.%", 0.5 ".5%".
QString bfpCaption(float percent);

struct BfpPlace {
    enum Kind { TooSmall, Category, TooLarge } kind = Category;
    int category = 0;
    double y = 0;
};
// The value position on the scale and the bar it falls in; a position on a bar's bottom belongs to
// the next bar, and on the last bar's bottom it is too large.
BfpPlace placeBodyFat(const BfpLayout& layout, float percent);

}  // namespace BodyCalc

#pragma once
// The arithmetic of the body journal: the height shown in whole units and parts, the pounds and
// inches the two indexes need, the body-mass index and the body-fat percentage with their texts and
// warning limits, and the check every measurement box runs.
//
// The BMI is 704.7 x pounds / inches squared for both unit systems (a metric weight is converted with
// 2.2046225 lb/kg and a metric height rounded to whole inches first); the body fat uses 2.2 lb/kg and
// 2.54 cm/in, as the journal always computed it. Everything here is pure; a height of 0 inches is a
// division by zero error (AppError), never an infinite index.

#include <QString>

namespace BodyFormulas {

// The diet's height as the journal shows it: whole metres and centimetres, or whole feet and inches.
// The part is rounded on its own (halves to even) and never carried into the whole number, so 1.996 m
// shows 1 and 100.
struct HeightSplit {
    int whole = 0;
    int part = 0;
};
HeightSplit splitHeight(float height, bool metric);

// The height in inches from the two shown numbers: metric rounded to whole inches (halves to even).
double heightInches(bool metric, int whole, int part);
// The weight in pounds for the BMI: a metric weight times the pounds per kilogram (2.2046225).
double weightPounds(bool metric, double weight, float lbsPerKg);

// 704.7 x pounds / inches^2, rounded to two decimals with halves to even. Throws AppError (division
// by zero) when the height is 0 inches.
double bmi(double pounds, double inches);
// ((waist inches x 4.15 - 98.42 for men, 76.76 otherwise) - pounds x 0.082) / pounds x 100, with the
// weight taken as 1 pound when it is 0. Metric inputs are converted with 2.2 and 2.54.
double bodyFat(bool metric, bool male, double weight, double waist);

// The BMI as its shortest decimal text in the user's locale (24.66, 24.3, 25, 0).
QString bmiText(double value);
// The body fat as "###.00": two decimals, halves away from zero, no leading zero (.50).
QString bodyFatText(double value);
// A stored measurement as its shortest decimal text in the user's locale, without group separators.
QString numberText(double value);

bool bmiWarns(double value);      // below 5 or above 85
bool bodyFatWarns(double value);  // below 1 or above 35

extern const QString kBmiWarning;      // with the message dialog's ",1"
extern const QString kBodyFatWarning;  // with the message dialog's ",1"

// The check of a measurement box: empty when the text is a number of 0 or more that a single holds,
// else the message ("Entry must be numeric.,1", "Entry must be positive.,1", "Entry is too large.,1").
QString measurementCheck(const QString& text);
// The check of the weight and waist boxes together: "Entry is too large.,1" when the BMI (at any
// height of a whole inch or more) or the body fat made from them is beyond single precision, else
// empty (also when either text is no number: its own check refuses it).
QString figuresCheck(bool metric, bool male, float lbsPerKg, const QString& weightText, const QString& waistText);

}  // namespace BodyFormulas

#pragma once
// What the body journal's "?" labels explain: the BMI and body-fat categories by sex, as the tables
// the results chart draws, and the instruction for each of the ten measurements.
//
// A chart table has one row per category, lowest first: the category's name, the person's figure in
// the row of the category it falls in (0 in the others; an empty value in the others when the body
// fat is "Essential"), and the bound drawn for the category. Ranges are compared in single precision,
// so a figure printed like a limit (20.71, 12.99) falls in the range that names it. The lowest range
// takes zero and negative figures, the highest has no upper end.

#include <QList>
#include <QString>
#include <QVariant>

namespace BodyResults {

struct ChartRow {
    QString name;
    QVariant figure;  // a number, or an empty text
    double bound = 0;
};
using ChartData = QList<ChartRow>;

// The BMI shown in the journal read as the chart's figure: empty text is 0, otherwise the number is
// rounded to at most two decimals ("#0.0#"). Throws AppError when the text is not a number.
float BMIFigureFrom(const QString& text);
// The body fat shown in the journal, unrounded; empty text is 0. Throws AppError on other text.
float BodyFatFigureFrom(const QString& text);

// The row (0-based) of the category the figure falls in.
int bmiCategory(float figure, bool male);
int bodyFatCategory(float figure, bool male);

ChartData BMIChartData(float figure, bool male);
ChartData BFPChartData(float figure, bool male);

// The figure as its shortest decimal text (23.45, 23.4, 17.5, 0).
QString figureText(float figure);

// The ten measurements' instructions, in the order of the journal's boxes.
struct Instruction {
    QString label;  // the "?" label's name, e.g. "lblNeckHelp"
    QString part;   // "Neck"
    QString text;
};
const QList<Instruction>& instructions();

}  // namespace BodyResults

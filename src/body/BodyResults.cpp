/*
 * Holds the BMI and body-fat category tables and turns a figure shown in the journal into a
 * category row and a chart table. The figure readers parse the text, with blank text meaning 0.
 * The chart builders then call the category functions to decide which row carries the figure. The
 * two tables are searched differently: BMI from the lowest row upward against each range's top,
 * body fat from the highest row downward against each range's bottom.
 */
#include "body/BodyResults.h"

#include <array>

#include "platform/AppError.h"
#include "platform/Numbers.h"

namespace BodyResults {

namespace {
struct Category {
    const char* name;
    float menLimit, womenLimit;  // BMI: the highest figure of the range; body fat: the lowest
    // The bounds are only the bars the chart draws; no figure is ever compared with them.
    double menBound, womenBound;
};

// The last row's limits are 0 and are never read: bmiCategory stops before that row and returns it
// for any figure above every other limit.
const std::array<Category, 9> kBmi = {{
    {"Anorexic", 17.5f, 17.5f, 17.5, 17.5},
    {"Underweight", 20.7f, 19.1f, 20.7, 19.1},
    {"Normal", 26.4f, 25.8f, 26.4, 25.8},
    {"Bit overweight", 27.8f, 27.3f, 27.8, 27.3},
    {"Overweight", 31.1f, 32.3f, 31.1, 32.3},
    {"Obese", 35.0f, 35.0f, 35, 35},
    {"Severly Obese", 40.0f, 40.0f, 40, 40},
    {"Morbidly Obese", 50.0f, 50.0f, 50, 50},
    {"Super Obese", 0, 0, 60, 60},
}};

// The first row's limits are never read: bodyFatCategory stops at row 1 and falls back to row 0.
const std::array<Category, 5> kBodyFat = {{
    {"Essential", 0, 0, 4, 12},
    {"Athletic", 4.0f, 12.0f, 13, 20},
    {"Fitness", 13.0f, 20.0f, 17, 24},
    {"Acceptable", 17.0f, 24.0f, 25, 31},
    {"Obese", 25.0f, 31.0f, 35, 35},
}};

float figureOf(const QString& text)
{
    // Blank text counts as 0 without being parsed, so only non-blank text that is not a number
    // throws.
    if (text.trimmed().isEmpty()) return 0;
    const auto value = Numbers::parse(text);
    if (!value) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    return Numbers::toSingleChecked(*value);
}
}  // namespace

float BMIFigureFrom(const QString& text)
{
    const float figure = figureOf(text);
    // The figure is rounded through text: 24.666 becomes "24.67" under "#0.0#" and is then parsed
    // back and narrowed to a single, while 25 becomes "25.0".
    return Numbers::toSingle(*Numbers::parse(Numbers::format(double(figure), QStringLiteral("#0.0#"))));
}

float BodyFatFigureFrom(const QString& text) { return figureOf(text); }

int bmiCategory(float figure, bool male)
{
    // Example: a man at 26.4 passes 17.5 and 20.7 and stops at Normal (row 2); a woman at 26.0
    // stops at Bit overweight (row 3), since 26.0 is above her 25.8.
    for (int row = 0; row < int(kBmi.size()) - 1; ++row)
        if (figure <= (male ? kBmi[row].menLimit : kBmi[row].womenLimit)) return row;
    return int(kBmi.size()) - 1;
}

int bodyFatCategory(float figure, bool male)
{
    // Example: a woman at 22 is below 31 and 24 but reaches 20, giving Fitness (row 2); a man at 3
    // meets no lower limit and gets Essential (row 0).
    for (int row = int(kBodyFat.size()) - 1; row > 0; --row)
        if (figure >= (male ? kBodyFat[row].menLimit : kBodyFat[row].womenLimit)) return row;
    return 0;
}

ChartData BMIChartData(float figure, bool male)
{
    const int hit = bmiCategory(figure, male);
    ChartData data;
    // Only the matching row carries the figure, so the person's bar set draws a single bar beside
    // the category bounds.
    for (int row = 0; row < int(kBmi.size()); ++row)
        data << ChartRow{QString::fromLatin1(kBmi[row].name), row == hit ? QVariant(double(figure)) : QVariant(0.0),
                         male ? kBmi[row].menBound : kBmi[row].womenBound};
    return data;
}

ChartData BFPChartData(float figure, bool male)
{
    const int hit = bodyFatCategory(figure, male);
    // An "Essential" figure leaves the other rows empty rather than 0, as the table was always filled.
    const QVariant other = hit == 0 ? QVariant(QString()) : QVariant(0.0);
    ChartData data;
    // The bound column is filled for every row whatever the figure, so the category bars never
    // change with the person's value.
    for (int row = 0; row < int(kBodyFat.size()); ++row)
        data << ChartRow{QString::fromLatin1(kBodyFat[row].name), row == hit ? QVariant(double(figure)) : other,
                         male ? kBodyFat[row].menBound : kBodyFat[row].womenBound};
    return data;
}

QString figureText(float figure) { return Numbers::singleText(figure); }

const QList<Instruction>& instructions()
{
    // Built once on first use and returned by reference. The order is that of measurementColumns:
    // Weight through Neck.
    static const QList<Instruction> list = {
        {QStringLiteral("lblWeightHelp"), QStringLiteral("Weight"),
         QStringLiteral("Weigh with shoes on and light clothing.")},
        {QStringLiteral("lblWaistHelp"), QStringLiteral("Waist"),
         QStringLiteral("Measure at the narrowest point above your navel but below your breast bone sternum, "
                        "approximately 1 inch above your navel.")},
        {QStringLiteral("lblHipsHelp"), QStringLiteral("Hips"),
         QStringLiteral("Measure at the widest point of the hip or buttocks region until your heels are together.")},
        {QStringLiteral("lblChestHelp"), QStringLiteral("Chest"),
         QStringLiteral("Measure around the fullest part of the chest.")},
        {QStringLiteral("lblThighsHelp"), QStringLiteral("Thighs"),
         QStringLiteral("Measure the upper thigh, just below where the buttocks merges into the back thigh.")},
        {QStringLiteral("lblCalfHelp"), QStringLiteral("Calf"),
         QStringLiteral("Measure the calf at its widest part, about midway between the knee and the ankle.")},
        {QStringLiteral("lblBicepsHelp"), QStringLiteral("Biceps"),
         QStringLiteral("At the fullest part between shoulder and elbow with muscles flexed.")},
        {QStringLiteral("lblForearmsHelp"), QStringLiteral("Forearms"),
         QStringLiteral("Measure the forearms at the widest part, about midway between the wrists and elbow.")},
        {QStringLiteral("lblAbdomenHelp"), QStringLiteral("Abdomen"),
         QStringLiteral("Measure midway between the biggest part of your hip and your waist, at about the level of "
                        "your navel.")},
        {QStringLiteral("lblNeckHelp"), QStringLiteral("Neck"),
         QStringLiteral("Measure Inferior to the larynx with the tape sloping slightly downward to the front. ")},
    };
    return list;
}

}  // namespace BodyResults

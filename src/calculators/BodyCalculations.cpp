/*
 * Widget-free arithmetic for the body calculators: text-to-number conversion and entry checks,
 * height splitting and age, daily calorie estimates, the BMI limits with their captions, colours
 * and bar geometry, a height and weight table lookup, the People's choice ideal weight, and two
 * body-fat formulas with their scale. Intermediate values are computed in double and narrowed
 * through Numbers' checked conversions. Division and logarithm go through divide and log10Checked,
 * which raise AppError instead of letting an infinity or a NaN through. idealWeightProblem and
 * caloricOverflow run the same calculations under try/catch to name the box whose entry cannot be
 * taken.
 */
#include "calculators/BodyCalculations.h"

#include <cmath>

#include "app/PublicRoutines.h"
#include "platform/AppError.h"
#include "platform/Numbers.h"

namespace BodyCalc {

namespace {
constexpr int kInvalidArgument = 5;

// Marked noreturn, so divide and weightAtBmi need no value after calling it.
[[noreturn]] void overflow() { throw AppError(ErrNo::Overflow, QStringLiteral("Overflow")); }

// A quotient as the calculators' arithmetic gives it: 0 / 0 is an overflow, n / 0 a division by zero.
double divide(double numerator, double denominator)
{
    // The comparison with zero is exact: a tiny nonzero denominator passes and can give a huge
    // quotient, which the callers then narrow with toSingleChecked.
    if (denominator == 0) {
        if (numerator == 0) overflow();
        throw AppError(ErrNo::DivisionByZero, QStringLiteral("Division by zero"));
    }
    return numerator / denominator;
}

double log10Checked(double value)
{
    // Written as !(value > 0) so that a NaN is refused along with zero and negative values.
    if (!(value > 0)) throw AppError(kInvalidArgument, QStringLiteral("Invalid procedure call or argument"));
    return std::log10(value);
}

// Kilograms over metres squared, or pounds times `poundsFactor` over inches squared.
float bmiWith(double poundsFactor, bool metric, double whole, double part, double weight)
{
    // For a metric diet, whole is metres and part is centimetres. For example, 1 m 75 cm gives
    // 1.75, and 70 kg over 3.0625 gives about 22.86.
    if (metric) {
        const double metres = whole + part / 100;
        return Numbers::toSingleChecked(divide(weight, metres * metres));
    }
    // For an imperial diet, whole is feet and part is inches. For example, 5 ft 9 in gives 69 in,
    // and 160 lb × 704.7 / 4761 gives about 23.68.
    const double inches = whole * 12 + part;
    return Numbers::toSingleChecked(divide(weight * poundsFactor, inches * inches));
}
}  // namespace

bool isMetric(const QString& measurementSys) { return measurementSys == QLatin1String("M"); }

double number(const QString& text)
{
    const auto value = Numbers::parse(text);
    // Unlike entryProblem, this throws on a non-number. It serves callers whose boxes have already
    // passed the entry check.
    if (!value) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    return *value;
}

const QString kNotNumeric = QStringLiteral("Entry must be numeric.");
const QString kNotPositive = QStringLiteral("Entry must be positive.");
const QString kTooLarge = QStringLiteral("Entry is too large.");

QString entryProblem(const QString& text)
{
    const auto value = Numbers::parse(text);
    if (!value) return kNotNumeric;
    // Zero passes and only negative values are refused. A value no float can hold is reported as
    // too large here rather than failing later in a calculation.
    if (*value < 0) return kNotPositive;
    return Numbers::fitsSingle(*value) ? QString() : kTooLarge;
}

// ----- input panel ---------------------------------------------------------------------------

HeightBoxes splitHeight(float height, bool metric)
{
    HeightBoxes boxes;
    // The fraction is taken in double from the float height and then scaled by 100 or 12. For
    // example, an imperial 5.75 gives whole 5 and part 9.
    const double whole = std::floor(double(height));
    boxes.whole = Numbers::toInt32(whole);
    const float fraction = Numbers::toSingleChecked((double(height) - whole) * (metric ? 100 : 12));
    boxes.part = Numbers::toInt32(fraction);
    return boxes;
}

QString ageText(const QDate& birthdate, const QDate& today)
{
    // An invalid or null birth date raises the invalid-use-of-Null error instead of producing an
    // age.
    if (!birthdate.isValid()) throw AppError(ErrNo::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    // The day count is divided by a flat 365 with no leap-year handling, so 730 days gives 2.00.
    return Numbers::format(double(birthdate.daysTo(today)) / 365.0, QStringLiteral("##.00"));
}

// ----- daily calories ------------------------------------------------------------------------

float heightCms(bool metric, double whole, double part)
{
    // A metric height keeps its fraction: 1 m 75.5 cm gives 175.5.
    if (metric) return Numbers::toSingleChecked(whole * 100 + part);
    return Numbers::toSingleChecked(std::floor((whole * 12 + part) * 2.54));
}

float weightKgms(bool metric, double weight)
{
    if (metric) return Numbers::toSingleChecked(weight);
    return Numbers::toSingleChecked(std::floor(weight / kLbPerKgDouble));
}

qint16 basalRate(bool male, double kg, double cm, double age)
{
    return Numbers::toInt16(HarrisBenedict(male, kg, cm, age));
}

double activityFactor(int selected)
{
    switch (selected) {
        case 0:
            return 1.2;
        case 1:
            return 1.325;
        case 2:
            return 1.55;
        default:
            return 1.725;
    }
}

qint16 activeRate(qint16 bmr, double factor) { return Numbers::toInt16(double(bmr) * factor); }

CaloricInput caloricOverflow(bool metric, bool male, double whole, double part, double weight, double age,
                             double factor)
{
    // The height box to blame is the one that contributes more: the whole box converted to the
    // part's unit is compared with the part. For example, 5 ft with 70 in compares 60 against 70
    // and blames the part box.
    const CaloricInput height =
        whole * (metric ? 100 : 12) >= part ? CaloricInput::HeightWhole : CaloricInput::HeightPart;
    float cm = 0, kg = 0;
    // The conversions are tried in order (height, then weight, then the two rates), and the first
    // one that throws decides the box. A height that is too large is therefore reported even when
    // the weight is also too large.
    try {
        cm = heightCms(metric, whole, part);
    } catch (const AppError&) {
        return height;
    }
    try {
        kg = weightKgms(metric, weight);
    } catch (const AppError&) {
        return CaloricInput::Weight;
    }
    // Either rate can fail for being too large or too negative for 16 bits. The sign of the
    // unconverted HarrisBenedict value separates the two cases below.
    try {
        activeRate(basalRate(male, kg, cm, age), factor);
        return CaloricInput::None;
    } catch (const AppError&) {
    }
    if (HarrisBenedict(male, kg, cm, age) < 0) return CaloricInput::Age;
    // For the overflow case, the weight and height terms are scaled by fixed per-sex coefficients
    // and the larger term decides the box; a tie blames the weight. For example, a man of 80 kg
    // and 180 cm compares 1096 with 900, so the weight box is blamed.
    return (male ? 13.7 : 9.6) * double(kg) >= (male ? 5.0 : 1.8) * double(cm) ? CaloricInput::Weight : height;
}

QString caloricIntro()
{
    return QStringLiteral("To lose weight, your energy intake must be less than your energy expenditure.") +
           QStringLiteral(
               "How much should you eat? Here you estimate the number of calories per day you should "
               "eat in order ") +
           QStringLiteral("to attain your goal. First calculate the energy you need to 'turn over'; ") +
           QStringLiteral("i.e. respiration, digestion etc..., this is your Basal Metabolic Rate. Next choose ") +
           QStringLiteral(
               "an activity level factor to account for physical activities you are involved in. In "
               "approximate terms, ") +
           QStringLiteral(
               "eat more calories than this level, and you'll gain weight, eat less, and you'll loose "
               "weight. Note: ") +
           QStringLiteral(
               "this is an approximation and does not take into account various individual factors such "
               "as stress, generic ") +
           QStringLiteral("factors or environmental temperature.");
}

QString caloricResult(qint16 bmr, qint16 active)
{
    return QStringLiteral(" Your BMR is ") + QString::number(bmr) +
           QStringLiteral(", if you did nothing all day this is what ") +
           QStringLiteral(" you would burn. Accounting for your activity level you need to consume ") +
           QString::number(active) + QStringLiteral(" calories ") + QStringLiteral(" to mantain your weight. Use ") +
           QString::number(active) + QStringLiteral(" as an estimate of your ") +
           QStringLiteral(
               " maintenance level. Please note it is not recommended to cut more than 1000 calories "
               "per day form your diet.");
}

// ----- BMI scale -----------------------------------------------------------------------------

std::array<float, kBmiCategories> bmiLimits(bool male)
{
    // These are the upper limits of the nine categories. Only the second to fifth limits differ
    // between the sexes, and the last limit is 60 for both.
    if (male) return {17.5f, 20.7f, 26.4f, 27.8f, 31.1f, 35.0f, 40.0f, 50.0f, 60.0f};
    return {17.5f, 19.1f, 25.8f, 27.3f, 32.3f, 35.0f, 40.0f, 50.0f, 60.0f};
}

std::array<QString, kBmiCategories> bmiLegend(bool male)
{
    static const char* const prefixes[kBmiCategories] = {"Anorexic < ",     "Underweight ",    "Normal ",
                                                         "Bit overweight ", "Overweight ",     "Obese ",
                                                         "Severely obese ", "Morbidly obese ", "Super obese "};
    const auto limits = bmiLimits(male);
    std::array<QString, kBmiCategories> texts;
    // The first caption shows only its upper limit. Each later caption shows the previous limit
    // and its own, so a man's Normal runs from 20.7 to 26.4.
    texts[0] = QLatin1String(prefixes[0]) + Numbers::singleText(limits[0]);
    for (int i = 1; i < kBmiCategories; ++i)
        texts[i] = QLatin1String(prefixes[i]) + Numbers::singleText(limits[i - 1]) + QLatin1Char('-') +
                   Numbers::singleText(limits[i]);
    return texts;
}

Rgb bmiColour(int category)
{
    static const Rgb colours[kBmiCategories] = {{128, 128, 128}, {118, 161, 255}, {255, 255, 153},
                                                {255, 204, 0},   {203, 226, 51},  {255, 153, 204},
                                                {255, 124, 128}, {255, 0, 0},     {204, 0, 0}};
    // There is no range check, so category must be 0 to 8.
    return colours[category];
}

float bmiOf(bool metric, double whole, double part, double weight)
{
    return bmiWith(704.7, metric, whole, part, weight);
}

float weightAtBmi(bool metric, const QString& whole, const QString& part, float limit)
{
    double weight;
    if (metric) {
        // For a metric diet each box is narrowed to a float before the metres are formed, then
        // squared and multiplied by the limit. For example, 1.75 m at 25 gives 76.5625 before
        // rounding.
        const double metres =
            double(Numbers::toSingleChecked(number(whole))) + double(Numbers::toSingleChecked(number(part))) / 100;
        weight = metres * metres * double(limit);
    } else {
        // For an imperial diet, 69 in at 25 gives 4761 × 25 / 703.07, about 169.29 lb.
        const double inches = number(whole) * 12 + number(part);
        weight = inches * inches * double(limit) / 703.07;
    }
    // A weight no float can hold raises overflow here, before the round trip through text.
    if (!Numbers::fitsSingle(weight)) overflow();
    // The value is rounded to one decimal by formatting it as "####.0" and parsing the text back,
    // so the returned value matches that one-decimal text.
    return Numbers::toSingleChecked(number(Numbers::format(weight, QStringLiteral("####.0"))));
}

QString weightUnit(bool metric) { return metric ? QStringLiteral("kgm.") : QStringLiteral("lbs."); }

BmiLayout bmiLayout(bool male, float bmi)
{
    const auto limits = bmiLimits(male);
    BmiLayout layout;
    // Each bar starts one gap after the previous bar's end. Its width is its BMI span times twips
    // per unit, truncated. The first bar spans from 15 to the first limit: 2.5 × 210 = 525 twips,
    // starting at 240.
    for (int i = 0; i < kBmiCategories; ++i) {
        const double lower = i == 0 ? 15.0 : double(limits[i - 1]);
        layout.barLeft[i] = i == 0 ? kBmiOrigin : layout.barLeft[i - 1] + layout.barWidth[i - 1] + kBmiGap;
        layout.barWidth[i] = std::trunc((double(limits[i]) - lower) * kBmiTwipsPerUnit);
        const double end = layout.barLeft[i] + layout.barWidth[i];
        // Each limit label is centred on its bar's right end, and each tick sits in the middle of
        // the gap after the bar.
        layout.labelLeft[i] = end - kBmiLabelWidth / 2;
        layout.tickX[i] = end + kBmiGap / 2;
    }
    const double value = bmi;
    // A value of 12 or less is pinned to the origin, and a value above the last limit is pinned to
    // the scale's end. Between these, a value up to the first limit is measured from 15, so a
    // value below 15 lands left of the origin.
    if (value <= 12) {
        layout.markerLeft = kBmiOrigin;
    } else if (value > double(limits[kBmiCategories - 1])) {
        const int last = kBmiCategories - 1;
        layout.markerLeft = layout.barLeft[last] + layout.barWidth[last] - kBmiMarkerWidth / 2;
    } else if (value <= double(limits[0])) {
        layout.markerLeft = (value - 15) * kBmiTwipsPerUnit + kBmiOrigin - kBmiMarkerWidth / 2;
    } else {
        // The search stops at the first limit not below the value; the last limit always stops it,
        // because larger values were handled above. The offset is measured from the previous limit
        // inside that bar, so a man's 22 lies 1.3 units, or 273 twips, into the third bar.
        int i = 1;
        while (value > double(limits[i])) ++i;
        layout.markerLeft =
            (value - double(limits[i - 1])) * kBmiTwipsPerUnit + layout.barLeft[i] - kBmiMarkerWidth / 2;
    }
    // The pointer is centred on the marker, then shifted by a fixed 52 twips. The Normal caption
    // is centred over the third bar.
    layout.pointerLeft = layout.markerLeft - kBmiPointerWidth / 2 + 52;
    layout.normalLeft = layout.barLeft[2] + (layout.barWidth[2] - kBmiNormalWidth) / 2;
    return layout;
}

// ----- more ideal weights --------------------------------------------------------------------

qint16 heightInInches(bool metric, double whole, double part)
{
    // A metric height is converted from metres and centimetres to inches: 1 m 75 cm gives 175 /
    // 2.54, about 68.9, which becomes 69.
    if (metric) return Numbers::toInt16((whole * 100 + part) / 2.54);
    return Numbers::toInt16(whole * 12 + part);
}

namespace {
struct MetroRow {
    int small[2], medium[2], large[2];
};
// Men 62 to 76 inches, women 58 to 72; each row the small, medium and large frame in pounds.
const MetroRow kMen[15] = {
    {{128, 134}, {131, 141}, {138, 150}}, {{130, 136}, {133, 143}, {140, 153}}, {{132, 138}, {135, 145}, {142, 156}},
    {{134, 140}, {137, 148}, {144, 160}}, {{136, 142}, {139, 151}, {146, 164}}, {{138, 145}, {142, 154}, {149, 168}},
    {{140, 148}, {145, 157}, {152, 172}}, {{142, 151}, {148, 160}, {155, 176}}, {{144, 154}, {151, 163}, {158, 180}},
    {{146, 157}, {154, 166}, {161, 184}}, {{149, 160}, {157, 170}, {164, 188}}, {{152, 164}, {160, 174}, {168, 192}},
    {{155, 168}, {164, 178}, {172, 197}}, {{158, 172}, {167, 182}, {176, 202}}, {{162, 176}, {171, 187}, {181, 207}},
};
const MetroRow kWomen[15] = {
    {{102, 111}, {109, 121}, {118, 131}}, {{103, 113}, {111, 123}, {120, 134}}, {{104, 115}, {113, 126}, {122, 137}},
    {{106, 118}, {115, 129}, {125, 140}}, {{108, 121}, {118, 132}, {128, 143}}, {{111, 124}, {121, 135}, {131, 147}},
    {{114, 127}, {124, 138}, {134, 151}}, {{117, 130}, {127, 141}, {137, 155}}, {{120, 133}, {130, 144}, {140, 159}},
    {{123, 136}, {133, 147}, {143, 163}}, {{126, 139}, {136, 150}, {146, 167}}, {{129, 142}, {139, 153}, {149, 170}},
    {{132, 145}, {142, 156}, {152, 173}}, {{135, 148}, {145, 159}, {155, 176}}, {{138, 151}, {148, 162}, {158, 179}},
};
}  // namespace

std::optional<WeightRange> metroRange(bool male, int inches, int frame)
{
    // Rows are indexed by inches above the sex's first height, covering fifteen heights. For
    // example, a man of 70 in uses row 8; any height outside the table gives no range.
    const int first = male ? 62 : 58;
    if (inches < first || inches > first + 14) return std::nullopt;
    const MetroRow& row = (male ? kMen : kWomen)[inches - first];
    // Any frame other than 0 or 1 takes the large range.
    const int* pair = frame == 0 ? row.small : frame == 1 ? row.medium : row.large;
    return WeightRange{pair[0], pair[1]};
}

QString metroText(const WeightRange& pounds, bool metric)
{
    // For metric, each pound figure is divided by the factor in float and converted to a whole
    // number, so 150 lb is shown as 68 kgm.
    const float divisor = metric ? 2.2046226f : 1.0f;
    const QString unit = metric ? QStringLiteral("kgm.") : QStringLiteral("lbs.");
    const auto shown = [&](int value) {
        return QString::number(Numbers::toInt32(double(float(float(value) / divisor))));
    };
    return shown(pounds.low) + QLatin1Char(' ') + unit + QStringLiteral(" to ") + shown(pounds.high) +
           QLatin1Char(' ') + unit;
}

float peoplesBmi(bool metric, double whole, double part, double weight)
{
    return bmiWith(703.07, metric, whole, part, weight);
}

QString peoplesWeight(bool metric, bool male, double whole, double part, float bmi, double age)
{
    // An imperial height is converted to metres through 2.54 cm per inch. The ideal kilograms are
    // then the height squared times a factor that depends on the BMI, with age entering only for
    // women. For example, a man of 1.75 m with BMI 22 gives 3.0625 × 22.5 = 68.91.
    const double metres = metric ? whole + part / 100 : (whole * 12 + part) * 2.54 / 100;
    float ideal = male ? Numbers::toSingleChecked(metres * metres * (double(bmi) * 0.5 + 11.5))
                       : Numbers::toSingleChecked(metres * metres * (age * 0.03 + double(bmi) * 0.4 + 11));
    // For an imperial diet, the kilogram result is converted to pounds first and then rounded to
    // two decimals, with halves going to even.
    if (!metric) ideal = Numbers::toSingleChecked(double(ideal) * kLbPerKgDouble);
    const double rounded = Numbers::roundHalfEven(double(ideal) * 100) / 100;
    return Numbers::singleText(Numbers::toSingleChecked(rounded)) + QLatin1Char(' ') + weightUnit(metric);
}

QString peoplesChoice(bool metric, bool male, double whole, double part, double weight, double age)
{
    return peoplesWeight(metric, male, whole, part, peoplesBmi(metric, whole, part, weight), age);
}

BodyInputProblem idealWeightProblem(bool metric, bool male, const QString& wholeText, const QString& partText,
                                    const QString& weightText, const QString& ageText)
{
    using P = BodyInputProblem;
    const double whole = number(wholeText), part = number(partText), weight = number(weightText);
    const double age = number(ageText);
    // The height box to blame is chosen as in caloricOverflow, by comparing the whole box in the
    // part's unit with the part.
    const P::Box height = whole * (metric ? 100 : 12) >= part ? P::HeightWhole : P::HeightPart;
    // A zero height is checked first, since every BMI would divide by it.
    if (whole * (metric ? 100 : 12) + part == 0) return {P::HeightWhole, kNotPositive};
    // Each check only runs a calculation and reports whether it threw AppError. The first failing
    // check decides the box and the message.
    const auto fails = [](const auto& calculation) {
        try {
            calculation();
            return false;
        } catch (const AppError&) {
            return true;
        }
    };
    if (fails([&] { bmiOf(metric, whole, part, weight); })) return {P::Weight, kTooLarge};
    // Every category limit of the sex is tried, because a weight beyond float range may appear
    // only at the higher limits.
    for (const float limit : bmiLimits(male))
        if (fails([&] { weightAtBmi(metric, wholeText, partText, limit); })) return {height, kTooLarge};
    if (fails([&] { heightInInches(metric, whole, part); })) return {height, kTooLarge};
    float bmi = 0;
    if (fails([&] { bmi = peoplesBmi(metric, whole, part, weight); })) return {P::Weight, kTooLarge};
    // For a woman, a failure is blamed on the age when her age term is at least the BMI and
    // constant terms. A man's factor has no age term, so for a man the height is always blamed.
    if (fails([&] { peoplesWeight(metric, male, whole, part, bmi, age); }))
        return {!male && age * 0.03 >= double(bmi) * 0.4 + 11 ? P::Age : height, kTooLarge};
    return {};
}

// ----- body fat ------------------------------------------------------------------------------

float poundsOf(double kilograms) { return Numbers::toSingleChecked(kilograms * kLbPerKgDouble); }
float inchesOf(double centimetres) { return Numbers::toSingleChecked(centimetres * 0.393701); }

float ymcaBodyFat(bool male, double weightLb, double waistIn)
{
    const double k = male ? 98.42 : 76.76;
    // A zero weight raises division by zero, or overflow when the numerator is also zero. For
    // example, a man of 180 lb with a 36 in waist gives (149.4 − 98.42 − 14.76) / 180, about
    // 20.12%.
    return Numbers::toSingleChecked(divide(waistIn * 4.15 - k - weightLb * 0.082, weightLb) * 100);
}

float navyBodyFat(bool male, double abdomen, double neck, double height, double hips, double waist)
{
    // Men use abdomen minus neck, and women use waist plus hips minus neck. A difference or height
    // of zero or less raises the invalid-argument error instead of giving a NaN.
    if (male)
        return Numbers::toSingleChecked(86.01 * log10Checked(abdomen - neck) - 70.041 * log10Checked(height) + 36.76);
    return Numbers::toSingleChecked(163.205 * log10Checked(waist + hips - neck) - 97.684 * log10Checked(height) -
                                    78.387);
}

BfpLayout bfpLayout(bool male)
{
    static const int menBounds[kBfpCategories] = {4, 13, 17, 25, 35};
    static const int womenBounds[kBfpCategories] = {12, 20, 24, 31, 35};
    static const char* const names[kBfpCategories] = {"Essential", "Athletic", "Fitness", "Acceptable", "Obese"};
    const int* bounds = male ? menBounds : womenBounds;
    BfpLayout layout;
    for (int i = 0; i < kBfpCategories; ++i) {
        // Each bar's height is its percentage span times twips per percent. Each top follows the
        // previous bar's bottom plus a gap, rounded half to even. For example, the men's second
        // bar spans 4 to 13%, so it is 9 × 153 = 1377 twips tall and starts at 1022.
        const int lower = i == 0 ? 0 : bounds[i - 1];
        layout.barHeight[i] = (bounds[i] - lower) * kBfpTwipsPerPercent;
        layout.barTop[i] =
            i == 0 ? kBfpTop : Numbers::roundHalfEven(layout.barTop[i - 1] + layout.barHeight[i - 1] + kBfpGap);
        layout.labelTop[i] = layout.barTop[i] + layout.barHeight[i] / 2;
        // The caption's two lines are separated by CR LF and show the span, so a man's Athletic
        // caption shows 4-13%.
        layout.caption[i] = QLatin1String(names[i]) + QStringLiteral("\r\n") + QString::number(lower) +
                            QLatin1Char('-') + QString::number(bounds[i]) + QLatin1Char('%');
    }
    return layout;
}

Rgb bfpValueColour(int category)
{
    // The designed hues, darkened just enough to read 4.5 : 1 on the middle of the bar beneath.
    static const Rgb colours[kBfpCategories] = {
        {6, 93, 109}, {54, 95, 18}, {110, 21, 148}, {165, 3, 131}, {114, 95, 4}};
    return colours[category];
}

Rgb bfpResultColour(int category)
{
    static const Rgb colours[kBfpCategories] = {
        {179, 220, 220}, {177, 220, 195}, {200, 199, 230}, {243, 213, 207}, {244, 230, 204}};
    return colours[category];
}

QString bfpCaption(float percent)
{
    return Numbers::format(double(percent), QStringLiteral("##.##")) + QLatin1Char('%');
}

BfpPlace placeBodyFat(const BfpLayout& layout, float percent)
{
    BfpPlace place;
    // The value position uses the bars' origin and scale but ignores the gaps. Only a negative
    // percentage lands above the first bar's top.
    place.y = double(Numbers::toSingleChecked(double(percent) * kBfpTwipsPerPercent + kBfpTop));
    if (place.y < layout.barTop[0]) {
        place.kind = BfpPlace::TooSmall;
        place.category = 0;
        return place;
    }
    // The first bar whose bottom lies below the position claims it. For example, a man's 10% gives
    // y 1920, which is past the first bar's bottom at 1002 and inside the second bar ending at
    // 2399, so the category is 1.
    for (int i = 0; i < kBfpCategories; ++i) {
        if (layout.bottom(i) > place.y) {
            place.category = i;
            return place;
        }
    }
    place.kind = BfpPlace::TooLarge;
    place.category = kBfpCategories - 1;
    return place;
}

}  // namespace BodyCalc

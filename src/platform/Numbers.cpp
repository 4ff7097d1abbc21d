#include "platform/Numbers.h"

#include <QLocale>
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/AppError.h"

namespace Numbers {

double roundHalfEven(double value)
{
    // nearbyint follows the default rounding mode, round-to-nearest-even.
    return std::nearbyint(value);
}

namespace {
template <typename T>
std::optional<T> whole(double value)
{
    if (!std::isfinite(value)) return std::nullopt;
    const double r = roundHalfEven(value);
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(r);
}

template <typename T>
T toWhole(double value)
{
    const std::optional<T> r = whole<T>(value);
    if (!r) throw AppError(ErrNo::Overflow, QStringLiteral("Overflow"));
    return *r;
}

// Rounds |value| half away from zero to `decimals` places, working on its shortest faithful decimal
// digits so that 1.005 rounds like the 1.005 the user sees. Returns the digits without a point and
// the number of integer digits among them.
QString roundedDigits(double value, int decimals, int* intDigits)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    // buf: d.dddddddddddddde[+-]XX
    QString mant;
    const QString text = QString::fromLatin1(buf);
    const int ePos = text.indexOf(QLatin1Char('e'));
    for (int i = 0; i < ePos; ++i)
        if (text[i].isDigit()) mant += text[i];
    int exp = text.mid(ePos + 1).toInt();
    // Digits so far represent mant[0].mant[1..] x 10^exp. Place the point.
    int point = exp + 1;  // number of integer digits
    if (point <= 0) {
        mant = QString(-point, QLatin1Char('0')) + mant;
        point = 0;
    }
    const int keep = point + decimals;
    if (keep < mant.size()) {
        const bool up = mant[keep] >= QLatin1Char('5');
        mant.truncate(keep);
        if (up) {
            int i = keep - 1;
            for (; i >= 0; --i) {
                if (mant[i] == QLatin1Char('9')) {
                    mant[i] = QLatin1Char('0');
                } else {
                    mant[i] = QChar(mant[i].unicode() + 1);
                    break;
                }
            }
            if (i < 0) {
                mant.prepend(QLatin1Char('1'));
                ++point;
            }
        }
    } else {
        mant += QString(keep - mant.size(), QLatin1Char('0'));
    }
    *intDigits = point;
    return mant;
}
}  // namespace

qint16 toInt16(double value) { return toWhole<qint16>(value); }
std::optional<qint16> wholeInt16(double value) { return whole<qint16>(value); }

bool fitsSingle(double value)
{
    return std::isfinite(value) && std::fabs(value) <= double(std::numeric_limits<float>::max());
}

float toSingleChecked(double value)
{
    if (!fitsSingle(value)) throw AppError(ErrNo::Overflow, QStringLiteral("Overflow"));
    return static_cast<float>(value);
}
qint32 toInt32(double value) { return toWhole<qint32>(value); }
std::optional<qint32> wholeInt32(double value) { return whole<qint32>(value); }

QString format(double value, const QString& mask)
{
    if (!std::isfinite(value)) return QString();
    const QLocale locale;
    const int dot = mask.indexOf(QLatin1Char('.'));
    const QString intMask = dot < 0 ? mask : mask.left(dot);
    const QString fracMask = dot < 0 ? QString() : mask.mid(dot + 1);
    const int decimals = fracMask.size();
    const int requiredFrac = fracMask.lastIndexOf(QLatin1Char('0')) + 1;
    const int minIntDigits = intMask.count(QLatin1Char('0'));
    const bool grouped = intMask.contains(QLatin1Char(','));

    int intDigits = 0;
    const QString digits = roundedDigits(value, decimals, &intDigits);
    QString intPart = digits.left(intDigits);
    QString fracPart = digits.mid(intDigits);
    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0'))) intPart.remove(0, 1);
    if (intPart == QLatin1String("0")) intPart.clear();
    if (intPart.size() < minIntDigits) intPart = QString(minIntDigits - intPart.size(), QLatin1Char('0')) + intPart;
    while (fracPart.size() > requiredFrac && fracPart.endsWith(QLatin1Char('0'))) fracPart.chop(1);
    if (grouped) {
        for (int i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, locale.groupSeparator());
    }
    const bool zero = !digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    QString out = (value < 0 && !zero) ? QStringLiteral("-") : QString();
    out += intPart;
    if (dot >= 0 && (!fracPart.isEmpty() || requiredFrac > 0 || decimals > 0)) out += locale.decimalPoint() + fracPart;
    return out;
}

QString singleText(float value)
{
    QString text = QString::number(double(value), 'g', 7);
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

double singleAsDecimal(float value)
{
    if (!std::isfinite(value)) return double(value);
    // Written without the locale, so a decimal comma never enters the text.
    char text[32];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, double(value), std::chars_format::general, 7);
    double decimal = 0;
    const std::from_chars_result read = std::from_chars(text, written.ptr, decimal);
    if (written.ec != std::errc() || read.ec != std::errc()) return double(value);
    return decimal;
}

std::optional<double> parse(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    // Group separators are refused: "1.500" must never become 1500 under a comma-decimal locale, nor
    // "1,500" 1500 in the C locale. A point stays a decimal point everywhere (stored values use it).
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    QLocale c = QLocale::c();
    c.setNumberOptions(c.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    double value = locale.toDouble(trimmed, &ok);
    if (!ok) value = c.toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    // Every amount is kept as a single: a number too small for one is 0, so that no box takes it as
    // positive and then stores 0.
    if (static_cast<float>(value) == 0.0f) return 0.0;
    return value;
}

bool isNumeric(const QString& text) { return parse(text).has_value(); }

}  // namespace Numbers

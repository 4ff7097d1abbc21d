/*
 * Turns a birth date into whole years and maps sex and age onto one of ten recommendation columns.
 */
#include "app/RecommendationBand.h"

#include <cmath>

#include "platform/Clock.h"

namespace RecommendationBand {

int ageInYears(const QDate& birthdate, const QDateTime& now)
{
    const double days = -Dates::daysUntil(birthdate, now);
    return int(std::floor(days / 365.0));
}

const QStringList& recommendationColumns()
{
    static const QStringList columns = {"RDAM1418", "RDAM1930", "RDAM3150", "RDAM5170", "RDAM71",
                                        "RDAF1418", "RDAF1930", "RDAF3150", "RDAF5170", "RDAF71"};
    return columns;
}

QString recommendationColumn(const QString& gender, int age)
{
    // Age 18 falls in band 0, 19 in band 1 and 71 in band 4. Any gender other than "M" takes the
    // second five.
    const int band = age <= 18 ? 0 : age <= 30 ? 1 : age <= 50 ? 2 : age <= 70 ? 3 : 4;
    return recommendationColumns().at((gender == QLatin1String("M") ? 0 : 5) + band);
}

}  // namespace RecommendationBand

#pragma once
// The sex and age band of the recommended daily amounts: which NUTRIENTS column holds the amounts
// for the current diet. Shared by every window that sets intake against the recommendations.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace RecommendationBand {
// Whole years of 365 days from the birth date to `now` (taken downwards, so negative before birth).
int ageInYears(const QDate& birthdate, const QDateTime& now);
// The NUTRIENTS column of the band: "RDAM1418" ... "RDAM71" for "M", "RDAF1418" ... "RDAF71" otherwise.
QString recommendationColumn(const QString& gender, int age);
// The ten band columns, the only names that reach SQL as a band.
const QStringList& recommendationColumns();
}  // namespace RecommendationBand

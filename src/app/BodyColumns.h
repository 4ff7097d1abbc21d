#pragma once
// Reads one measurement out of a diet's body journal: the latest or the earliest day on which the
// column holds a non-zero value. Zero means "not measured" in BODY_MEASUREMENTS, so such days are
// skipped. The column must be one of the journal's measurement columns (it is checked, never pasted
// from input); the diet code is bound. Throws AppError when the query fails.

#include <QDate>
#include <QString>
#include <optional>

namespace BodyColumns {

enum class Which { Latest, Earliest };

struct Reading {
    QDate date;
    double value = 0;
};

// True for Weight, Waist, Calf, Hips, Forearms, Chest, Biceps, Thighs, Abdomen, Neck, BMI, BodyFat.
bool isMeasurementColumn(const QString& column);

// Nothing when the diet has no non-zero value in that column.
std::optional<Reading> find(qint32 dietCode, const QString& column, Which which = Which::Latest);

// The diet's current body weight: its latest non-zero weight when that is above 0, else the
// starting weight given (a weight of 0 or below is no measurement to work from).
float currentWeight(qint32 dietCode, float startingWeight);

}  // namespace BodyColumns

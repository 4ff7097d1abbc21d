#pragma once
// The recommended-amounts table: each nutrient's average daily intake over a range of journal days
// beside the recommendation for the diet's sex and age band, with a bar and its food sources. The
// cells are fixed when the window loads; "&Calculate RDA" rewrites their figures.

#include <QDate>
#include <QList>
#include <QPoint>
#include <QWidget>
#include <optional>

#include "platform/AppError.h"

class QComboBox;
class QLabel;
class QPushButton;

class frmRDA2 : public QWidget {
    Q_OBJECT
public:
    explicit frmRDA2(QWidget* parent = nullptr);

    static bool EnoughRecords();

    struct Cell {
        QString nutName;
        QString description;
        double recommendation = 0;
        QLabel* lblNutrients = nullptr;
        QLabel* lblNutUnits = nullptr;
        QLabel* lblDRAValue = nullptr;
        QLabel* imgDRA = nullptr;
        QLabel* lblAvgValue = nullptr;
        QLabel* imgAvg = nullptr;
        QLabel* lblPrcnt = nullptr;
        QLabel* lblNutSource = nullptr;
    };
    QList<Cell> cells;

    QComboBox* cmbFrom;
    QComboBox* cmbTo;
    QPushButton* cmdCalculate;
    QPushButton* cmdCancel;
    // The pictures of an average's bar under 100 % and from 100 % on.
    QLabel* imgUnder;
    QLabel* imgOver;

    void cmdCalculate_Click();

    // The food-source text of a nutrient's information: the part between the first and the second
    // "@"; cell 7 shows it less its first 70 characters (nothing when it is shorter).
    static QString foodSources(const QString& description, int cell);
    // Where cell c stands, in twips: seven under the dates, then ten a column from the top.
    static QPoint cellOrigin(int c);
    // The length of an average's bar, in twips, for its ratio to the recommendation: 1120 for 100 %,
    // at most twice that.
    static int barWidth(double ratio);

private:
    void Form_Load();
    void SetOnLoadState();
    // The cells' figures from the averages; empty ones when they could not be read.
    void GraphData(const std::optional<QVariantMap>& averages);

    SaidOnce m_damagedSaid;
};

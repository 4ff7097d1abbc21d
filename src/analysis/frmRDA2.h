#pragma once
// The recommended-amounts table: for every nutrient with a positive recommendation in the current
// diet's sex and age band, the average daily intake over a range of journal days beside the
// recommendation, as a percentage, a bar (up to twice the 100 % bar) and the nutrient's food sources.
//
// The band, the cells and their nutrients are fixed when the window loads (one cell per nutrient that
// qualifies); "&Calculate RDA" rewrites averages, percentages, bars and sources. A Null average (a
// range without entries) shows "0" and "0%".
//
// Failures are reported as "Error <n> (<description>) in procedure <p> of Form frmRDA2 at <s>".

#include <QDate>
#include <QList>
#include <QPoint>
#include <QWidget>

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
    void GraphData(const QVariantMap& averages);
};

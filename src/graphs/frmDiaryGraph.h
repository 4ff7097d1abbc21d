#pragma once
// The diary rating graph: how the user felt (11 - the diary's rating, so 10 is the best day) against
// the calories eaten or burnt, day by day over a range of diary days. The feeling stands on a fixed
// axis from 0 to 10 with its trend; the calories on a second axis that fits them.

#include "graphs/LineGraphWindow.h"

class QLabel;

class frmDiaryGraph : public LineGraphWindow {
    Q_OBJECT
public:
    explicit frmDiaryGraph(QWidget* parent = nullptr);
    // True when the current diet has at least two diary entries.
    static bool EnoughRecords();

    QComboBox* cmbCaloriesFrom;

    QString GetSeriesName(int series) const;
    // The five feeling words, "Excellent" first.
    QList<QLabel*> feelingWords;

protected:
    Graphs::ChartRows GetChartData() override;
    QString unitText() const override;
    QString frameTitle() const override;
    QString series1Caption() const override;
    QString series2Caption() const override;
    QString readOut(int series, const QDate& day, const QString& value) const override;
    void formatValueAxis() override;

private:
    // Puts each feeling word level with its value on the feeling axis as the chart now lies.
    void placeFeelingWords();
};

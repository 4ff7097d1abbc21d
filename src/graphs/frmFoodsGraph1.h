#pragma once
// The nutrient trend graph: the current diet's daily calories, or one of its tracked nutrients, over
// a range of meal-journal days, against the diet's calorie target or the nutrient's recommended
// amount for the diet's sex and age band, with its trend.

#include <QHash>

#include "graphs/LineGraphWindow.h"

class frmFoodsGraph1 : public LineGraphWindow {
    Q_OBJECT
public:
    explicit frmFoodsGraph1(QWidget* parent = nullptr);
    // True when the current diet has at least two meal-journal days.
    static bool EnoughRecords();

    QComboBox* cmbNutrient;
    // The recommended amounts of the band, by nutrient code, fixed when the window opens.
    QHash<QString, double> rsRDA;

    QString GetRDAField() const;
    QString GetNutrientRDA() const;

protected:
    Graphs::ChartRows GetChartData() override;
    QString unitText() const override;
    QString frameTitle() const override;
    QString series2Caption() const override;

private:
    void LoadRDAs();
    const Graphs::NutrientItem* currentItem() const;
    QList<Graphs::NutrientItem> m_items;
};

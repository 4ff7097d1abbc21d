#pragma once
// The ratio-method chooser: the six carbohydrate/fat/protein methods as percentages and pies. "&Set"
// stores the chosen one as the current diet's method; the opener reads ValueSet after it closes.

#include <QColor>
#include <QDialog>
#include <array>

#include "platform/WidgetTypes.h"

class frmCFPRatio : public QDialog {
    Q_OBJECT
public:
    explicit frmCFPRatio(QWidget* parent = nullptr);

    // True once "&Set" stored a method during the last showing; kept after the dialog has closed.
    static bool ValueSet;
    // The percentages of the method chosen last (carbohydrate, fat, protein).
    static std::array<int, 3> MethodPercent;
    // Gives an empty pie the three ratio slices (carbohydrate, fat, protein) in their colours, each
    // labelled inside; this chooser's pie and the diet analysis's pies are drawn alike.
    static void addRatioSlices(QPieSeries* pie);
    // A thin dark edge round each slice too pale to be seen on the chart's ground; called once the
    // pie is on its chart, whose theme sets the slices' borders.
    static void edgePaleSlices(QPieSeries* pie, const QColor& ground);
    // The slices' colours: carbohydrate, fat, protein.
    static std::array<QColor, 3> ratioFills();

    QWidget* Picture1;
    QComboBox* cmbMethod;
    QLabel* lblIntro;
    QLabel* lblCarbTtl;
    QLabel* lblFatTtl;
    QLabel* lblProtTtl;
    QLabel* lblCarb;
    QLabel* lblFat;
    QLabel* lblProt;
    QChartView* MSChartCarFatPro;
    QPushButton* cmdSet;
    QPushButton* cmdCancel;

    void cmbMethod_Click();
    void cmdSet_Click();

private:
    void Form_Load();
    void SetLabelsTitle();
    void Setchart();
    QPieSeries* m_pie = nullptr;
};

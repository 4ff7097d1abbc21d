/*
 * Lays out the carbohydrate/fat/protein ratio-method chooser and keeps the chosen method's
 * percentages in static members that outlive the dialog. The constructor builds the widgets,
 * connects the combo, Set and Exit, and only then calls Form_Load. Form_Load fills the list and
 * selects the diet's stored method; that selection fires cmbMethod_Click, which copies the
 * method's percentages into MethodPercent and redraws the titles and the pie. cmdSet_Click writes
 * the chosen index to the diet store and to the globals, then raises ValueSet, which Form_Load
 * lowered, so the opener can read it after the dialog has deleted itself. The static slice helpers
 * let the analysis window draw its pies the same way.
 */
#include "analysis/frmCFPRatio.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QSignalBlocker>

#include "analysis/AnalysisLogic.h"
#include "app/GlobalVariables.h"
#include "diets/DietStore.h"
#include "platform/AppError.h"
#include "platform/DrawnPicture.h"
#include "platform/Numbers.h"
#include "platform/ReadableColour.h"
#include "platform/WindowParts.h"

// Static, so it survives the dialog's deletion on close; Form_Load lowers it at each opening and
// only cmdSet_Click raises it.
bool frmCFPRatio::ValueSet = false;
// Until a method is chosen the titles read "0% ..." and Setchart's sum is 0, so every slice is
// labelled "0%".
std::array<int, 3> frmCFPRatio::MethodPercent = {0, 0, 0};

namespace {
const QString kForm = QStringLiteral("frmCFPRatio");
const ErrorTrap trap{kForm, ErrorScope::Log};
constexpr int kInvalidPropertyValue = 380;  // a control given a value it cannot take

// setBold is applied either way, so a label asked for plain text is plain even if the parent's
// font is bold; word wrap lets the long descriptions fill their fixed heights.
QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& geometry, const QColor& colour,
              bool bold = false)
{
    QLabel* l = WindowParts::addLabel(parent, name, text, geometry, colour);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setBold(bold);
    l->setFont(f);
    return l;
}
}  // namespace

frmCFPRatio::frmCFPRatio(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    // The dialog is deleted when it closes, which is why its results are kept in static members
    // rather than in the instance.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(560, 346);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Covers the whole fixed-size dialog and paints the dark ground that every other control
    // stands on.
    Picture1->setGeometry(0, 0, 560, 346);
    Picture1->setAutoFillBackground(true);
    QPalette bg = Picture1->palette();
    bg.setColor(QPalette::Window, QColor(64, 32, 32));
    Picture1->setPalette(bg);

    auto* freMethod = new QGroupBox(QStringLiteral("Method"), Picture1);
    freMethod->setObjectName(QStringLiteral("freMethod"));
    freMethod->setGeometry(10, 6, 540, 70);
    QPalette caption = freMethod->palette();
    caption.setColor(QPalette::WindowText, Qt::white);
    freMethod->setPalette(caption);
    cmbMethod = new QComboBox(freMethod);
    cmbMethod->setObjectName(QStringLiteral("cmbMethod"));
    cmbMethod->setEditable(false);
    cmbMethod->setGeometry(10, 20, 200, 24);
    lblIntro = label(freMethod, QStringLiteral("lblIntro"),
                     QStringLiteral("recommends that the calories we consume be blended in this ratio"),
                     QRect(10, 46, 520, 18), Qt::white);

    lblCarbTtl =
        label(Picture1, QStringLiteral("lblCarbTtl"), QString(), QRect(10, 84, 300, 18), QColor(255, 255, 215), true);
    lblCarb = label(Picture1, QStringLiteral("lblCarb"), QString(), QRect(10, 102, 300, 50), QColor(255, 255, 153));
    lblFatTtl =
        label(Picture1, QStringLiteral("lblFatTtl"), QString(), QRect(10, 156, 300, 18), QColor(196, 196, 255), true);
    lblFat = label(Picture1, QStringLiteral("lblFat"), QString(), QRect(10, 174, 300, 36), QColor(204, 153, 255));
    lblProtTtl =
        label(Picture1, QStringLiteral("lblProtTtl"), QString(), QRect(10, 214, 300, 18), QColor(255, 224, 192), true);
    lblProt = label(Picture1, QStringLiteral("lblProt"), QString(), QRect(10, 232, 300, 36), QColor(255, 204, 153));

    // A small pie of the three colours beside the method list, and a strip under the descriptions.
    (new DrawnPicture(freMethod, QStringLiteral("Image2"), QRect(500, 14, 30, 30), DrawnPicture::Shape::Ellipse))
        ->fill(QColor(255, 255, 192), QColor(255, 160, 50), DrawnPicture::Direction::Diagonal)
        ->outline(QColor(192, 192, 255), 2);
    (new DrawnPicture(Picture1, QStringLiteral("Image1"), QRect(10, 280, 300, 4)))
        ->fill(QColor(255, 255, 153), QColor(204, 153, 255), DrawnPicture::Direction::Across);

    auto* chart = new QChart;
    chart->legend()->hide();
    m_pie = new QPieSeries;
    addRatioSlices(m_pie);
    chart->addSeries(m_pie);
    chart->setBackgroundBrush(Qt::white);
    // The chart's white ground is set first, so each slice's edge is judged against the same white
    // the chart shows.
    edgePaleSlices(m_pie, Qt::white);
    MSChartCarFatPro = new QChartView(chart, Picture1);
    MSChartCarFatPro->setObjectName(QStringLiteral("MSChartCarFatPro"));
    // The pie only shows: no key acts on it, so Tab passes it by.
    MSChartCarFatPro->setFocusPolicy(Qt::NoFocus);
    // Integer division by 15 gives a 241 by 225 pixel view.
    MSChartCarFatPro->setGeometry(316, 80, 3615 / 15, 3375 / 15);

    cmdSet = new QPushButton(QStringLiteral("&Set"), Picture1);
    cmdSet->setObjectName(QStringLiteral("cmdSet"));
    cmdSet->setGeometry(330, 312, 90, 28);
    cmdCancel = new QPushButton(QStringLiteral("&Exit"), Picture1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(440, 312, 90, 28);

    // Fires on every change of the current index, including the one Form_Load makes; the filling
    // itself is kept quiet by a signal blocker.
    connect(cmbMethod, &QComboBox::currentIndexChanged, this, &frmCFPRatio::cmbMethod_Click);
    connect(cmdSet, &QPushButton::clicked, this, &frmCFPRatio::cmdSet_Click);
    // Exit only rejects: nothing is stored, and ValueSet stays as Form_Load left it, false.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Runs after the connections so that selecting the stored method reaches cmbMethod_Click.
    Form_Load();
}

std::array<QColor, 3> frmCFPRatio::ratioFills()
{
    return {QColor(255, 255, 192), QColor(192, 192, 255), QColor(255, 160, 50)};
}

void frmCFPRatio::addRatioSlices(QPieSeries* pie)
{
    const std::array<QColor, 3> fills = ratioFills();
    const std::array<QColor, 3> labelColours = {QColor(189, 153, 9), QColor(133, 95, 138), QColor(170, 28, 28)};
    for (size_t i = 0; i < 3; ++i) {
        QPieSlice* slice = pie->append(QStringLiteral("Column %1").arg(i + 1), 0);
        slice->setColor(fills[i]);
        slice->setLabelVisible(true);
        slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
        // The design's darker shades of the slices still stand pale on them: each is moved, its hue
        // kept, just far enough to read on its own slice.
        slice->setLabelColor(ReadableColour::readableOn(labelColours[i], fills[i]));
        QFont f = slice->labelFont();
        f.setPointSize(10);
        slice->setLabelFont(f);
    }
}

void frmCFPRatio::edgePaleSlices(QPieSeries* pie, const QColor& ground)
{
    for (QPieSlice* slice : pie->slices()) {
        const QColor edge = ReadableColour::edgeFor(slice->color(), ground, ReadableColour::kSwatchMinimum);
        if (!edge.isValid()) continue;
        slice->setBorderColor(edge);
        slice->setBorderWidth(1);
    }
}

void frmCFPRatio::Form_Load()
{
    setWindowTitle(QStringLiteral("Carb-Fat-Pro Ratio: ") + G().gDietName);
    // An AppError thrown inside is caught by the trap, so the list stays filled but without a
    // current item.
    trap(QStringLiteral("FillCombo"), [this](ErrorScope& scope) {
        {
            // Filled from the program, the list has no choice yet: the first item added makes none.
            const QSignalBlocker quiet(cmbMethod);
            for (const auto& method : Analysis::ratioMethods()) cmbMethod->addItem(method.name);
            // With index -1 before the stored method is set, a valid stored index always differs
            // from the current one, so the unblocked call below always fires cmbMethod_Click.
            cmbMethod->setCurrentIndex(-1);
        }
        scope.step(20);
        // A stored method outside the list (another tool's row) chooses nothing: the titles keep the
        // percentages chosen last and the pie stays undrawn.
        if (!Analysis::isRatioMethod(G().gCFPMethod))
            throw AppError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
        // Not blocked: this selection draws the titles and pie for the stored method.
        cmbMethod->setCurrentIndex(G().gCFPMethod);
    });
    // Lowered after the selection; a selection alone never raises it.
    ValueSet = false;
    lblCarb->setText(
        QStringLiteral("Main source of energy. Table sugar, Fruit sugar, Starches (potato, bread) , fiber ( "
                       "(indigestable parts of fruits and vegetables)"));
    lblFat->setText(QStringLiteral(
        "Hormone production and healthy nervous system. Oils in vegetables, nuts, seeds, fat in animals"));
    lblProt->setText(
        QStringLiteral("Repair of  muscles and other body tissues. Meats, legumes, nuts, seeds, and fish"));
    // Called again so the titles show MethodPercent even when no method was selected, in which
    // case they keep the percentages chosen last.
    SetLabelsTitle();
}

void frmCFPRatio::cmbMethod_Click()
{
    trap(QStringLiteral("cmbMethod_Click"), [this] {
        // Matched by name, so an empty text (no item chosen) leaves MethodPercent unchanged; were
        // two methods to share a name, the last one would win.
        for (const auto& method : Analysis::ratioMethods())
            if (method.name == cmbMethod->currentText()) MethodPercent = {method.carb, method.fat, method.protein};
        SetLabelsTitle();
        Setchart();
    });
}

void frmCFPRatio::SetLabelsTitle()
{
    lblCarbTtl->setText(QString::number(MethodPercent[0]) + QStringLiteral("% Carbohydrates "));
    lblFatTtl->setText(QString::number(MethodPercent[1]) + QStringLiteral("% Fats "));
    lblProtTtl->setText(QString::number(MethodPercent[2]) + QStringLiteral("% Protein "));
}

void frmCFPRatio::Setchart()
{
    // Slice values are the raw percentages, and labels give each slice's share of their sum in
    // whole per cent: 45, 27, 18 (sum 90) are labelled 50%, 30%, 20%; a zero sum labels all three
    // "0%".
    const double sum = MethodPercent[0] + MethodPercent[1] + MethodPercent[2];
    for (int i = 0; i < 3; ++i) {
        // Relies on the three slices addRatioSlices gave the pie in the constructor.
        QPieSlice* slice = m_pie->slices().at(i);
        slice->setValue(MethodPercent[size_t(i)]);
        slice->setLabel(Numbers::format(sum > 0 ? MethodPercent[size_t(i)] / sum * 100.0 : 0.0, QStringLiteral("0")) +
                        QLatin1Char('%'));
    }
}

void frmCFPRatio::cmdSet_Click()
{
    trap(QStringLiteral("cmdSet_Click"), [&](ErrorScope& scope) {
        // No method chosen (the stored one lay outside the list) stores -1, which names none.
        const int method = cmbMethod->currentIndex();
        scope.step(20);
        // Stored before the globals change: if the save throws, the trap skips the two lines
        // below, so gCFPMethod and ValueSet keep their old values.
        DietStore::saveCFPMethod(G().gDietCode, qint16(method));
        scope.step(30);
        G().gCFPMethod = qint16(method);
        ValueSet = true;
    });
}

/*
 * Shows a recipe's nutrients for a chosen weight, each drawn as a bar against the recommended
 * daily amount. Open passes the recipe to the registry's window and runs Form_Load once. Form_Load
 * resets the weight to 100, reads the nutrient rows and composes the sums per 100 g. It then
 * writes the amount labels, reads the recommendations for the diet's sex and age, and draws the
 * bars. When the weight field passes its check, only FillInLabels and then GraphData run again,
 * and the per-100 sums stay as they are. GraphData reads each amount back from its lblPer100 text,
 * so the labels must be filled before the bars are drawn.
 */
#include "recipes/frmRecNutrients.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/DrawnPicture.h"
#include "platform/ModalSeam.h"
#include "platform/Numbers.h"
#include "platform/Twips.h"
#include "platform/ValidatedField.h"
#include "platform/WindowRegistry.h"
#include "recipes/RecipeFood.h"

namespace {
const QString kForm = QStringLiteral("frmRecNutrients");

// Builds indexed object names such as "Shape1(3)" for indexed("Shape1", 3), one per row control.
QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

// A horizontal gradient from white to the colour, stretched to any width.
QPixmap gradient(const QColor& to)
{
    // Only 3 pixels tall: each bar label scales its pixmap to its own size, so these pixels set
    // only how smoothly the gradient is drawn.
    QPixmap pixmap(240, 3);
    QPainter painter(&pixmap);
    QLinearGradient fill(0, 0, pixmap.width(), 0);
    fill.setColorAt(0, Qt::white);
    fill.setColorAt(1, to);
    painter.fillRect(pixmap.rect(), fill);
    return pixmap;
}

// Shows the text whole: the label grows beyond its designed width where the text needs more.
void showWhole(QLabel* label, const QString& text)
{
    // The width is remembered on the first call only, so later texts can widen the label or bring
    // it back to that width but never narrow it below it; e.g. designed 80 px, a text needing 120
    // gives 120, and a later one needing 50 gives 80 again.
    if (!label->property("designedWidth").isValid()) label->setProperty("designedWidth", label->width());
    label->setText(text);
    label->resize(std::max(label->property("designedWidth").toInt(), label->sizeHint().width()), label->height());
}

// Left edge and first row's top of the three columns of rows, in twips.
struct ColumnPlace {
    int first, left, top;
};
// Rows 0 to 11 fill the first column, starting lower (825) to leave room for the grams field; rows
// 12 to 26 fill the second and rows 27 to 41 the third, both from 330.
constexpr ColumnPlace kColumns[] = {{0, 300, 825}, {12, 4050, 330}, {27, 7860, 330}};
}  // namespace

frmRecNutrients::frmRecNutrients(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    buildControls();
}

void frmRecNutrients::buildControls()
{
    // Twips to pixels at 15 per pixel, integer division: 11895 / 15 = 793 and 8175 / 15 = 545.
    setFixedSize(11895 / 15, 8175 / 15);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // The background fills the window exactly: nothing of it lies outside.
    Picture1->setGeometry(rect());
    // The filter turns presses on the background into Picture1_Click.
    Picture1->installEventFilter(this);

    Label3 = new QLabel(QStringLiteral("*Change nutrient amounts to see nutrient amounts relative to RDA amounts."),
                        Picture1);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont small = font();
    small.setPointSizeF(6.75);
    Label3->setFont(small);
    Label3->setGeometry(twips(270, 120, 4725, 165));
    Label1 = new QLabel(QStringLiteral("Nutrients per "), Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips(270, 300, 1575, 435));
    txtGrams = new ValidatedField(QStringLiteral("txtGrams"), Picture1);
    txtGrams->setGeometry(twips(1860, 315, 645, 315));  // its figures a pixel clear of the focus mark
    // A non-empty returned text is the rejection message, which the message shower then displays.
    txtGrams->setCheck([this](const QString& text) { return txtGrams_Validate(text); });
    txtGrams->setMessageShower([](const QString& message) { frmMessage::Show(message); });
    // The labels must be refilled before the bars, since GraphData reads the new amounts from the
    // labels.
    txtGrams->setOnPassed([this] {
        FillInLabels();
        GraphData();
    });
    Label2 = new QLabel(QStringLiteral("grams."), Picture1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twips(2610, 300, 765, 435));

    cmdOK = new QPushButton(QStringLiteral("&OK"), Picture1);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips(300, 7080, 1185, 915));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), Picture1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips(1590, 7080, 1185, 915));
    // Only OK answers Enter: Cancel never takes the default role when it has focus.
    cmdCancel->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Two rules under the heading and a strip under the first column.
    DrawnPicture::rule(Picture1, QStringLiteral("Line1"), 18, 250, 50, QColor(150, 150, 150));
    DrawnPicture::rule(Picture1, QStringLiteral("Line2"), 18, 250, 52, Qt::white);
    (new DrawnPicture(Picture1, QStringLiteral("Image1"), twips(300, 6810, 3450, 120)))
        ->fill(QColor(216, 0, 83), QColor(0, 204, 153), DrawnPicture::Direction::Across);

    // These hidden labels serve only as templates: GraphData copies a template's pixmap and object
    // name into each bar.
    auto picture = [this](const char* name, const QColor& colour) {
        auto* image = new QLabel(Picture1);
        image->setObjectName(QString::fromLatin1(name));
        image->setPixmap(gradient(colour));
        image->hide();
        return image;
    };
    imgUnder = picture("imgUnder", QColor(255, 0, 0));
    imgOver = picture("imgOver", QColor(0, 204, 153));
    imgNA = picture("imgNA", QColor(255, 204, 0));

    for (int r = 0; r < kRows; ++r) {
        // Picks the row's column and its vertical slot; e.g. r = 15 takes kColumns[1], top = 330 +
        // (15 - 12) * 495 = 1815, and r = 5 takes top = 825 + 5 * 495 = 3300.
        const ColumnPlace& place = r >= 27 ? kColumns[2] : r >= 12 ? kColumns[1] : kColumns[0];
        const int left = place.left;
        const int top = place.top + (r - place.first) * 495;
        // A circle 135 across, centred in its 135 x 195 box.
        Shape1[r] = (new DrawnPicture(Picture1, indexed("Shape1", r), twips(left, top + 90, 135, 135),
                                      DrawnPicture::Shape::Ellipse))
                        ->outline(QColor(128, 128, 128));
        // Rows 18 and 19 get wider name boxes than the 1185 of the other rows.
        const int nameWidth = r == 18 ? 1545 : r == 19 ? 1665 : 1185;
        auto label = [&](const char* name, int offset, int dy, int width, int height, Qt::Alignment align) {
            auto* l = new QLabel(Picture1);
            l->setObjectName(indexed(name, r));
            l->setGeometry(twips(left + offset, top + dy, width, height));
            l->setAlignment(align | Qt::AlignVCenter);
            l->setTextFormat(Qt::PlainText);
            return l;
        };
        lblNutrients[r] = label("lblNutrients", 240, 0, nameWidth, 315, Qt::AlignLeft);
        // The amount ends a little short of its designed box so that the longest units ("mcg_DFE") fit
        // between it and the percentage.
        lblPer100[r] = label("lblPer100", 1380, 15, 945, 285, Qt::AlignRight);
        lblNutUnits[r] = label("lblNutUnits", 2385, 0, 780, 315, Qt::AlignLeft);
        lblPercent[r] = label("lblPercent", 3180, 15, 495, 285, Qt::AlignLeft);
        Shape2[r] = new QFrame(Picture1);
        Shape2[r]->setObjectName(indexed("Shape2", r));
        // The white box under the row's text; the bar (Image2) is drawn just below it, at the same
        // left edge.
        Shape2[r]->setGeometry(twips(left, top + 300, 1815, 75));
        Shape2[r]->setFrameShape(QFrame::Box);
        Shape2[r]->setAutoFillBackground(true);
        QPalette white = Shape2[r]->palette();
        white.setColor(QPalette::Window, Qt::white);
        white.setColor(QPalette::WindowText, Qt::gray);
        Shape2[r]->setPalette(white);
        Image2[r] = new QLabel(Picture1);
        Image2[r]->setObjectName(indexed("Image2", r));
        // Each bar starts 0 wide; GraphData sets its width.
        Image2[r]->setGeometry(twips(left, top + 375, 0, 45));
        Image2[r]->setScaledContents(true);
        // The unrounded width in twips is kept beside the pixel width.
        Image2[r]->setProperty("twipsWidth", 0.0);
    }
}

void frmRecNutrients::Open(qint32 recipeCode, const QString& recipeName)
{
    // The recipe and its name are set before Form_Load because every loading step reads them.
    frmRecNutrients* window = WindowRegistry::instance<frmRecNutrients>();
    window->m_recipe = recipeCode;
    window->m_recipeName = recipeName;
    window->Form_Load();
    Modal::exec(window);
}

void frmRecNutrients::Form_Load()
{
    // With LastBox cleared, a background click before any check of the grams field re-checks
    // nothing.
    LastBox.clear();
    txtGrams->setText(QStringLiteral("100"));
    // Each row starts at 0 until CalculateNutrients replaces the sums.
    ClearArrays();
    setWindowTitle(m_recipeName + QStringLiteral(" nutrients: ") + G().gDietName);
    // The order matters: FillInLabels needs the nutrient rows and sums, and GraphData needs the
    // filled labels and the recommendation rows.
    GetNutrients();
    CalculateNutrients();
    FillInLabels();
    GetActualRecRDA();
    GraphData();
}

void frmRecNutrients::ClearArrays() { NutrientSum = std::vector<float>(kRows, 0.0f); }

void frmRecNutrients::GetNutrients()
{
    // An empty column name asks for the nutrient rows without recommendations, as GetActualRecRDA
    // does when there is no sex.
    trapErrors(QStringLiteral("GetNutrients"), kForm, ErrorScope::NoLog,
               [&] { rsNutrients = RecipeNutrients::nutrientRows(QString()); });
}

void frmRecNutrients::CalculateNutrients()
{
    trapErrors(QStringLiteral("CalculateNutrients"), kForm, ErrorScope::NoLog, [&] {
        // Not known until read: a recipe whose lines cannot be read (a file that lacks their table) holds
        // no 0 of anything. One whose lines weigh nothing shows as an empty one: zeros throughout.
        NutrientSum.reset();
        const Recipes::Composition composition = Recipes::compose(Recipes::ValuedSet::Nutrients, m_recipe);
        NutrientSum = composition.per100;
        // Padding or trimming to kRows keeps every index below kRows in range; nutrients the
        // composition lacks show as 0.
        NutrientSum->resize(kRows, 0.0f);
    });
}

void frmRecNutrients::GetActualRecRDA()
{
    trapErrors(QStringLiteral("GetActualRecRDA"), kForm, ErrorScope::NoLog, [&](ErrorScope& s) {
        s.step(10);
        // Without a current diet the sex is unknown: no row has a recommendation to compare with.
        const QString column = G().gGender.isEmpty()
                                   ? QString()
                                   : RecommendedColumn(G().gGender, AgeInYears(G().gBirthdate, Clock::now()));
        s.step(20);
        rsRDA = RecipeNutrients::nutrientRows(column);
    });
}

void frmRecNutrients::FillInLabels()
{
    trapErrors(QStringLiteral("FillInLabels"), kForm, ErrorScope::NoLog, [&](ErrorScope& s) {
        s.step(10);
        const std::optional<double> grams = Numbers::parse(txtGrams->text());
        // Text that is not a number raises TypeMismatch; trapErrors handles it and the labels keep
        // their previous texts.
        if (!grams) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
        const double kept = double(Numbers::toSingleChecked(*grams));
        s.step(20);
        // Rows past the nutrient rows read keep whatever text they had.
        const int rows = std::min<int>(kRows, int(rsNutrients.size()));
        for (int r = 0; r < rows; ++r) {
            // A long name runs on towards the amount, which stands at the right of its box.
            showWhole(lblNutrients[r], rsNutrients[r].name);
            // The amount is scaled from the per-100 sum by the weight kept; when the sums are
            // empty the amount is blank.
            lblPer100[r]->setText(NutrientSum ? RecipeNutrients::amountText(kept, (*NutrientSum)[size_t(r)])
                                              : QString());
            lblNutUnits[r]->setText(rsNutrients[r].units);
        }
    });
}

void frmRecNutrients::GraphData()
{
    trapErrors(QStringLiteral("GraphData"), kForm, ErrorScope::NoLog, [&] {
        // Only rows that have a recommendation row are drawn; the others keep their earlier bars.
        const int rows = std::min<int>(kRows, int(rsRDA.size()));
        for (int r = 0; r < rows; ++r) {
            // The bar follows the amount as displayed, so a blank amount gives the bar that barFor
            // makes for empty text.
            const RecipeNutrients::Bar bar = RecipeNutrients::barFor(lblPer100[r]->text(), rsRDA[r].recommended);
            // Under takes the red gradient and Over the green one; None gives no picture, and any
            // other result takes the yellow one.
            const QLabel* picture = bar.picture == RecipeNutrients::Picture::Under  ? imgUnder
                                    : bar.picture == RecipeNutrients::Picture::Over ? imgOver
                                    : bar.picture == RecipeNutrients::Picture::None ? nullptr
                                                                                    : imgNA;
            Image2[r]->setPixmap(picture ? picture->pixmap() : QPixmap());
            Image2[r]->setProperty("picture", picture ? picture->objectName() : QString());
            Image2[r]->setProperty("twipsWidth", bar.widthTwips);
            // Twips to pixels, rounded: e.g. 1815 twips gives 121 px, while the property keeps the
            // exact width.
            Image2[r]->resize(qRound(bar.widthTwips / 15.0), Image2[r]->height());
            // Without a picture, the dot is given an invalid colour.
            Shape1[r]->fill(picture ? QColor(bar.red, bar.green, bar.blue) : QColor());
            showWhole(lblPercent[r], bar.percent);
        }
    });
}

QString frmRecNutrients::txtGrams_Validate(const QString& text)
{
    // Recorded on every check, so Picture1_Click knows the field was checked last.
    LastBox = QStringLiteral("txtGrams");
    const std::optional<double> grams = Numbers::parse(text);
    // The tests run in order: a non-number, then a negative value, then a value too large for
    // single precision; zero passes.
    if (!grams) return QStringLiteral("Entry must be numeric.,1");
    if (*grams < 0) return QStringLiteral("Entry must be positive.,1");
    if (!Numbers::fitsSingle(*grams)) return QStringLiteral("Entry is too large.,1");
    return QString();
}

void frmRecNutrients::Picture1_Click()
{
    // A click on the background checks the grams field again, but only if it was the last field
    // checked.
    if (LastBox == QLatin1String("txtGrams")) txtGrams->recheck();
}

bool frmRecNutrients::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1 && event->type() == QEvent::MouseButtonPress) Picture1_Click();
    // The press is passed on to the base, so it is not swallowed here.
    return QDialog::eventFilter(watched, event);
}

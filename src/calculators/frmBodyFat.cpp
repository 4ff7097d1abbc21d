/*
 * Builds and runs the body fat window: a fixed-size dark background holding an intro frame, a
 * calculation frame with an InputPanel and four girth frames, the YMCA and NAVY method options, a
 * scale of five coloured bars with markers, a result frame and the buttons. Form_Load fills it
 * from the current diet: formula, gender, weight sources, starting and latest girths, height and
 * unit labels. Calculate first lets inputsAccepted refuse any box the arithmetic cannot take. It
 * then lays the bars out for the chosen sex, validates for the chosen formula and computes the
 * percentage. SetCurrentBFP places that percentage on the scale by reading the bars' twips back.
 * The girths and the current weight live in static members shared by every instance.
 */
#include "calculators/frmBodyFat.h"

#include <QButtonGroup>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "app/BodyColumns.h"
#include "app/GlobalVariables.h"
#include "calculators/BodyCalculations.h"
#include "platform/DrawnPicture.h"
#include "platform/Numbers.h"
#include "platform/WindowParts.h"

using namespace CalcUi;

// Static, so every window of this class shares these values and they outlast a closed window; each
// load overwrites them unless its lookup fails.
float frmBodyFat::CurrentWeight = 0;
float frmBodyFat::StartingWaist = 0;
float frmBodyFat::CurrentWaist = 0;
float frmBodyFat::StartingAbdomen = 0;
float frmBodyFat::CurrentAbdomen = 0;
float frmBodyFat::StartingNeck = 0;
float frmBodyFat::CurrentNeck = 0;
float frmBodyFat::StartingHips = 0;
float frmBodyFat::CurrentHips = 0;

namespace {
const QString kForm = QStringLiteral("frmBodyFat");
// One trap serves every procedure of the window, logging the report's text.
const ErrorTrap trap{kForm, ErrorScope::Log};

// The colour, top and name tables are all indexed by category in the order of kNames, Essential to
// Obese.
const QColor kBarColours[5] = {{0, 186, 186}, {0, 187, 120}, {102, 95, 197}, {228, 146, 126}, {228, 185, 59}};
const QColor kMarkerColours[5] = {{52, 204, 204}, {6, 255, 6}, {153, 153, 255}, {255, 204, 204}, {255, 255, 153}};
const QColor kLabelColours[5] = {{192, 255, 255}, {192, 255, 192}, {192, 192, 255}, {255, 192, 192}, {255, 255, 192}};
// Design tops in twips; SetBFPGraph replaces the bar and label tops with the layout for the chosen
// sex.
const double kDesignBarTops[5] = {390, 1485, 2580, 3690, 4800};
const double kDesignLabelTops[5] = {750, 1800, 2910, 3990, 5010};
const double kDesignMarkerTops[5] = {900, 1920, 3060, 4230, 5280};
const char* const kNames[5] = {"Essential", "Athletic", "Fitness", "Acceptable", "Obese"};

QColor qcolour(const BodyCalc::Rgb& c) { return QColor(c.red, c.green, c.blue); }

// A triangle pointing right, shading from white to the category's colour.
QPixmap markerPicture(const QColor& colour)
{
    // Thirteen pixels square, the same size the 195-twip marker controls get, so the triangle is
    // shown unstretched.
    QPixmap pixmap(13, 13);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(0, 13);
    path.lineTo(13, 6.5);
    path.closeSubpath();
    QLinearGradient g(0, 0, 13, 6.5);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, colour);
    painter.fillPath(path, g);
    return pixmap;
}

// boxNumber reads a box through BodyCalc::number, and boxSingle narrows that to float through
// toSingleChecked.
double boxNumber(const ValidatedField* box) { return BodyCalc::number(box->text()); }
float boxSingle(const ValidatedField* box) { return Numbers::toSingleChecked(boxNumber(box)); }
}  // namespace

frmBodyFat::frmBodyFat(QWidget* parent) : QWidget(parent)
{
    setObjectName(kForm);
    // The controls must exist before Form_Load, which writes into them.
    buildControls();
    Form_Load();
}

frmBodyFat::Girth frmBodyFat::makeGirth(const QString& frameName, const QString& caption, const QString& name,
                                        const QString& lower, const QString& currentName, float* starting,
                                        float* current, bool stacked)
{
    Girth g;
    g.name = name;
    g.lower = lower;
    g.starting = starting;
    g.current = current;
    // Only the abdomen's message keeps the capitalised name; the other girths use the lower-case
    // word, e.g. "no current neck".
    g.currentMessageName = name == QLatin1String("Abdomen") ? name : lower;
    g.frame = frame(frameName, caption, Frame2);
    g.optStarting = option(QStringLiteral("optStarting") + name, QStringLiteral("Starting"), g.frame);
    // The current option's name is passed in, and the click traps take it from objectName, so
    // "optcurrentAbdomen" yields the procedure "optcurrentAbdomen_Click".
    g.optCurrent = option(currentName, QStringLiteral("Current"), g.frame);
    g.optOther = option(QStringLiteral("optOther") + name, QStringLiteral("Other"), g.frame);
    g.box = new ValidatedField(QStringLiteral("txt") + name, g.frame);
    // Girth boxes check straight against entryProblem, not through InputPanel::check, so they
    // record no last box.
    g.box->setCheck([](const QString& text) { return BodyCalc::entryProblem(text); });
    g.box->setMessageShower([](const QString& text) { message(text); });
    g.unit = label(QStringLiteral("lblUnit") + name, QString(), g.frame);
    // Stacked puts the options, box and unit one below another for the narrow hips frame;
    // otherwise they share a single row.
    if (stacked) {
        place(g.optStarting, 120, 240, 1200, 255);
        place(g.optCurrent, 120, 510, 1200, 255);
        place(g.optOther, 120, 780, 1200, 255);
        place(g.box, 120, 1110, 645, 315);
        place(g.unit, 840, 1140, 480, 255);
    } else {
        place(g.optStarting, 120, 240, 1000, 255);
        place(g.optCurrent, 1140, 240, 1000, 255);
        place(g.optOther, 2160, 240, 900, 255);
        place(g.box, 3120, 210, 645, 315);
        place(g.unit, 3810, 240, 480, 255);
    }
    return g;
}

void frmBodyFat::buildControls()
{
    setFixedSize(684, 535);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // The background fills the window exactly: nothing of it lies outside.
    Picture1->setGeometry(rect());
    Picture1->setAutoFillBackground(true);
    QPalette background = Picture1->palette();
    QLinearGradient g(0, 0, 0, 541);
    g.setColorAt(0, QColor(96, 0, 0));
    g.setColorAt(1, QColor(24, 0, 0));
    background.setBrush(QPalette::Window, g);
    // Children inherit this palette, so the light text colour reaches the frames and labels that
    // set none of their own.
    background.setColor(QPalette::WindowText, QColor(255, 255, 220));
    Picture1->setPalette(background);

    freIntro = frame(QStringLiteral("freIntro"), QStringLiteral("Intro"), Picture1);
    place(freIntro, 300, 150, 7005, 1785);
    lblIntro = label(QStringLiteral("lblIntro"), QString(), freIntro);
    lblIntro->setWordWrap(true);
    lblIntro->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(lblIntro, 120, 210, 6825, 1485);

    Frame2 = frame(QStringLiteral("Frame2"), QStringLiteral("Calculation"), Picture1);
    place(Frame2, 300, 2040, 7035, 3945);
    // The panel's controls take this window's object names, and there is no age frame.
    InputPanel::Names names;
    names.starting = QStringLiteral("optStartingWeight");
    names.current = QStringLiteral("optCurrentWeight");
    names.other = QStringLiteral("optOtherWeight");
    names.weightUnit = QStringLiteral("lblUnitWeight");
    names.heightWholeUnit = QStringLiteral("lblUnitHeightWhole");
    names.heightPartUnit = QStringLiteral("lblUnitHeightPart");
    names.age = false;
    InputPanel::Options options;
    options.form = kForm;
    options.log = Log::Text;
    options.boxLog = Log::Text;
    // The window keeps no record of the box left last, and its background checks nothing.
    panel = new InputPanel(Frame2, options, names, CurrentWeight, nullptr);
    // arrange(true) puts the weight options in a row; the lines after it move the gender and
    // height controls and the frames to this window's own places.
    panel->arrange(true);
    place(panel->freGender, 120, 360, 2355, 615);
    place(panel->optMale, 120, 240, 900, 255);
    place(panel->optFemale, 1140, 240, 1000, 255);
    place(panel->freWeight, 2550, 360, 4335, 615);
    place(panel->freHeight, 120, 1740, 4725, 615);
    place(panel->txtHeightWhole, 120, 210, 645, 315);
    place(panel->lblHeightWhole, 840, 240, 480, 255);
    place(panel->txtHeightPart, 1440, 210, 645, 315);
    place(panel->lblHeightDecimal, 2160, 240, 480, 255);
    place(panel->chkOtherHeight, 3120, 240, 915, 255);

    waist = makeGirth(QStringLiteral("Frame6"), QStringLiteral("Waist"), QStringLiteral("Waist"),
                      QStringLiteral("waist"), QStringLiteral("optCurrentWaist"), &StartingWaist, &CurrentWaist, false);
    place(waist.frame, 120, 1080, 4725, 615);
    abdomen = makeGirth(QStringLiteral("freAbdomen"), QStringLiteral("Abdomen"), QStringLiteral("Abdomen"),
                        QStringLiteral("abdomen"), QStringLiteral("optcurrentAbdomen"), &StartingAbdomen,
                        &CurrentAbdomen, false);
    place(abdomen.frame, 120, 2400, 4725, 615);
    neck = makeGirth(QStringLiteral("freNeck"), QStringLiteral("Neck"), QStringLiteral("Neck"), QStringLiteral("neck"),
                     QStringLiteral("optCurrentNeck"), &StartingNeck, &CurrentNeck, false);
    place(neck.frame, 120, 3090, 4725, 615);
    hips = makeGirth(QStringLiteral("freHips"), QStringLiteral("Hip"), QStringLiteral("Hips"), QStringLiteral("hips"),
                     QStringLiteral("optCurrentHips"), &StartingHips, &CurrentHips, true);
    place(hips.frame, 5040, 1830, 1665, 1845);
    // Tab reads the frames as they stand: gender and weight beside it, then waist, height, abdomen, neck
    // and hips.
    WindowParts::tabThrough(
        {panel->freGender, panel->freWeight, waist.frame, panel->freHeight, abdomen.frame, neck.frame, hips.frame});
    // The lambdas keep pointers to these members, which live as long as the window does.
    for (Girth* girth : {&waist, &abdomen, &neck, &hips}) {
        connect(girth->optStarting, &QRadioButton::toggled, this, [this, girth](bool on) {
            if (on) optStartingGirth_Click(*girth);
        });
        connect(girth->optCurrent, &QRadioButton::toggled, this, [this, girth](bool on) {
            if (on) optCurrentGirth_Click(*girth);
        });
        connect(girth->optOther, &QRadioButton::toggled, this, [this, girth](bool on) {
            if (on) optOtherGirth_Click(*girth);
        });
    }

    // Selecting the option runs SetMode, so SetFormula checking optYMCA during the load disables
    // the NAVY-only controls at once.
    optYMCA = option(QStringLiteral("optYMCA"), QStringLiteral("YMCA formula"), Picture1, [this] {
        trap(QStringLiteral("optYMCA_Click"), [&](ErrorScope& s) {
            s.step(10);
            SetMode(false);
        });
    });
    place(optYMCA, 7710, 210, 2025, 315);
    optNAVY = option(QStringLiteral("optNAVY"), QStringLiteral("NAVY formula"), Picture1, [this] {
        trap(QStringLiteral("optNAVY_Click"), [&](ErrorScope& s) {
            s.step(10);
            SetMode(true);
        });
    });
    place(optNAVY, 7710, 570, 2025, 315);
    // The method options stand on the background among every other option of the window: a group
    // of their own keeps them from unselecting the frames' options.
    auto* methods = new QButtonGroup(this);
    methods->addButton(optYMCA);
    methods->addButton(optNAVY);

    freResult = frame(QStringLiteral("freResult"), QStringLiteral("Results"), Picture1);
    place(freResult, 7620, 900, 2235, 6135);
    for (int i = 0; i < 5; ++i) {
        imgBodyFat[i] =
            picture(QStringLiteral("imgBodyFat(%1)").arg(i), freResult, gradient(Qt::white, kBarColours[i], true));
        place(imgBodyFat[i], 300, kDesignBarTops[i], 675, 1065);
        lblBodyFat[i] = label(QStringLiteral("lblBodyFat(%1)").arg(i), QString::fromLatin1(kNames[i]), freResult);
        lblBodyFat[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setTextColour(lblBodyFat[i], kLabelColours[i]);
        place(lblBodyFat[i], 1080, kDesignLabelTops[i], 1095, 495);
    }
    lblCurrent = label(QStringLiteral("lblCurrent"), QString(), freResult);
    QFont bold = lblCurrent->font();
    bold.setBold(true);
    lblCurrent->setFont(bold);
    place(lblCurrent, 300, 5610, 675, 225);
    // A result off the scale puts the label at the frame's edge rather than outside it, and a light
    // tag under the value keeps it readable whether it stands on a bar or on the dark ground.
    fitToText(lblCurrent);
    // The light tag colour shows because setBackColour turns on auto-fill.
    setBackColour(lblCurrent, QColor(255, 255, 240));
    for (int i = 0; i < 5; ++i) {
        imgMarker[i] = picture(QStringLiteral("imgMarker(%1)").arg(i), freResult, markerPicture(kMarkerColours[i]));
        // 195 twips is 13 pixels, the marker pixmap's own size; every marker stays hidden until a
        // result shows one.
        place(imgMarker[i], 60, kDesignMarkerTops[i], 195, 195);
        imgMarker[i]->hide();
    }

    Frame1 = frame(QStringLiteral("Frame1"), QStringLiteral("Result"), Picture1);
    place(Frame1, 3600, 6210, 3735, 825);
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Your Body fat is:"), Frame1);
    place(Label1, 180, 330, 1935, 255);
    lblResult = label(QStringLiteral("lblResult"), QString(), Frame1);
    // The result shares the bold font of the scale's value label.
    lblResult->setFont(bold);
    place(lblResult, 1830, 330, 1275, 255);

    cmdCalculate = new QPushButton(QStringLiteral("&Calculate"), Picture1);
    cmdCalculate->setObjectName(QStringLiteral("cmdCalculate"));
    place(cmdCalculate, 300, 6480, 1515, 1155);
    cmdCancel = new QPushButton(QStringLiteral("&Exit"), Picture1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Tab reaches it, but a click takes no focus, so leaving never waits for the box being left to pass its check.
    cmdCancel->setFocusPolicy(Qt::TabFocus);
    place(cmdCancel, 1890, 6480, 1515, 1155);
    lblRemark = label(QStringLiteral("lblRemark"), QString(), Picture1);
    lblRemark->setWordWrap(true);
    place(lblRemark, 3540, 7170, 6465, 525);

    // Runs once every frame exists, since each backdrop and picture needs its parent frame.
    drawPictures();

    connect(cmdCalculate, &QPushButton::clicked, this, [this] { cmdCalculate_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        trap(QStringLiteral("cmdCancel_Click"), [&](ErrorScope& s) {
            s.step(10);
            close();
        });
    });
}

// Every frame is drawn on a dark red ground of its own, a shade lighter for the inner frames, so the
// light captions and texts read on each.
void frmBodyFat::drawPictures()
{
    using Dir = DrawnPicture::Direction;
    const QColor outerTop(110, 0, 0), outerBottom(52, 0, 0);
    DrawnPicture::backdrop(freIntro, QStringLiteral("Image1"), outerTop, outerBottom);
    DrawnPicture::backdrop(Frame2, QStringLiteral("Image2"), outerTop, outerBottom);
    DrawnPicture::backdrop(freResult, QStringLiteral("Image3"), QColor(126, 0, 0), QColor(16, 0, 0));
    // The inputs' order gives them the names Image5 to Image11.
    QWidget* inputs[] = {panel->freGender, panel->freWeight, waist.frame, panel->freHeight,
                         abdomen.frame,    neck.frame,       hips.frame};
    for (int i = 0; i < 7; ++i)
        DrawnPicture::backdrop(inputs[i], QStringLiteral("Image%1").arg(i + 5), QColor(92, 8, 8), QColor(64, 0, 0),
                               Dir::Across);
    DrawnPicture::backdrop(Frame1, QStringLiteral("Image12"), outerTop, outerBottom);
    // Above the hips: a measuring tape, yellow shading to orange.
    drawn(QStringLiteral("Image4"), Frame2, DrawnPicture::Shape::RoundedBox, QColor(255, 236, 150),
          QColor(230, 120, 20), QColor(255, 255, 220), 5160, 1200, 1425, 345);
    // The strip sits left of the Result frame at the same top, above the buttons.
    strip(QStringLiteral("Image13"), Picture1, 300, 6210, 3105, 150);
}

void frmBodyFat::Form_Load()
{
    // The order matters: the formula and weight come first, and each girth is read before
    // SetGirthFrame chooses an option from its values.
    trap(QStringLiteral("Form_Load"), [&](ErrorScope& s) {
        s.step(10);
        setWindowTitle(QStringLiteral("Body fat calculator: ") + G().gDietName);
        s.step(20);
        SetIntroFrame();
        s.step(30);
        SetFormula();
        s.step(40);
        panel->SetGenderFrame();
        s.step(50);
        // With no stored weight, the starting weight stands in as the current one.
        panel->GetCurrentWeight([] { return G().gStartingWeight; });
        s.step(60);
        panel->SetWeightFrame();
        s.step(70);
        GetGirth(waist, false);
        s.step(80);
        GetGirth(waist, true);
        s.step(90);
        SetGirthFrame(waist);
        s.step(100);
        panel->SetHeightFrame();
        // Each girth takes three steps, 30 apart: abdomen 110 to 130, neck 140 to 160, hips 170 to
        // 190.
        int line = 110;
        for (Girth* girth : {&abdomen, &neck, &hips}) {
            s.step(line);
            GetGirth(*girth, false);
            s.step(line + 10);
            GetGirth(*girth, true);
            s.step(line + 20);
            SetGirthFrame(*girth);
            line += 30;
        }
        s.step(200);
        SetUnitLabels();
    });
}

void frmBodyFat::SetIntroFrame()
{
    trap(QStringLiteral("SetIntroFrame"), [&](ErrorScope& s) {
        s.step(10);
        lblIntro->setText(
            QStringLiteral("When one declares that they want to 'lose weight' "
                           "what they often mean is that they want to lose fat. "
                           "Your body fat percentage is simply the percentage of  "
                           "fat of your total body weight.  A certain amount of fat "
                           "is essential for various bodily functions such as body "
                           "temperature, insulation and energy storage. Knowing your "
                           "body fat percentage helps determine if your weight loss goals "
                           "are realisitic."));
    });
}

void frmBodyFat::SetFormula()
{
    trap(QStringLiteral("SetFormula"), [&](ErrorScope& s) {
        s.step(10);
        optYMCA->setChecked(true);
    });
}

void frmBodyFat::SetMode(bool navy)
{
    trap(navy ? QStringLiteral("SetNAVY") : QStringLiteral("SetYMCA"), [&](ErrorScope& s) {
        // Height and the abdomen, neck and hips controls are enabled for NAVY only; the waist and
        // weight stay enabled under both formulas.
        const QList<QWidget*> controls = {panel->freHeight,     panel->chkOtherHeight, panel->txtHeightWhole,
                                          panel->txtHeightPart, panel->lblHeightWhole, panel->lblHeightDecimal};
        int line = 10;
        for (QWidget* w : controls) {
            s.step(line);
            w->setEnabled(navy);
            line += 10;
        }
        for (const Girth* girth : {&abdomen, &neck, &hips}) {
            for (QWidget* w : std::initializer_list<QWidget*>{girth->frame, girth->optStarting, girth->optCurrent,
                                                              girth->optOther, girth->box, girth->unit}) {
                s.step(line);
                w->setEnabled(navy);
                line += 10;
            }
        }
        s.step(250);
        lblRemark->setText(navy ? QStringLiteral("The Navy formula relies on measurements of your neck and abdomen as "
                                                 "well and is thought to provide a more accurate calculation of body "
                                                 "fat.")
                                : QStringLiteral("The YMCA formula figures out body fat percentage using only your "
                                                 "weight and waist measurement."));
    });
}

void frmBodyFat::SetUnitLabels()
{
    trap(QStringLiteral("SetUnitLabels"), [&](ErrorScope& s) {
        s.step(10);
        const bool metric = BodyCalc::isMetric(G().gMeasurementSys);
        const QString length = metric ? QStringLiteral("cm.") : QStringLiteral("in.");
        // This window sets its own unit texts rather than calling the panel's SetUnitsLabel, and
        // the height's part shares the length unit.
        const QList<QPair<QLabel*, QString>> labels = {
            {panel->lblWeight, metric ? QStringLiteral("kgs.") : QStringLiteral("lbs.")},
            {waist.unit, length},
            {panel->lblHeightWhole, metric ? QStringLiteral("m.") : QStringLiteral("ft.")},
            {panel->lblHeightDecimal, length},
            {abdomen.unit, length},
            {neck.unit, length},
            {hips.unit, length}};
        // Metric steps start at 20 and imperial at 100, so each system's steps stay apart in the
        // report.
        int line = metric ? 20 : 100;
        for (const auto& pair : labels) {
            s.step(line);
            pair.first->setText(pair.second);
            line += 10;
        }
    });
}

void frmBodyFat::GetGirth(Girth& girth, bool latest)
{
    // Every lookup traps its own failure: the load goes on, the member keeps its last value.
    trap((latest ? QStringLiteral("GetCurrent") : QStringLiteral("GetStarting")) + girth.name, [&](ErrorScope& s) {
        s.step(20);
        const auto found = BodyColumns::find(G().gDietCode, girth.name,
                                             latest ? BodyColumns::Which::Latest : BodyColumns::Which::Earliest);
        // Writes through the girth's own pointer, so the result lands in the matching static
        // member.
        float& member = latest ? *girth.current : *girth.starting;
        s.step(70);
        if (found) {
            s.step(80);
            member = Numbers::toSingleChecked(found->value);
        } else {
            s.step(100);
            // No stored value gives 0, which SetGirthFrame and the option handlers read as none.
            member = 0;
        }
    });
}

void frmBodyFat::SetGirthFrame(Girth& girth)
{
    trap(QStringLiteral("Set") + girth.name + QStringLiteral("Frame"), [&](ErrorScope& s) {
        s.step(10);
        // Current is preferred, then starting, then Other.
        if (*girth.current != 0) {
            s.step(20);
            girth.optCurrent->setChecked(true);
        } else if (s.step(30), *girth.starting != 0) {
            s.step(40);
            girth.optStarting->setChecked(true);
        } else {
            s.step(60);
            girth.optOther->setChecked(true);
        }
    });
}

void frmBodyFat::optStartingGirth_Click(Girth& girth)
{
    trap(girth.optStarting->objectName() + QStringLiteral("_Click"), [&](ErrorScope& s) {
        s.step(10);
        if (*girth.starting != 0) {
            s.step(20);
            girth.box->setText(Numbers::singleText(*girth.starting));
            s.step(30);
            girth.box->setReadOnly(true);
        } else {
            s.step(50);
            // After the message the option gives way to Other, which unlocks the box.
            message(QStringLiteral(" There is no starting %1 in the system please use other.").arg(girth.lower));
            s.step(70);
            girth.optOther->setChecked(true);
        }
    });
}

void frmBodyFat::optCurrentGirth_Click(Girth& girth)
{
    trap(girth.optCurrent->objectName() + QStringLiteral("_Click"), [&](ErrorScope& s) {
        s.step(10);
        if (*girth.current != 0) {
            s.step(20);
            girth.box->setText(Numbers::singleText(*girth.current));
            s.step(30);
            girth.box->setReadOnly(true);
        } else {
            s.step(50);
            message(QStringLiteral(" There is no current %1 in the system please use other.")
                        .arg(girth.currentMessageName));
            s.step(70);
            girth.optOther->setChecked(true);
        }
    });
}

void frmBodyFat::optOtherGirth_Click(Girth& girth)
{
    trap(girth.optOther->objectName() + QStringLiteral("_Click"), [&](ErrorScope& s) {
        s.step(10);
        girth.box->setReadOnly(false);
        s.step(20);
        // Unlike the weight's Other, a girth's Other resets the box to 0.
        girth.box->setText(QStringLiteral("0"));
    });
}

bool frmBodyFat::inputsAccepted()
{
    // The panel's boxes plus the four girth boxes; disabled ones, the NAVY-only boxes under YMCA,
    // are skipped.
    if (!panel->accepts({waist.box, abdomen.box, neck.box, hips.box})) return false;
    const bool metric = BodyCalc::isMetric(G().gMeasurementSys);
    // Text that does not parse counts as 0 here, leaving its rejection to the calculation's own
    // messages.
    const auto value = [](const ValidatedField* box) { return Numbers::parse(box->text()).value_or(0); };
    if (optNAVY->isChecked()) {
        // The height total in centimetres or inches. For example, 1.8 m and 5 cm gives 180 + 5 =
        // 185, and 5 ft 10 in gives 60 + 10 = 70.
        const double whole = value(panel->txtHeightWhole) * (metric ? 100 : 12);
        const double part = value(panel->txtHeightPart);
        if (Numbers::fitsSingle(whole + part)) return true;
        // The larger of the two parts is refused, since it is the one that carried the total past
        // a float.
        return refuse(whole >= part ? panel->txtHeightWhole : panel->txtHeightPart, BodyCalc::kTooLarge);
    }
    float pounds = 0;
    try {
        // In metric the weight is converted, and a conversion that throws AppError refuses the
        // weight box.
        pounds = metric ? BodyCalc::poundsOf(value(panel->txtWeight)) : float(value(panel->txtWeight));
    } catch (const AppError&) {
        return refuse(panel->txtWeight, BodyCalc::kTooLarge);
    }
    // A weight of 0 is the calculation's own message.
    if (!(pounds > 0)) return true;
    // The waist is converted the same way as the weight, into inches.
    const float waistIn = metric ? BodyCalc::inchesOf(value(waist.box)) : float(value(waist.box));
    const bool male = panel->optMale->isChecked();
    try {
        // A waist great for so light a weight gives a body fat the scale cannot place.
        BodyCalc::placeBodyFat(BodyCalc::bfpLayout(male), BodyCalc::ymcaBodyFat(male, pounds, waistIn));
    } catch (const AppError&) {
        return refuse(waist.box, BodyCalc::kTooLarge);
    }
    return true;
}

void frmBodyFat::cmdCalculate_Click()
{
    // Typed entries the calculation cannot take are the boxes' to refuse, by every route to here.
    if (!inputsAccepted()) return;
    trap(QStringLiteral("cmdCalculate_Click"), [&](ErrorScope& s) {
        s.step(10);
        // The bars are laid out for the chosen sex before the calculation, so SetCurrentBFP reads
        // the layout of this calculation.
        SetBFPGraph();
        s.step(20);
        if (optYMCA->isChecked()) {
            s.step(30);
            if (ValidateYMCA()) {
                s.step(40);
                YMCACalculation();
            } else {
                s.step(60);
                message(QStringLiteral(" Weight data not correct, please reenter !"));
            }
        } else {
            s.step(100);
            if (ValidateNavy()) {
                s.step(110);
                NAVYCalculation();
            } else {
                s.step(130);
                message(QStringLiteral(" Body data not correct, please reenter !"));
            }
        }
    });
}

float frmBodyFat::converted(const QString& procedure, const std::function<float()>& body)
{
    float value = 0;
    // value stays 0 unless body returns, so a failure reads as 0 to the callers.
    trap(procedure, [&](ErrorScope& s) {
        s.step(10);
        value = body();
    });
    return value;
}

float frmBodyFat::GetWeightInPounds()
{
    return converted(QStringLiteral("GetWeightInPounds"),
                     [&] { return BodyCalc::poundsOf(boxNumber(panel->txtWeight)); });
}

float frmBodyFat::GetWaistInInches()
{
    return converted(QStringLiteral("GetWaistInInches"), [&] { return BodyCalc::inchesOf(boxNumber(waist.box)); });
}

float frmBodyFat::GetHeightInInches()
{
    return converted(QStringLiteral("GetHeightInInches"), [&] {
        // Feet times 12 plus inches: 5 and 10 gives 70.
        return Numbers::toSingleChecked(boxNumber(panel->txtHeightWhole) * 12 + boxNumber(panel->txtHeightPart));
    });
}

float frmBodyFat::GetHeightInCentimeters()
{
    return converted(QStringLiteral("GetHeightInCentimeters"), [&] {
        // Metres times 100 plus centimetres: 1 and 75 gives 175.
        return Numbers::toSingleChecked(boxNumber(panel->txtHeightWhole) * 100 + boxNumber(panel->txtHeightPart));
    });
}

bool frmBodyFat::ValidateYMCA()
{
    bool valid = false;
    trap(QStringLiteral("ValidateYMCA"), [&](ErrorScope& s) {
        s.step(10);
        valid = GetWeightInPounds() > 0;
    });
    return valid;
}

bool frmBodyFat::ValidateNavy()
{
    bool valid = false;
    trap(QStringLiteral("ValidateNavy"), [&](ErrorScope& s) {
        s.step(10);
        // Each test that fails returns with valid still false; the differences are taken in
        // double.
        if (!(boxNumber(abdomen.box) - boxNumber(neck.box) > 0)) return;
        s.step(50);
        if (!(double(boxSingle(hips.box)) + double(boxSingle(abdomen.box)) - double(boxSingle(neck.box)) > 0)) return;
        s.step(90);
        if (!(GetHeightInCentimeters() > 0)) return;
        s.step(130);
        if (!(double(boxSingle(hips.box)) + double(boxSingle(waist.box)) - double(boxSingle(neck.box)) > 0)) return;
        s.step(170);
        if (!(GetHeightInInches() > 0)) return;
        s.step(210);
        valid = true;
    });
    return valid;
}

void frmBodyFat::YMCACalculation()
{
    trap(QStringLiteral("YMCACalculation"), [&](ErrorScope& s) {
        s.step(10);
        float weight, waistIn;
        if (BodyCalc::isMetric(G().gMeasurementSys)) {
            s.step(20);
            weight = GetWeightInPounds();
            s.step(30);
            waistIn = GetWaistInInches();
        } else {
            s.step(50);
            weight = boxSingle(panel->txtWeight);
            s.step(60);
            waistIn = boxSingle(waist.box);
        }
        s.step(80);
        const bool male = panel->optMale->isChecked();
        // The step taken records which sex's formula ran.
        s.step(male ? 90 : 110);
        const float percent = BodyCalc::ymcaBodyFat(male, weight, waistIn);
        s.step(130);
        SetCurrentBFP(percent);
    });
}

void frmBodyFat::NAVYCalculation()
{
    trap(QStringLiteral("NAVYCalculation"), [&](ErrorScope& s) {
        s.step(20);
        float abdomenIn, neckIn, heightIn, hipsIn, waistIn;
        if (BodyCalc::isMetric(G().gMeasurementSys)) {
            // Centimetres over 2.54: 86.36 cm gives 34 inches.
            const auto inches = [](double cm) { return Numbers::toSingleChecked(cm / 2.54); };
            s.step(30);
            abdomenIn = inches(boxNumber(abdomen.box));
            s.step(40);
            neckIn = inches(boxNumber(neck.box));
            s.step(50);
            // The height is first totalled in centimetres, then converted like the girths.
            heightIn = inches(GetHeightInCentimeters());
            s.step(60);
            hipsIn = inches(boxNumber(hips.box));
            s.step(70);
            waistIn = inches(boxNumber(waist.box));
        } else {
            s.step(90);
            abdomenIn = boxSingle(abdomen.box);
            s.step(100);
            neckIn = boxSingle(neck.box);
            s.step(110);
            heightIn = GetHeightInInches();
            s.step(120);
            hipsIn = boxSingle(hips.box);
            s.step(130);
            waistIn = boxSingle(waist.box);
        }
        s.step(150);
        const bool male = panel->optMale->isChecked();
        s.step(male ? 160 : 180);
        const float percent = BodyCalc::navyBodyFat(male, abdomenIn, neckIn, heightIn, hipsIn, waistIn);
        s.step(200);
        SetCurrentBFP(percent);
    });
}

void frmBodyFat::SetBFPGraph()
{
    trap(QStringLiteral("SetBFPGraph"), [&](ErrorScope& s) {
        s.step(170);
        const BodyCalc::BfpLayout layout = BodyCalc::bfpLayout(panel->optMale->isChecked());
        // The step numbers tell the first bar apart from the rest.
        for (int i = 0; i < BodyCalc::kBfpCategories; ++i) {
            s.step(i == 0 ? 240 : 280);
            setHeight(imgBodyFat[i], layout.barHeight[i]);
            s.step(i == 0 ? 250 : 290);
            setTop(imgBodyFat[i], layout.barTop[i]);
            s.step(320);
            setTop(lblBodyFat[i], layout.labelTop[i]);
            s.step(330);
            lblBodyFat[i]->setText(layout.caption[i]);
        }
    });
}

void frmBodyFat::SetCurrentBFP(float percent)
{
    trap(QStringLiteral("SetCurrentBFP"), [&](ErrorScope& s) {
        s.step(10);
        lblCurrent->setText(BodyCalc::bfpCaption(percent));
        s.step(20);
        lblResult->setText(lblCurrent->text());
        s.step(30);
        // The bars as they stand now: laid out for the sex of this calculation.
        BodyCalc::BfpLayout layout;
        for (int i = 0; i < BodyCalc::kBfpCategories; ++i) {
            layout.barTop[i] = CalcUi::top(imgBodyFat[i]);
            layout.barHeight[i] = CalcUi::height(imgBodyFat[i]);
        }
        const BodyCalc::BfpPlace place = BodyCalc::placeBodyFat(layout, percent);
        // The label moves even when the value is off the scale; fitToText keeps it inside the
        // frame.
        setTop(lblCurrent, place.y);
        if (place.kind == BodyCalc::BfpPlace::TooSmall) {
            s.step(50);
            message(QStringLiteral("Body fat too small and out of preset level, check your body data!"));
            s.step(70);
        } else if (place.kind == BodyCalc::BfpPlace::TooLarge) {
            s.step(580);
            message(QStringLiteral("Body fat too large and out of preset level, check your body data!"));
            s.step(600);
        } else {
            // One step per category, 90 apart: category 2 gives 130 + 180 = 310.
            s.step(130 + 90 * place.category);
        }
        // Both colours follow placeBodyFat's category, off-scale results included.
        setTextColour(lblCurrent, qcolour(BodyCalc::bfpValueColour(place.category)));
        setTextColour(lblResult, qcolour(BodyCalc::bfpResultColour(place.category)));
        for (int i = 0; i < BodyCalc::kBfpCategories; ++i) {
            // At most one marker shows, and only for a value inside a category; an off-scale
            // result hides all five.
            const bool shown = place.kind == BodyCalc::BfpPlace::Category && i == place.category;
            imgMarker[i]->setVisible(shown);
            if (shown) setTop(imgMarker[i], place.y);
        }
    });
}

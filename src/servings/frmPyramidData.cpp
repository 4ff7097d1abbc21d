/*
 * Builds a modal editor for one food's servings row. The boxes are grouped by food group, and a
 * bar graph sets the servings found in a chosen number of grams against the diet's recommended
 * servings. Load closes any earlier window, reads the row (adding a row of zeros when it is
 * missing), binds the boxes and plots. When a box passes its check, its group's total box is
 * brought up to date. Save writes only the columns whose text differs from m_shown, then replots
 * from the updated row. The bars are drawn through rectangles with the code "PYDT", which reaches
 * pctPyramid only because the constructor attaches it as the ServingsPyramid target.
 */
#include "servings/frmPyramidData.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>

#include "app/GlobalVariables.h"
#include "app/PublicRoutines.h"
#include "app/frmMessage.h"
#include "platform/AppError.h"
#include "platform/BarCanvas.h"
#include "platform/ModalSeam.h"
#include "platform/Numbers.h"
#include "platform/ReadableColour.h"
#include "platform/StoredTextBox.h"
#include "platform/ValidatedField.h"
#include "platform/WindowParts.h"
#include "platform/WindowRegistry.h"
#include "servings/rectangles.h"

using Servings::Group;

QString frmPyramidData::LastControl;

namespace {
const QString kForm = QStringLiteral("frmPyramidData");
const ErrorTrap trap{kForm};
// Error number raised by noCurrentRecord when the window holds no row.
constexpr int kNoCurrentRecord = 3021;

// The graph's surface, in twips, and where its columns of labels stand (pixels).
constexpr int kGraphWidth = 3495;
constexpr int kGraphHeight = 3075;
constexpr int kGraphX = 790;
constexpr int kGraphY = 10;
// These three are twips along the canvas: bar i starts at 10 + i × 590, so bar 2 starts at 1190
// twips and ends at 1690.
constexpr int kBarLeft = 10;
constexpr int kBarWidth = 500;
constexpr int kBarGap = 90;

// Row pitch of a frame, in pixels: a frame of n boxes is n × 24 + 30 pixels tall.
constexpr int kRow = 24;
constexpr int kEditWidth = 60;

// Also the ground against which each percentage label's colour is made readable.
const QColor kBackground(0, 70, 100);

AppError noCurrentRecord() { return AppError(kNoCurrentRecord, QStringLiteral("No current record.")); }

void showMessage(const QString& textWithMode) { frmMessage::Show(textWithMode); }

// Copies the base font and sets it to 7.5 points, for the graph's labels and its explanation line.
QFont smallFont(const QFont& base)
{
    QFont font = base;
    font.setPointSizeF(7.5);
    return font;
}

}  // namespace

frmPyramidData::frmPyramidData(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPyramidData"));
    buildControls();
    // Must come before any plot: PlotPyramidGraph draws by the code "PYDT", and without an
    // attached canvas rectangles cannot find a surface and raises an error.
    rectangles::attachCanvas(rectangles::Target::ServingsPyramid, pctPyramid);

    connect(cmdUpt, &QPushButton::clicked, this, &frmPyramidData::cmdUpt_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPyramidData::cmdCancel_Click);
    // Lets eventFilter see clicks on the bare background, which lead to Picture1_Click.
    Picture1->installEventFilter(this);
}

void frmPyramidData::buildControls()
{
    setFixedSize(1165, 440);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(0, 0, width(), height());
    Picture1->setAutoFillBackground(true);
    QPalette palette = Picture1->palette();
    palette.setColor(QPalette::Window, kBackground);
    palette.setColor(QPalette::WindowText, Qt::white);
    Picture1->setPalette(palette);

    auto* lblDescription = new QLabel(QStringLiteral("Food description"), Picture1);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setGeometry(10, 8, 420, 18);
    txtShrt_Desc = new StoredTextBox(Picture1);
    txtShrt_Desc->setObjectName(QStringLiteral("txtShrt_Desc"));
    txtShrt_Desc->setGeometry(10, 28, 560, 42);
    txtShrt_Desc->setReadOnly(true);
    txtShrt_Desc->setTabChangesFocus(true);
    auto* lblServingsPer = new QLabel(QStringLiteral("servings per"), Picture1);
    lblServingsPer->setObjectName(QStringLiteral("lblServingsPer"));
    lblServingsPer->setGeometry(580, 30, 150, 18);
    auto* lbl100Grams = new QLabel(QStringLiteral("100 grams"), Picture1);
    lbl100Grams->setObjectName(QStringLiteral("lbl100Grams"));
    lbl100Grams->setGeometry(580, 50, 150, 18);

    // Frames in three columns; the rows of each frame stand in the order the Tab key visits them.
    const QStringList grains = {QStringLiteral("txtG_Whl"), QStringLiteral("txtG_NWhl"), QStringLiteral("txtG_Total")};
    const QStringList dairy = {QStringLiteral("txtD_MILK"), QStringLiteral("txtD_YOGURT"),
                               QStringLiteral("txtD_CHEESE"), QStringLiteral("txtD_TOTAL")};
    const QStringList fats = {QStringLiteral("txtADD_SUG"), QStringLiteral("txtA_BEV"), QStringLiteral("txtDISCFAT")};
    const QStringList vegetables = {QStringLiteral("txtV_DRKGR"),  QStringLiteral("txtV_DPYEL"),
                                    QStringLiteral("txtV_POTATO"), QStringLiteral("txtV_STARCY"),
                                    QStringLiteral("txtV_TOMATO"), QStringLiteral("txtV_OTHER"),
                                    QStringLiteral("txtV_Tot")};
    // The meat frame takes its entry boxes from the servings rules, and its last row is the
    // read-only total, which buildFrame makes a plain line edit.
    QStringList meat = Servings::groupEntries(Group::Meats);
    meat << QStringLiteral("virTotalMeats");
    const QStringList fruits = {QStringLiteral("txtF_CITMLB"), QStringLiteral("txtF_OTHER"),
                                QStringLiteral("txtF_TOTAL")};

    buildFrame(QStringLiteral("Grains"), grains, 10, 80, 120);
    buildFrame(QStringLiteral("Dairy"), dairy, 10, 196, 120);
    buildFrame(QStringLiteral("Fats"), fats, 10, 336, 120);
    buildFrame(QStringLiteral("Vegetables"), vegetables, 225, 80, 200);
    buildFrame(QStringLiteral("Fruits"), fruits, 225, 290, 200);
    buildFrame(QStringLiteral("Meat and Bean"), meat, 520, 80, 130);

    // The graph: six bars on the canvas, a column of five labels under each.
    pctPyramid = new BarCanvas(kGraphWidth, kGraphHeight, Picture1);
    pctPyramid->setObjectName(QStringLiteral("pctPyramid"));
    pctPyramid->move(kGraphX, kGraphY);
    const QFont small = smallFont(font());
    const auto& groups = Servings::graphGroups();
    for (int i = 0; i < groups.size(); ++i) {
        const Servings::GraphGroup& g = groups[i];
        // Converts the bar's twip position into pixels, so each column of labels sits under its
        // own bar.
        const int barX = (kBarLeft + i * (kBarWidth + kBarGap)) / BarCanvas::TwipsPerPixel;
        const QStringList names = {QStringLiteral("lblCap"), QStringLiteral("lblAct"), QStringLiteral("lblOutOf"),
                                   QStringLiteral("lblRec"), QStringLiteral("lblPct")};
        for (int row = 0; row < names.size(); ++row) {
            auto* l = new QLabel(Picture1);
            l->setObjectName(names[row] + g.suffix);
            l->setFont(small);
            l->setAlignment(Qt::AlignCenter);
            // Five rows of 15 pixels each, starting 4 pixels below the canvas; rows 1 and 3
            // (lblAct, lblRec) stay empty until PlotPyramidGraph fills them.
            l->setGeometry(kGraphX + barX - 3, kGraphY + pctPyramid->height() + 4 + row * 15, 39, 15);
            if (row == 0)
                l->setText(g.caption);
            else if (row == 2)
                l->setText(QStringLiteral("out of"));
            else if (row == 4)
                // The bar's colour, lightened where it is too dark to read on the window's blue.
                WindowParts::setTextColour(
                    l, ReadableColour::readableOn(QColor(g.pctRed, g.pctGreen, g.pctBlue), kBackground));
        }
    }

    auto* legend = new QGroupBox(QStringLiteral("Legend"), Picture1);
    legend->setObjectName(QStringLiteral("fraLegend"));
    legend->setGeometry(1035, 4, 120, 160);
    const QStringList legendNames = {QStringLiteral("Grains"), QStringLiteral("Vegetables"),
                                     QStringLiteral("Fruits"), QStringLiteral("Fats"),
                                     QStringLiteral("Dairy"),  QStringLiteral("Meat, Bean")};
    // Fixed swatch colours, set apart from the colours graphGroups gives the bars.
    const QColor legendColours[] = {QColor(245, 138, 7),   QColor(43, 223, 116), QColor(248, 82, 58),
                                    QColor(255, 204, 102), QColor(34, 167, 255), QColor(204, 102, 204)};
    for (int i = 0; i < legendNames.size(); ++i) {
        auto* swatch = new QLabel(legend);
        swatch->setObjectName(QStringLiteral("shpLegend(%1)").arg(i));
        swatch->setGeometry(10, 24 + i * 22, 14, 14);
        swatch->setAutoFillBackground(true);
        QPalette p = swatch->palette();
        p.setColor(QPalette::Window, legendColours[i]);
        swatch->setPalette(p);
        auto* text = new QLabel(legendNames[i], legend);
        text->setObjectName(QStringLiteral("lblLegend(%1)").arg(i));
        text->setGeometry(30, 22 + i * 22, 85, 18);
    }

    const int amountY = kGraphY + pctPyramid->height() + 4 + 5 * 15 + 12;
    auto* lblCheck = new QLabel(QStringLiteral("Check other amounts:"), Picture1);
    lblCheck->setObjectName(QStringLiteral("lblCheckAmounts"));
    lblCheck->setGeometry(kGraphX, amountY + 2, 140, 18);
    virAmount = new ValidatedField(QStringLiteral("virAmount"), Picture1);
    virAmount->setGeometry(kGraphX + 142, amountY, kEditWidth, 22);
    virAmount->setText(QStringLiteral("100"));
    virAmount->setToolTip(QStringLiteral("Enter new amount and press TAB to check out other servings percentages."));
    // The amount is held to the same entry rule as the servings boxes, and only an entry that
    // passes triggers a replot.
    virAmount->setCheck([this](const QString& text) { return virAmount_Validate(text); });
    virAmount->setMessageShower(showMessage);
    virAmount->setOnPassed([this] { virAmount_Passed(); });
    auto* lblGrams = new QLabel(QStringLiteral("grams."), Picture1);
    lblGrams->setObjectName(QStringLiteral("lblGrams"));
    lblGrams->setGeometry(kGraphX + 208, amountY + 2, 60, 18);

    lblExplainGraph = new QLabel(Picture1);
    lblExplainGraph->setObjectName(QStringLiteral("lblExplainGraph"));
    lblExplainGraph->setFont(small);
    lblExplainGraph->setGeometry(kGraphX, amountY + 28, 365, 16);

    cmdUpt = new QPushButton(QStringLiteral("&Save"), Picture1);
    cmdUpt->setObjectName(QStringLiteral("cmdUpt"));
    cmdUpt->setGeometry(kGraphX, 390, 100, 30);
    cmdUpt->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Exit"), Picture1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(kGraphX + 110, 390, 100, 30);
    cmdCancel->setAutoDefault(false);
    // Exit drops every unsaved entry, so a click on it does not take the focus and does not first
    // ask for the box being left to be mended; Tab still reaches it.
    cmdCancel->setFocusPolicy(Qt::TabFocus);

    // Tab order: the description, then the frames as a reader goes through them, the amount last.
    QList<QWidget*> order = {txtShrt_Desc};
    const QStringList* frames[] = {&grains, &dairy, &fats, &vegetables, &meat, &fruits};
    for (const QStringList* frame : frames)
        for (const QString& name : *frame)
            order << (name == QLatin1String("virTotalMeats") ? static_cast<QWidget*>(virTotalMeats)
                                                             : m_boxes.value(name));
    order << virAmount << cmdUpt << cmdCancel;
    // Chains every widget to the one after it, so Tab follows the order of the list.
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// Lays the named boxes out one per row, each with a caption. Only the ValidatedFields go into
// m_boxes; the "virTotalMeats" row becomes virTotalMeats instead. For Grains (3 boxes, label width
// 120) the frame is 120 + 60 + 25 = 205 by 3 × 24 + 30 = 102 pixels.
QWidget* frmPyramidData::buildFrame(const QString& title, const QStringList& boxes, int x, int y, int labelWidth)
{
    auto* frame = new QGroupBox(title, Picture1);
    frame->setObjectName(QStringLiteral("fra") + QString(title).remove(QLatin1Char(' ')));
    frame->setGeometry(x, y, labelWidth + kEditWidth + 25, boxes.size() * kRow + 30);
    for (int row = 0; row < boxes.size(); ++row) {
        const QString& name = boxes[row];
        const int rowY = 22 + row * kRow;
        auto* caption = new QLabel(frame);
        // Drops the three-letter prefix: "txtG_Whl" gives "lblG_Whl" and "virTotalMeats" gives
        // "lblTotalMeats".
        caption->setObjectName(QStringLiteral("lbl") + name.mid(3));
        caption->setGeometry(8, rowY + 2, labelWidth, 18);
        if (name == QLatin1String("virTotalMeats")) {
            caption->setText(QStringLiteral("Total Meats"));
            virTotalMeats = new QLineEdit(QStringLiteral("0"), frame);
            virTotalMeats->setObjectName(name);
            virTotalMeats->setReadOnly(true);
            virTotalMeats->setGeometry(12 + labelWidth, rowY, kEditWidth, 22);
            continue;
        }
        const Servings::ServingsBox* boxInfo = Servings::findBox(name);
        caption->setText(boxInfo->label);
        auto* edit = new ValidatedField(name, frame);
        edit->setGeometry(12 + labelWidth, rowY, kEditWidth, 22);
        // Total boxes are read-only and get neither hook below: they change only through
        // setGroupTotal and never become LastControl.
        edit->setReadOnly(boxInfo->isTotal);
        edit->setCheck(Servings::entryProblem);
        edit->setMessageShower(showMessage);
        if (!boxInfo->isTotal) {
            edit->setOnPassed([this, name] { Box_Passed(name); });
            connect(edit, &ValidatedField::leftField, this, [this, name] { Box_LostFocus(name); });
        }
        m_boxes.insert(name, edit);
    }
    return frame;
}

// Searches Picture1's descendants by object name and gives null when no label has that name.
QLabel* frmPyramidData::label(const QString& name) const { return Picture1->findChild<QLabel*>(name); }

frmPyramidData* frmPyramidData::Load(qint32 theNdbNo, const QString& description)
{
    // Each opening starts from a fresh window.
    if (frmPyramidData* old = WindowRegistry::existing<frmPyramidData>()) old->close();
    frmPyramidData* window = WindowRegistry::instance<frmPyramidData>();
    // Both are set before Form_Load, which uses them for the title and for reading the row.
    window->TheNDB_No = theNdbNo;
    window->m_description = description;
    window->Form_Load();
    return window;
}

// Modal::exec receives the window that Load has already filled, so the dialog shows the row as
// soon as it appears.
void frmPyramidData::Open(qint32 theNdbNo, const QString& description) { Modal::exec(Load(theNdbNo, description)); }

void frmPyramidData::Form_Load()
{
    trap("Form_Load", [&](ErrorScope& scope) {
        scope.step(10);
        // ignoreInput stays true until this lambda ends, even when a step throws. During that time
        // the rsPyramid_MoveComplete inside InitializeRecordSet skips the meat total. The total is
        // summed at step 50 instead, once BindControls has filled the boxes it adds up.
        QScopedValueRollback<bool> guard(ignoreInput, true);
        scope.step(20);
        setWindowTitle(m_description + QStringLiteral(" pyramid groups"));
        scope.step(30);
        InitializeRecordSet();
        scope.step(40);
        BindControls();
        scope.step(50);
        UpdateMeatTot();
        scope.step(60);
        lblExplainGraph->setText(QStringLiteral("*Servings in ") + virAmount->text() +
                                 QStringLiteral(" grams out of recommended servings amount."));
        scope.step(70);
    });
}

void frmPyramidData::InitializeRecordSet()
{
    // A row that could not be read (a table the file lacks) was said here: the totals then say nothing.
    m_unread = !trap("InitializeRecordSet", [&](ErrorScope& scope) {
        scope.step(10);
        rsPyramid.reset();
        // Read first: a food that has its row (every shipped one) writes nothing, so a file that cannot
        // be written shows it as it is.
        scope.step(20);
        rsPyramid = Servings::readRow(TheNDB_No);
        if (!rsPyramid) {
            // A food without its servings row would be left out of every list that joins the table and
            // could not be edited here: it gets the zeros a new food starts with.
            scope.step(10);
            if (Servings::addMissingRow(TheNDB_No)) {
                scope.step(20);
                rsPyramid = Servings::readRow(TheNDB_No);
            }
        }
        scope.step(30);
        // Plots from the row just read; if the row still could not be had, the plot's own check
        // raises the no-current-record error.
        rsPyramid_MoveComplete();
    });
}

void frmPyramidData::BindControls()
{
    trap("BindControls", [&](ErrorScope& scope) {
        scope.step(10);
        m_shown.clear();
        // With no row, the description and every box are emptied and disabled, and Save is
        // disabled too.
        WindowParts::showStoredText(txtShrt_Desc, rsPyramid ? rsPyramid->description : QString());
        for (const Servings::ServingsBox& boxInfo : Servings::servingsBoxes()) {
            ValidatedField* edit = m_boxes.value(boxInfo.box);
            const QString text = rsPyramid ? Servings::storedText(rsPyramid->values.value(boxInfo.column)) : QString();
            edit->setText(text);
            edit->setCursorPosition(0);
            // Without a row there is nothing to edit, and an empty box would refuse to be left.
            edit->setEnabled(rsPyramid.has_value());
            // Records each box's text as bound, so Save can write only the boxes the user changed.
            m_shown.insert(boxInfo.box, text);
        }
        cmdUpt->setEnabled(rsPyramid.has_value());
    });
}

void frmPyramidData::rsPyramid_MoveComplete()
{
    trap("rsPyramid_MoveComplete", [&](ErrorScope& scope) {
        scope.step(10);
        PlotPyramidGraph();
        scope.step(20);
        // Outside loading, the meat total follows the row, for example after a Save.
        if (!ignoreInput) UpdateMeatTot();
    });
}

// Plots from the row's stored values, not from the boxes, so unsaved edits do not move the bars
// until Save. It needs a row and a numeric amount and raises an error without either. Each group's
// actual servings are worked out for virAmount grams and set against the amount recommended for
// the diet's calories.
void frmPyramidData::PlotPyramidGraph()
{
    trap("PlotPyramidGraph", [&](ErrorScope& scope) {
        scope.step(10);
        pctPyramid->clear();
        const auto& groups = Servings::graphGroups();
        std::vector<float> actual(groups.size(), 0.0f);
        scope.step(20);
        if (!rsPyramid) throw noCurrentRecord();
        const auto amount = Numbers::parse(virAmount->text());
        if (!amount) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
        for (int i = 0; i < groups.size(); ++i) {
            // The meat bar reads the row's totalMeats field and not a column of values.
            const QVariant value = groups[i].column == QLatin1String("TotalMeats")
                                       ? rsPyramid->totalMeats
                                       : rsPyramid->values.value(groups[i].column);
            actual[i] = Servings::actualServings(Servings::storedNumber(value), *amount);
            label(QStringLiteral("lblAct") + groups[i].suffix)->setText(Servings::servingsLabel(actual[i]));
        }
        scope.step(30);
        const RecommendedServings recommended = RecommendedAmountsFor(G().gDietCalories);
        for (int i = 0; i < groups.size(); ++i) {
            const float daily = Servings::recommendedFor(i, recommended);
            label(QStringLiteral("lblRec") + groups[i].suffix)->setText(Servings::servingsLabel(daily));
            label(QStringLiteral("lblPct") + groups[i].suffix)->setText(Servings::percentLabel(actual[i], daily));
        }
        scope.step(40);
        const int h = pctPyramid->heightTwips();
        int x = kBarLeft;
        for (int i = 0; i < groups.size(); ++i) {
            const Servings::GraphGroup& g = groups[i];
            const float daily = Servings::recommendedFor(i, recommended);
            // Outlines each bar from 10 twips above the canvas bottom up to 90 twips below its
            // top. A gradient from the bar's colour to white then fills a height given by
            // fillHeight from the actual and recommended servings.
            rectangles::DrawRectangle(x, h - 10, h - 100, kBarWidth, QStringLiteral("PYDT"),
                                      rectangles::RGB(g.red, g.green, g.blue));
            rectangles::ColorMe(qint16(x), Numbers::toInt16(h - 10), Servings::fillHeight(actual[i], daily, h),
                                kBarWidth, qint16(g.red), qint16(g.green), qint16(g.blue), 255, 255, 255,
                                QStringLiteral("PYDT"));
            // Steps 590 twips per bar, matching the label columns placed in buildControls.
            x += kBarWidth + kBarGap;
        }
    });
}

QString frmPyramidData::virAmount_Validate(const QString& text) { return Servings::entryProblem(text); }

void frmPyramidData::virAmount_Passed()
{
    // Refreshes the explanation line with the new amount and replots the stored row at that
    // amount; the boxes are left as they are.
    trap("virAmount_Validate", [&](ErrorScope& scope) {
        scope.step(40);
        lblExplainGraph->setText(QStringLiteral("*Servings in ") + virAmount->text() +
                                 QStringLiteral(" grams out of recommended servings amount."));
        scope.step(50);
        PlotPyramidGraph();
    });
}

// Runs after a servings box passes its check and updates the total box of that box's group. Grains
// and Vegetables are totalled inline, under a trap named after the box; the other groups go
// through their own Update functions.
void frmPyramidData::Box_Passed(const QString& box)
{
    const Servings::ServingsBox* boxInfo = Servings::findBox(box);
    switch (boxInfo->group) {
        case Group::Grains:
        case Group::Vegetables: {
            trap(box + QStringLiteral("_Validate"), [&](ErrorScope& scope) {
                scope.step(40);
                setGroupTotal(boxInfo->group);
            });
            break;
        }
        case Group::Fruits:
            UpdateFruitTot();
            break;
        case Group::Dairy:
            UpdateDairyTot();
            break;
        case Group::Meats:
            UpdateMeatTot();
            break;
        case Group::None:
            break;
    }
}

// Connected only for non-total boxes; LastControl is static, so it keeps its name after this
// window closes.
void frmPyramidData::Box_LostFocus(const QString& box) { LastControl = box; }

// Sums the texts of the group's entry boxes and writes the sum, formatted by Numbers::singleText,
// into the group's total box. For example, entries of 1.5 and 2 give a sum of 3.5. The meat total
// goes to virTotalMeats, because that total is not in m_boxes.
void frmPyramidData::setGroupTotal(Group group)
{
    // The row could not be read: that was said, and the empty boxes have nothing to add up.
    if (m_unread) return;
    QStringList texts;
    for (const QString& name : Servings::groupEntries(group)) texts << m_boxes.value(name)->text();
    const QString total = Numbers::singleText(Servings::sumOfTexts(texts));
    const QString totalBox = Servings::groupTotalBox(group);
    if (totalBox == QLatin1String("virTotalMeats"))
        virTotalMeats->setText(total);
    else
        m_boxes.value(totalBox)->setText(total);
}

void frmPyramidData::UpdateFruitTot()
{
    trap("UpdateFruitTot", [&](ErrorScope& scope) {
        scope.step(10);
        setGroupTotal(Group::Fruits);
    });
}

void frmPyramidData::UpdateDairyTot()
{
    trap("UpdateDairyTot", [&](ErrorScope& scope) {
        scope.step(10);
        setGroupTotal(Group::Dairy);
    });
}

void frmPyramidData::UpdateMeatTot()
{
    trap("UpdateMeatTot", [&](ErrorScope& scope) {
        scope.step(10);
        setGroupTotal(Group::Meats);
    });
}

void frmPyramidData::cmdUpt_Click()
{
    trap("cmdUpt_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // A shortcut presses Save while the focus is still in a box: that box is checked (and its
        // total brought up to date) as if it were left, and a refused entry stops the save.
        if (auto* focused = qobject_cast<ValidatedField*>(focusWidget())) {
            // validate() on the focused box runs its pass hook, so the group total is current
            // before the boxes are read below.
            if (!focused->validate()) return;
        }
        scope.step(20);
        if (!rsPyramid) throw noCurrentRecord();
        // Nothing that is not a storable number reaches the row.
        for (const Servings::ServingsBox& boxInfo : Servings::servingsBoxes()) {
            ValidatedField* edit = m_boxes.value(boxInfo.box);
            QString problem = Servings::entryProblem(edit->text());
            if (problem.isEmpty() && !Servings::fitsServings(edit->text()))
                problem = QStringLiteral("Entry is too large.,1");
            if (!problem.isEmpty()) {
                showMessage(problem);
                edit->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
        scope.step(30);
        QList<QPair<QString, double>> changes;
        for (const Servings::ServingsBox& boxInfo : Servings::servingsBoxes()) {
            const QString text = m_boxes.value(boxInfo.box)->text();
            // Only boxes whose text differs from what was bound or last saved become changes.
            // Every text here has already passed entryProblem above, so each one is a number.
            if (text != m_shown.value(boxInfo.box)) changes.append({boxInfo.column, *Numbers::parse(text)});
        }
        scope.step(40);
        // If this write throws, the steps below are skipped: the row and m_shown keep their old
        // values, and the next Save sends the same columns again.
        Servings::writeColumns(TheNDB_No, changes);
        scope.step(50);
        for (const auto& [column, value] : changes) rsPyramid->values.insert(column, value);
        for (const Servings::ServingsBox& boxInfo : Servings::servingsBoxes())
            m_shown.insert(boxInfo.box, m_boxes.value(boxInfo.box)->text());
        scope.step(60);
        // Replots from the updated row and refreshes the meat total, since ignoreInput is false
        // here.
        rsPyramid_MoveComplete();
    });
}

void frmPyramidData::cmdCancel_Click()
{
    trap("cmdCancel_Click", [&](ErrorScope& scope) {
        scope.step(10);
        close();
    });
}

void frmPyramidData::done(int result)
{
    // Drops the unsaved state before the dialog finishes, whether it was accepted or rejected.
    Form_Unload();
    QDialog::done(result);
}

void frmPyramidData::Form_Unload()
{
    trap("Form_Unload", [&](ErrorScope& scope) {
        scope.step(10);
        // Entries that no Save stored go with the window.
        rsPyramid.reset();
        m_shown.clear();
    });
}

// Runs the last left box's check again. Its name may come from an earlier window, so a name with
// no servings box, or a total box, does nothing.
void frmPyramidData::Picture1_Click()
{
    trap("Picture1_Click", [&](ErrorScope& scope) {
        scope.step(10);
        const Servings::ServingsBox* boxInfo = Servings::findBox(LastControl);
        if (!boxInfo || boxInfo->isTotal) return;
        scope.step(20);
        m_boxes.value(LastControl)->recheck();
    });
}

bool frmPyramidData::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the bare background, not on one of the controls it holds.
    if (watched == Picture1 && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // childAt gives null only where no child control lies under the point, so clicks on
        // labels, frames or boxes are ignored.
        if (mouse->button() == Qt::LeftButton && !Picture1->childAt(mouse->position().toPoint())) Picture1_Click();
    }
    // Passes the event on so that normal handling still runs.
    return QDialog::eventFilter(watched, event);
}

/*
 * Converts an amount of weight, height or volume from the unit chosen in its row's list through
 * Conversions::convert, beside fixed tables of common equivalents; nothing is read from or written
 * to the database. The constructor builds the controls, wires the buttons and runs Form_Load,
 * which fills the unit lists and shows the conversion of 1 in each row's first unit. Each entry
 * box is a ValidatedField whose check goes through validate, which records the box's name in
 * LastField before asking Conversions::check. Calculate rechecks all three boxes before converting
 * any; Exit and Escape recheck only the focused box; a click on the background repeats the last
 * check.
 */
#include "diary/frmConversion2.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "diary/Conversions.h"
#include "platform/AppError.h"
#include "platform/DrawnPicture.h"
#include "platform/Numbers.h"
#include "platform/ValidatedField.h"
#include "platform/WindowParts.h"

namespace {
const QString kForm = QStringLiteral("frmConversion2");
const ErrorTrap trap{kForm, ErrorScope::Log};
// The longest entry the boxes' check accepts that a person is likely to type: the greatest amount,
// with the two decimals the results show.
const QString kLongestEntry = QStringLiteral("100000.00");

// One fixed table: its title, the U.S.-to-metric lines shown in the left column and the
// metric-to-U.S. lines in the right.
struct TableFrame {
    const char* title;
    QStringList left;
    QStringList right;
};

// Plain text, so a line such as "U.S.(Imperial) --> Metric " is shown literally and never read as
// markup.
QLabel* columnLabel(const QString& text, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    WindowParts::setTextColour(label, colour);
    return label;
}
}  // namespace

// The controls are built before the buttons are connected, since the member pointers are null
// until then; Form_Load comes last because it fills lists and labels that buildControls creates.
frmConversion2::frmConversion2(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    buildControls();
    connect(cmdCalculate, &QPushButton::clicked, this, &frmConversion2::cmdCalculate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmConversion2::cmdCancel_Click);
    Form_Load();
}

void frmConversion2::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    // No margins, so Picture1 covers the whole dialog and clicks on the background reach its event
    // filter.
    outer->setContentsMargins(0, 0, 0, 0);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Without an automatic background fill the palette's Window colour would not be painted behind
    // Picture1.
    Picture1->setAutoFillBackground(true);
    QPalette background = Picture1->palette();
    background.setColor(QPalette::Window, QColor(64, 96, 128));
    background.setColor(QPalette::WindowText, Qt::white);
    Picture1->setPalette(background);
    // Left presses on Picture1 go through eventFilter to Picture1_Click.
    Picture1->installEventFilter(this);
    outer->addWidget(Picture1);
    // Strips along the top and the bottom edge, in the layout's margins.
    DrawnPicture::edge(Picture1, QStringLiteral("Image1"), Qt::TopEdge, 5)
        ->fill(QColor(217, 250, 118), QColor(120, 160, 200), DrawnPicture::Direction::Across);
    DrawnPicture::edge(Picture1, QStringLiteral("Image2"), Qt::BottomEdge, 5)
        ->fill(QColor(120, 160, 200), QColor(217, 250, 118), DrawnPicture::Direction::Across);

    auto* layout = new QGridLayout(Picture1);
    auto* calculate = new QGroupBox(QStringLiteral("Calculate     "), Picture1);
    calculate->setObjectName(QStringLiteral("freCalculate"));
    auto* rows = new QGridLayout(calculate);
    // Every box shows its refusal message through frmMessage.
    auto showMessage = [](const QString& message) { frmMessage::Show(message); };
    // Builds one row (caption, entry box, unit list, result label) and writes the new widgets back
    // through the reference parameters, which sets the matching members.
    auto addRow = [&](int row, const QString& caption, const QString& box, const QString& list, const QString& result,
                      ValidatedField*& field, QComboBox*& units, QLabel*& label) {
        auto* captionLabel = new QLabel(caption, calculate);
        field = new ValidatedField(box, calculate);
        field->setLongestAccepted(kLongestEntry);
        // Room for the longest entry, the editor's margins and frame and the cursor after it.
        QStyleOptionFrame option;
        option.initFrom(field);
        option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
        // The text size is the longest entry's advance plus 2 pixels of margin on each side and 1
        // for the cursor: an advance of 54 pixels gives 59; sizeFromContents then adds the style's
        // frame to get the box's minimum width.
        const QSize text(field->fontMetrics().horizontalAdvance(kLongestEntry) + 2 * 2 + 1,
                         field->fontMetrics().height());
        field->setMinimumWidth(field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, field).width());
        field->setMessageShower(showMessage);
        captionLabel->setBuddy(field);
        units = new QComboBox(calculate);
        units->setObjectName(list);
        label = new QLabel(calculate);
        label->setObjectName(result);
        label->setTextFormat(Qt::PlainText);
        label->setMinimumWidth(170);
        rows->addWidget(captionLabel, row, 0);
        rows->addWidget(field, row, 1);
        rows->addWidget(units, row, 2);
        rows->addWidget(label, row, 3);
    };
    addRow(0, QStringLiteral("Weight:"), QStringLiteral("txtWeight"), QStringLiteral("cmbWeight"),
           QStringLiteral("lblWeight"), txtWeight, cmbWeight, lblWeight);
    addRow(1, QStringLiteral("Height:"), QStringLiteral("txtHeight"), QStringLiteral("cmbHeight"),
           QStringLiteral("lblHeight"), txtHeight, cmbHeight, lblHeight);
    addRow(2, QStringLiteral("Volume:"), QStringLiteral("txtVolume"), QStringLiteral("cmbVolume"),
           QStringLiteral("lblVolume"), txtVolume, cmbVolume, lblVolume);
    // Each check passes its own procedure name for the trap and its box's name for LastField.
    txtWeight->setCheck(
        [this](const QString& text) { return validate("txtWeight_Validate", QStringLiteral("txtWeight"), text); });
    txtHeight->setCheck(
        [this](const QString& text) { return validate("txtHeight_Validate", QStringLiteral("txtHeight"), text); });
    txtVolume->setCheck(
        [this](const QString& text) { return validate("txtVolume_Validate", QStringLiteral("txtVolume"), text); });

    auto* buttons = new QHBoxLayout;
    cmdCalculate = new QPushButton(QStringLiteral("&Calculate"), calculate);
    cmdCalculate->setObjectName(QStringLiteral("cmdCalculate"));
    cmdCalculate->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Exit"), calculate);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(cmdCalculate);
    buttons->addWidget(cmdCancel);
    // The buttons sit under the three rows, across all four columns.
    rows->addLayout(buttons, 3, 0, 1, 4);

    // buildTables moves the calculate group into the tables widget.
    layout->addWidget(buildTables(calculate), 0, 0);
}

// Lays out a four-column grid: the title across row 0, the two column headings twice in row 1
// (columns 0-1 and 2-3), each fixed table over two columns at its place, and the calculate group
// under the weight table. The texts are shown exactly as listed, spacing included.
QWidget* frmConversion2::buildTables(QWidget* calculate)
{
    // Fixed texts, exactly as they have always read.
    static const QList<TableFrame> frames = {
        {"Weight",
         {"1/4 ounce =  7 grams", "1/2 ounce =  14 grams", "1 ounce    =   28.35 grams ",
          "16 ounces (1 pound) = 453.59 gr"},
         {"1 gram  = 0 .0353 ounces", "50 grams = 1.75 ounces ", "100 grams = 3.5 ounces", "1 kilogram = 2.2 pounds"}},
        {"Height",
         {"1/4 inch   = 0.635 centimeters", "1 inch       = 2.54 centimeters", "12 inches = 30.48 centimeters"},
         {"1 centimeter = 0.3937 inches", "1 meter        = 39.3701 inches"}},
        {"Volume",
         {"1/4 cup    = 60 milliliters", "1 cup        = 230 milliliters ", "4 cups (1 quart) = .95 liter ",
          "1.06 quarts = 1 liter ", "4 quarts (1 gallon)  = 3.78 liters "},
         {" 50 milliliters = .21 cup", "100 milliliters = .42 cup", "200 milliliters = .84 cup",
          "250 milliliters = 1.06 cups", "1 liter = 1.0567 quarts"}},
        {"Misc",
         {"1 tablespoon = 3 teaspoons", "16 tablespoons = 1 cup", "2 cups = 1 pint"},
         {"2 tablespoons = 1 fluid ounce", "1 cup = 1/2 pint", "2 cups = 1 pint  "}},
    };
    const QColor leftColour(255, 255, 192);
    const QColor rightColour(217, 250, 118);

    auto* tables = new QWidget(Picture1);
    auto* grid = new QGridLayout(tables);
    auto* title = new QLabel(QStringLiteral("Approximate conversion tables"), tables);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 2);
    title->setFont(titleFont);
    grid->addWidget(title, 0, 0, 1, 4, Qt::AlignHCenter);
    // Headings repeat over each half, since each half holds tables of two columns.
    for (int half = 0; half < 2; ++half) {
        grid->addWidget(columnLabel(QStringLiteral("U.S.(Imperial) --> Metric "), leftColour, tables), 1, 2 * half);
        grid->addWidget(columnLabel(QStringLiteral("Metric --> U.S.(Imperial)"), rightColour, tables), 1, 2 * half + 1);
    }
    // Weight on the left, the calculation under it; height, volume and misc on the right.
    const int places[4][2] = {{2, 0}, {2, 2}, {3, 2}, {4, 2}};
    for (int i = 0; i < frames.size(); ++i) {
        auto* frame = new QGroupBox(QString::fromLatin1(frames[i].title), tables);
        // The object name is built from the title: "Weight" gives "freWeightTable".
        frame->setObjectName(QStringLiteral("fre") + QString::fromLatin1(frames[i].title) + QStringLiteral("Table"));
        auto* columns = new QGridLayout(frame);
        for (int r = 0; r < frames[i].left.size(); ++r)
            columns->addWidget(columnLabel(frames[i].left[r], leftColour, frame), r, 0);
        for (int r = 0; r < frames[i].right.size(); ++r)
            columns->addWidget(columnLabel(frames[i].right[r], rightColour, frame), r, 1);
        grid->addWidget(frame, places[i][0], places[i][1], 1, 2, Qt::AlignTop);
    }
    // The group was created under Picture1; it now belongs to the tables widget, in whose grid it
    // is placed.
    calculate->setParent(tables);
    grid->addWidget(calculate, 3, 0, 2, 2, Qt::AlignTop);
    return tables;
}

// Only left-button presses reach Picture1_Click.
bool frmConversion2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        Picture1_Click();
    // The base answer is returned, so the press is never swallowed and Picture1 still receives it.
    return QDialog::eventFilter(watched, event);
}

void frmConversion2::Form_Load()
{
    trap("Form_Load", [&](ErrorScope& scope) {
        scope.step(10);
        setWindowTitle(QStringLiteral("Common conversions: ") + G().gDietName);
        scope.step(20);
        // The lists are filled before the results, so index 0 passed to convert is the unit each
        // list then shows first (Ounces, Inches, Cups).
        LoadcmbWeight();
        LoadcmbHeight();
        LoadcmbVolume();
        scope.step(30);
        // Box and result start out matching: 1 in the first unit, converted.
        txtWeight->setText(QStringLiteral("1"));
        lblWeight->setText(Conversions::convert(Conversions::Row::Weight, 0, 1));
        txtHeight->setText(QStringLiteral("1"));
        lblHeight->setText(Conversions::convert(Conversions::Row::Height, 0, 1));
        txtVolume->setText(QStringLiteral("1"));
        lblVolume->setText(Conversions::convert(Conversions::Row::Volume, 0, 1));
    });
}

void frmConversion2::LoadcmbWeight()
{
    trap("LoadcmbWeight", [&] {
        // The item order is the unit index convert receives: 0 for Ounces, 1 for Grams; the other
        // two lists follow the same order of U.S. unit first, metric second.
        cmbWeight->addItems({QStringLiteral("Ounces"), QStringLiteral("Grams")});
        cmbWeight->setCurrentIndex(0);
    });
}

void frmConversion2::LoadcmbHeight()
{
    trap("LoadcmbHeight", [&] {
        cmbHeight->addItems({QStringLiteral("Inches"), QStringLiteral("Centimeters")});
        cmbHeight->setCurrentIndex(0);
    });
}

void frmConversion2::LoadcmbVolume()
{
    trap("LoadcmbVolume", [&] {
        cmbVolume->addItems({QStringLiteral("Cups"), QStringLiteral("Liters")});
        cmbVolume->setCurrentIndex(0);
    });
}

// The name goes into LastField before the check runs, so Picture1_Click can repeat this box's
// check even when it refused the text. The message answered is the one ValidatedField shows
// through frmMessage.
QString frmConversion2::validate(const char* procedure, const QString& name, const QString& text)
{
    QString message;
    trap(procedure, [&] {
        LastField = name;
        message = Conversions::check(text);
    });
    return message;
}

void frmConversion2::cmdCalculate_Click()
{
    trap("cmdCalculate_Click", [&](ErrorScope& scope) {
        // An access key presses the button without leaving the box, so every box is checked here.
        scope.step(10);
        // A single refused box stops the whole calculation before any result label changes.
        for (ValidatedField* field : {txtWeight, txtHeight, txtVolume})
            if (!field->recheck()) return;
        const struct {
            Conversions::Row row;
            ValidatedField* field;
            QComboBox* units;
            QLabel* result;
        } rows[] = {{Conversions::Row::Weight, txtWeight, cmbWeight, lblWeight},
                    {Conversions::Row::Height, txtHeight, cmbHeight, lblHeight},
                    {Conversions::Row::Volume, txtVolume, cmbVolume, lblVolume}};
        // The steps for the three rows are 30, 40 and 50, one per row, in the order weight,
        // height, volume.
        int step = 20;
        for (const auto& row : rows) {
            scope.step(step += 10);
            // An entry that does not parse throws after the rows above it were already converted:
            // with Height unreadable, Weight's result is new and Height's and Volume's stay as
            // they were.
            const std::optional<double> amount = Numbers::parse(row.field->text());
            if (!amount) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
            // The list's current index tells convert which unit the amount is in.
            row.result->setText(Conversions::convert(row.row, row.units->currentIndex(), *amount));
        }
    });
}

void frmConversion2::cmdCancel_Click()
{
    trap("cmdCancel_Click", [&] {
        // A click on Exit leaves the box, which checks it; an access key or Escape leaves the focus
        // where it is, so the box that has it is checked here the same way.
        for (ValidatedField* field : {txtWeight, txtHeight, txtVolume})
            if (field->hasFocus() && !field->recheck()) return;
        reject();
    });
}

void frmConversion2::keyPressEvent(QKeyEvent* event)
{
    // Escape goes through cmdCancel_Click so the focused box is checked first; QDialog's own
    // Escape handling would reject at once.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Repeats the check of the box checked last; before any check LastField is empty and nothing runs.
void frmConversion2::Picture1_Click()
{
    trap("Picture1_Click", [&] {
        if (LastField == QLatin1String("txtHeight"))
            txtHeight->recheck();
        else if (LastField == QLatin1String("txtVolume"))
            txtVolume->recheck();
        else if (LastField == QLatin1String("txtWeight"))
            txtWeight->recheck();
    });
}

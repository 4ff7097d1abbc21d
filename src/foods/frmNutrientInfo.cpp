/*
 * A modal window about one nutrient. It shows what the nutrient does, where it comes from, and a
 * sentence giving the amount for the chosen gender and age band. "Show me" then offers a food
 * portion that gives about that amount. Show puts the caller tag and request into static members
 * and runs the registry's instance modally. Form_Load reads them to pick a mode: the two
 * nutrient-list modes take the text and row from the request, while advanced find looks the
 * nutrient up by its display name. Layout is stacked in order: each label's height follows its
 * line count, and each Set* step places its part below the one set before it, ending with SetForm.
 */
#include "foods/frmNutrientInfo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

#include "app/GlobalVariables.h"
#include "app/PublicRoutines.h"
#include "app/frmMessage.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ModalSeam.h"
#include "platform/Numbers.h"
#include "platform/RandomSource.h"
#include "platform/WindowRegistry.h"

using NutrientInfo::Mode;

// These are static so that Show can fill them before the instance loads, and Form_Load reads them.
NutrientInfoRequest frmNutrientInfo::Request;
QString frmNutrientInfo::CallerTag;

namespace {
const QString kForm = QStringLiteral("frmNutrientInfo");
const ErrorTrap trap{kForm};

// Design geometry, in pixels; only the vertical positions follow the texts.
constexpr int kFrameLeft = 10;
constexpr int kFrameWidth = 500;
constexpr int kTextLeft = 42;
constexpr int kTextTop = 20;
constexpr int kTextWidth = 448;
constexpr int kComboHeight = 24;
constexpr int kAmountHeight = 80;
constexpr int kBackgroundHeight = 20;
constexpr int kButtonHeight = 30;

// Each text line takes 20 pixels: a three-line text gets a 60-pixel label.
int textHeight(const QString& text) { return 20 * NutrientInfo::lines(text); }

// A plain coloured block. The window colour fills its background, and the block has no text.
QLabel* picture(const QString& name, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
    return label;
}

// Word-wrapped, top-left, 8-point text, so that its height depends only on how many lines it has.
QLabel* textLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font = label->font();
    font.setPointSize(8);
    label->setFont(font);
    return label;
}
}  // namespace

frmNutrientInfo::frmNutrientInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    buildControls();
    connect(cmdShow, &QPushButton::clicked, this, &frmNutrientInfo::cmdShow_Click);
    connect(cmdOK, &QPushButton::clicked, this, [this] { close(); });
    connect(cmbGender, &QComboBox::currentIndexChanged, this, &frmNutrientInfo::cmbAgeOrGender_Click);
    connect(cmbAge, &QComboBox::currentIndexChanged, this, &frmNutrientInfo::cmbAgeOrGender_Click);
    Form_Load();
}

void frmNutrientInfo::Show(const QString& callerTag, const NutrientInfoRequest& request)
{
    CallerTag = callerTag;
    Request = request;
    Modal::exec(WindowRegistry::instance<frmNutrientInfo>());
}

// Sets up the design layout and then sizes the window for it with SetForm. Form_Load later moves
// things down to fit the real texts.
void frmNutrientInfo::buildControls()
{
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    QPalette background = Picture1->palette();
    background.setColor(QPalette::Window, QColor(232, 240, 232));
    Picture1->setPalette(background);

    auto frame = [this](const QString& name, const QString& title) {
        auto* box = new QGroupBox(title, Picture1);
        box->setObjectName(name);
        return box;
    };
    freFunction = frame(QStringLiteral("freFunction"), QStringLiteral("Function"));
    lblFunction = textLabel(QStringLiteral("lblFunction"), freFunction);
    imgFunction = picture(QStringLiteral("imgFunction"), QColor(90, 150, 90), freFunction);
    freSource = frame(QStringLiteral("freSource"), QStringLiteral("Source"));
    lblSource = textLabel(QStringLiteral("lblSource"), freSource);
    imgSource = picture(QStringLiteral("imgSource"), QColor(200, 150, 60), freSource);
    cmbGender = new QComboBox(Picture1);
    cmbGender->setObjectName(QStringLiteral("cmbGender"));
    cmbAge = new QComboBox(Picture1);
    cmbAge->setObjectName(QStringLiteral("cmbAge"));
    freAmount = frame(QStringLiteral("freAmount"), QStringLiteral("Amount"));
    lblAmount = textLabel(QStringLiteral("lblAmount"), freAmount);
    imgAmount = picture(QStringLiteral("imgAmount"), QColor(70, 110, 170), freAmount);
    imgBackground = picture(QStringLiteral("imgBackground"), QColor(190, 210, 190), Picture1);
    cmdShow = new QPushButton(QStringLiteral("&Show me"), Picture1);
    cmdShow->setObjectName(QStringLiteral("cmdShow"));
    cmdShow->setAutoDefault(false);
    cmdOK = new QPushButton(QStringLiteral("&OK"), Picture1);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);

    // The design layout; the load moves things down as far as the texts need.
    freFunction->setGeometry(kFrameLeft, 10, kFrameWidth, 45);
    lblFunction->setGeometry(kTextLeft, kTextTop, kTextWidth, 20);
    imgFunction->setGeometry(10, 18, 24, 30);
    freSource->setGeometry(kFrameLeft, 75, kFrameWidth, 45);
    lblSource->setGeometry(kTextLeft, kTextTop, kTextWidth, 20);
    imgSource->setGeometry(10, 18, 24, 30);
    cmbGender->setGeometry(kFrameLeft, 130, 150, kComboHeight);
    cmbAge->setGeometry(kFrameLeft + 160, 130, 150, kComboHeight);
    freAmount->setGeometry(kFrameLeft, 164, kFrameWidth, kAmountHeight);
    // The amount label fills the fixed 80-pixel frame below its top margin: 80 - 20 - 5 = 55
    // pixels.
    lblAmount->setGeometry(kTextLeft, kTextTop, kTextWidth, kAmountHeight - kTextTop - 5);
    imgAmount->setGeometry(10, 18, 24, kAmountHeight - 25);
    SetForm();
}

void frmNutrientInfo::Form_Load()
{
    trap("Form_Load", [&](ErrorScope& scope) {
        scope.step(10);
        // Filling and presetting the combos fires currentIndexChanged. While this guard is set,
        // cmbAgeOrGender_Click ignores those signals. The flag is restored when the lambda leaves,
        // including through the early return.
        QScopedValueRollback<bool> guard(ignoreInput, true);
        // Seeds the random source that cmdShow uses to choose an example portion.
        Random::seedFromClock();
        LoadGender();
        LoadAge();
        scope.step(20);
        m_mode = NutrientInfo::modeFor(CallerTag);
        // The amount starts at 0 and is passed back into amountFor as the previous value.
        TheRDA = 0;
        TheNutrient = Request.displayName;
        TheUnit = Request.unit;
        QString infoText;
        QString sentence;
        scope.step(30);
        switch (m_mode) {
            case Mode::AllNutrients:
            case Mode::TrackedNutrients:
                infoText = Request.infoText;
                m_row = Request.row;
                TheNutName = Request.code;
                sentence = buildSentence();
                break;
            case Mode::AdvancedFind:
                infoText = GetInfoText(sentence);
                break;
            // With no known caller, texts, layout and title stay as designed, and the combo
            // handler ignores changes too.
            case Mode::None:
                return;
        }
        scope.step(40);
        const NutrientInfo::Texts texts = NutrientInfo::split(infoText);
        lblFunction->setText(texts.function);
        // Each text is set before its Set* call because the height is measured from the text.
        // Source and amount are placed below the frames above them, so this order is needed.
        SetFunction();
        lblSource->setText(texts.source);
        SetSource();
        lblAmount->setText(sentence);
        SetAmount();
        scope.step(50);
        if (m_mode == Mode::TrackedNutrients)
            setWindowTitle(TheNutrient);
        else
            setWindowTitle(TheNutrient + QStringLiteral(" information: ") + G().gDietName);
        scope.step(60);
        SetForm();
    });
}

void frmNutrientInfo::LoadGender()
{
    cmbGender->clear();
    cmbGender->addItems({QStringLiteral("Male"), QStringLiteral("Female")});
    // Any gender value other than "M" selects Female.
    cmbGender->setCurrentIndex(G().gGender == QLatin1String("M") ? 0 : 1);
}

void frmNutrientInfo::LoadAge()
{
    cmbAge->clear();
    cmbAge->addItems(NutrientInfo::ageBands());
    // Without a valid birthdate the age is taken as 0, and the band for age 0 is chosen.
    const int age = G().gBirthdate.isValid() ? AgeInYears(G().gBirthdate, Clock::now()) : 0;
    cmbAge->setCurrentText(NutrientInfo::ageBandFor(age));
}

void frmNutrientInfo::SetFunction()
{
    // For a two-line text, h = 40: the label is 40 high, the bar 50 and the frame 65.
    const int h = textHeight(lblFunction->text());
    lblFunction->setGeometry(kTextLeft, kTextTop, kTextWidth, h);
    imgFunction->resize(imgFunction->width(), h + 10);
    freFunction->resize(freFunction->width(), h + 25);
}

void frmNutrientInfo::SetSource()
{
    const int h = textHeight(lblSource->text());
    // The source frame starts 20 pixels below the function frame's bottom. For example, a frame at
    // y 10 with height 65 puts the source at y 95.
    freSource->move(freSource->x(), freFunction->y() + freFunction->height() + 20);
    lblSource->setGeometry(kTextLeft, kTextTop, kTextWidth, h);
    imgSource->resize(imgSource->width(), h + 10);
    freSource->resize(freSource->width(), h + 25);
}

void frmNutrientInfo::SetAmount()
{
    // The combos go 10 pixels below the source frame, and the amount frame 10 pixels below the
    // combos. The amount frame keeps its fixed height.
    const int top = freSource->y() + freSource->height() + 10;
    cmbGender->move(cmbGender->x(), top);
    cmbAge->move(cmbAge->x(), top);
    freAmount->move(freAmount->x(), top + cmbGender->height() + 10);
}

void frmNutrientInfo::SetForm()
{
    // The background bar goes 20 pixels below the amount frame, and the buttons 20 below the bar,
    // right-aligned so that OK ends at x 510. With the design layout (amount frame at 164, height
    // 80), the bar sits at 264, the buttons at 304, the picture is 369 high and the window 389.
    imgBackground->setGeometry(kFrameLeft, freAmount->y() + freAmount->height() + 20, kFrameWidth, kBackgroundHeight);
    const int buttonsTop = imgBackground->y() + imgBackground->height() + 20;
    cmdShow->setGeometry(kFrameLeft + kFrameWidth - 210, buttonsTop, 100, kButtonHeight);
    cmdOK->setGeometry(kFrameLeft + kFrameWidth - 100, buttonsTop, 100, kButtonHeight);
    const int pictureHeight = buttonsTop + kButtonHeight + 35;
    Picture1->setGeometry(0, 0, kFrameLeft * 2 + kFrameWidth, pictureHeight);
    setFixedSize(Picture1->width(), pictureHeight + 20);
}

QString frmNutrientInfo::buildSentence()
{
    // The name only labels the error scope and differs by mode.
    const QString procedure = m_mode == Mode::TrackedNutrients ? QStringLiteral("FillAmountLabelNutrientsHK")
                                                               : QStringLiteral("FillAmountLabelFDAll");
    QString sentence;
    trap(procedure, [&](ErrorScope& scope) {
        scope.step(10);
        const QString sexText = cmbGender->currentText();
        const QString band = cmbAge->currentText();
        float calories = 0;
        scope.step(20);
        // Calories come from the stored height, starting weight and sex, with the age given by the
        // band. amountFor then uses them.
        GetCalories(calories, G().gHeight, G().gStartingWeight, qint16(NutrientInfo::calorieAge(band)), sexText);
        scope.step(30);
        // Uses the nutrient row, a male flag, the band, the calories and the previous amount. It
        // sets the amount that cmdShow checks.
        TheRDA = NutrientInfo::amountFor(m_row, sexText == QLatin1String("Male"), band, calories, TheRDA);
        scope.step(40);
        sentence =
            NutrientInfo::sentence(m_mode, TheRDA, m_row.value(QStringLiteral("FurtherNotes")).toString(), sexText,
                                   band, TheNutrient, TheUnit, m_row.value(QStringLiteral("Nut_Name")).toString());
    });
    return sentence;
}

QString frmNutrientInfo::GetInfoText(QString& sentence)
{
    QString info;
    trap("GetInfoText", [&](ErrorScope& scope) {
        scope.step(10);
        // In advanced find, the row is read again by display name on each call, including each
        // combo change.
        m_row = NutrientInfo::nutrientNamed(TheNutrient);
        scope.step(20);
        TheNutName = m_row.value(QStringLiteral("Nut_Name")).toString();
        scope.step(30);
        sentence = buildSentence();
        const QVariant text = m_row.value(QStringLiteral("Nutrient_Desc"));
        // A missing description throws inside the trapped scope, and that happens after the
        // sentence was already built.
        if (text.isNull()) throw AppError(ErrNo::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
        info = text.toString();
    });
    return info;
}

void frmNutrientInfo::cmbAgeOrGender_Click()
{
    // Ignores the index changes made while loading, and every change when no mode was set.
    if (ignoreInput || m_mode == Mode::None) return;
    // Advanced find re-reads the row and rebuilds the sentence. Only the amount label is replaced;
    // the function and source texts stay as loaded.
    if (m_mode == Mode::AdvancedFind) {
        QString sentence;
        GetInfoText(sentence);
        lblAmount->setText(sentence);
    } else {
        lblAmount->setText(buildSentence());
    }
}

void frmNutrientInfo::showInfoMessage(const QString& textWithMode)
{
    // The message dialog is adjusted through the callback: its Cancel button reads OK and it uses
    // a 10-point font.
    frmMessage::Show(textWithMode, [](frmMessage* dialog) {
        dialog->cmdCancel->setText(QStringLiteral("&OK"));
        QFont font = dialog->font();
        font.setPointSize(10);
        dialog->setFont(font);
    });
}

void frmNutrientInfo::cmdShow_Click()
{
    trap("cmdShow_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // Written as !(x > 0), so a zero, negative or NaN amount gets the message.
        if (!(TheRDA > 0)) {
            showInfoMessage(QStringLiteral("There is no RDA for this nutrient ") + TheNutrient + QStringLiteral(".,1"));
            return;
        }
        scope.step(20);
        // Random::next is passed in as the random source, so the example can differ from one click
        // to the next.
        const auto example = NutrientInfo::findExample(TheNutName, TheRDA, Random::next);
        scope.step(30);
        if (!example) {
            // No portion, however many times taken, comes within a tenth of the amount.
            showInfoMessage(QStringLiteral("No food portion holds about ") + Numbers::singleText(TheRDA) +
                            QStringLiteral(" ") + TheUnit + QStringLiteral(" of ") + TheNutrient.toLower() +
                            QStringLiteral(".,1"));
            return;
        }
        showInfoMessage(NutrientInfo::exampleText(TheRDA, TheUnit, *example) + QStringLiteral(",1"));
    });
}

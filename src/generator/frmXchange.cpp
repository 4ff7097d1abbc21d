/*
 * Builds and runs the exchange dialog. Open sets the old food, its grams and the meal, then calls
 * Form_Load, which fills the work table of alternates through GeneratorStore (GetRecords) and
 * lists it (FillListBox); typing in the name box lists the table again under that text. Choosing a
 * row hands the old food, the chosen food and the row's id to GeneratorStore::exchange and
 * accepts. done, which accept and reject reach, and the destructor both empty the work table. The
 * Loading flag keeps the text handler quiet during Form_Load and marks the first listing.
 */
#include "generator/frmXchange.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "generator/GeneratorStore.h"
#include "platform/AppError.h"
#include "platform/DrawnPicture.h"
#include "platform/KeyActions.h"
#include "platform/ModalSeam.h"
#include "platform/Numbers.h"
#include "platform/WindowRegistry.h"

namespace {
const QString kForm = QStringLiteral("frmXchange");

const ErrorTrap trap{kForm};
}  // namespace

frmXchange::frmXchange(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* grid = new QGridLayout(this);
    DrawnPicture::backdrop(this, QStringLiteral("Picture1"), QColor(240, 244, 250), QColor(212, 222, 236));
    auto* label = new QLabel(QStringLiteral("Food Name:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(label, 0, 0);
    txtAlternateName = new QLineEdit(this);
    txtAlternateName->setObjectName(QStringLiteral("txtAlternateName"));
    grid->addWidget(txtAlternateName, 0, 1, 1, 2);
    dlsXchange = new QListWidget(this);
    dlsXchange->setObjectName(QStringLiteral("dlsXchange"));
    dlsXchange->setMinimumSize(420, 240);
    grid->addWidget(dlsXchange, 1, 0, 1, 3);
    cmdChoose = new QPushButton(QStringLiteral("&Choose Entry"), this);
    cmdChoose->setObjectName(QStringLiteral("cmdChoose"));
    cmdCancel = new QPushButton(QStringLiteral("&Exit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    grid->addWidget(cmdChoose, 2, 1);
    grid->addWidget(cmdCancel, 2, 2);
    // Two arrows' worth of colour beside the buttons: one food going, another coming.
    auto* picture = new DrawnPicture(this, QStringLiteral("imgSetExercises"), QRect(), DrawnPicture::Shape::RoundedBox);
    picture->fill(QColor(70, 120, 170), QColor(217, 250, 118), DrawnPicture::Direction::Across)
        ->outline(QColor(40, 80, 130));
    picture->setFixedSize(96, 22);
    grid->addWidget(picture, 2, 0, Qt::AlignLeft | Qt::AlignVCenter);
    connect(cmdChoose, &QPushButton::clicked, this, &frmXchange::cmdChoose_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtAlternateName, &QLineEdit::textChanged, this, [this] {
        if (!Loading) FillListBox();
    });
    // As in the choosers: Down leads from the name into the list, and Enter takes the row it shows chosen.
    KeyActions::chooseOnEnter(dlsXchange, [this] { cmdChoose_Click(); });
    KeyActions::leadInto(txtAlternateName, dlsXchange, [this] { cmdChoose_Click(); });
    // The names cut at 40 characters show whole beside the row the keys move to.
    KeyActions::tipOnKeys(dlsXchange);
}

frmXchange::~frmXchange() { DeleteXChangeTable(); }

bool frmXchange::Open(qint32 oldNdbNo, float oldGramAmount, const QString& mealType)
{
    auto* dialog = WindowRegistry::instance<frmXchange>();
    dialog->OldNDB_No = oldNdbNo;
    dialog->OldGramAmount = oldGramAmount;
    dialog->MealType = mealType;
    // Form_Load must come after the three fields are set, because GetRecords reads OldNDB_No and
    // MealType.
    dialog->Form_Load();
    return Modal::exec(dialog) == QDialog::Accepted;
}

void frmXchange::done(int result)
{
    DeleteXChangeTable();
    QDialog::done(result);
}

void frmXchange::DeleteXChangeTable() { GeneratorStore::clearAlternates(); }

void frmXchange::Form_Load()
{
    setWindowTitle(QStringLiteral("Alternate foods: ") + G().gDietName);
    // Set before clear(), so the textChanged signal from clearing does not list the table before
    // GetRecords has refilled it.
    Loading = true;
    txtAlternateName->clear();
    // Undoes what an empty first listing sets: a read-only name box and a disabled Choose button.
    txtAlternateName->setReadOnly(false);
    cmdChoose->setEnabled(true);
    GetRecords();
    FillListBox();
    Loading = false;
}

void frmXchange::GetRecords()
{
    trap(QStringLiteral("GetRecords"), [&](ErrorScope& s) {
        s.step(1);
        GeneratorStore::startAlternates();
        s.step(2);
        const std::optional<GeneratorStore::MenuLineAmounts> line = GeneratorStore::lineOf(OldNDB_No);
        found = line.has_value();
        // Without a menu line for the old food, no alternates are added.
        if (!found) return;
        for (int i = 0; i < 7; ++i) old[i] = line->amounts[i];
        OldFdGrp_Cd = line->fdGrpCd;
        OldMainType1 = line->mainType;
        s.step(3);
        // The main type picks its group's amount in old: G gives 0 (grains), V 1, Frt 2, Dy 3, Mt
        // 4; any other type gives -1, and so an amount of 0.
        const int main = QStringList({"G", "V", "Frt", "Dy", "Mt"}).indexOf(OldMainType1);
        const double a = main < 0 ? 0 : old[main];
        // A main amount of 2 servings gives start 1.2, end 2.8 and step 0.8.
        const float start = static_cast<float>(0.6 * a);
        const float end = static_cast<float>(1.4 * a);
        float step = static_cast<float>(0.4 * a);
        // With an amount of 0, start and end are both 0 and the step becomes 1, so addAlternates
        // never gets a zero step.
        if (step == 0) step = 1;
        s.step(4);
        GeneratorStore::addAlternates(OldNDB_No, *line, MealType, start, end, step);
    });
}

void frmXchange::FillListBox()
{
    trap(QStringLiteral("FillListBox"), [&](ErrorScope&) {
        dlsXchange->clear();
        for (const GeneratorStore::ListedLine& line : GeneratorStore::alternates(txtAlternateName->text())) {
            auto* item = new QListWidgetItem(line.name.left(40) + QStringLiteral("    ") +
                                                 QString::number(Numbers::toInt32(line.grams)) + QStringLiteral("  gr"),
                                             dlsXchange);
            // cmdChoose_Click reads the food code and the work-table id back from these two roles.
            item->setData(Qt::UserRole, line.food);
            item->setData(Qt::UserRole + 1, line.id);
            item->setToolTip(line.name);
        }
        // Only the listing in Form_Load disables the dialog; a typed filter that matches nothing
        // just leaves the list empty. The placeholder row carries no food code, so it cannot be
        // chosen.
        if (dlsXchange->count() == 0 && Loading) {
            dlsXchange->addItem(QStringLiteral("No alternate records were found "));
            cmdChoose->setEnabled(false);
            txtAlternateName->setReadOnly(true);
        }
    });
}

void frmXchange::cmdChoose_Click()
{
    QListWidgetItem* item = dlsXchange->currentItem();
    // The row must be the current one, selected, and carry a food code, which the placeholder
    // lacks.
    if (!item || !item->isSelected() || !item->data(Qt::UserRole).isValid()) {
        frmMessage::Show(QStringLiteral("Please select a food.,1"));
        return;
    }
    const qint32 chosen = item->data(Qt::UserRole).toInt();
    const qint64 id = item->data(Qt::UserRole + 1).toLongLong();
    bool exchanged = false;
    trap(QStringLiteral("cmdChoose_Click"), [&](ErrorScope& s) {
        s.step(1);
        GeneratorStore::exchange(OldNDB_No, chosen, id);
        exchanged = true;
    });
    // accept is reached only when exchange returned, so Open answers true only then.
    if (exchanged) accept();
}

/*
 * A modal dialog finds a recipe, set meal, set workout or diet by name. The list is chosen by the
 * static ParentForm through the caller table. FindCode sets ParentForm, clears ChosenCode and
 * shows the dialog. The first show of an instance runs Form_Load, which sets captions and the one
 * visible banner and fills the list. Each edit of the name box runs the prefix search again.
 * Choose writes the selected row's code to ChosenCode and accepts; Exit and closing leave it 0,
 * which FindCode returns.
 */
#include "editing/frmFindRecipe.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolTip>

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "editing/NameSearch.h"
#include "platform/AppError.h"
#include "platform/ChoiceList.h"
#include "platform/Database.h"
#include "platform/KeyActions.h"
#include "platform/ModalSeam.h"
#include "platform/WindowRegistry.h"

// ParentForm is static and shared by every instance. FindCode sets it before showing, and SetForm,
// InitializeRecordSet and cmdChoose_Click read it.
QString frmFindRecipe::ParentForm;

namespace {
const QString kForm = QStringLiteral("frmFindRecipe");
const ErrorTrap trap{kForm};

// Each entry holds the list to search, the title caption (the banner text is derived from it), the
// name label, the object name of its banner, and the message for Choose with nothing picked.
struct Caller {
    NameSearch::Records records = NameSearch::Records::Recipes;
    QString caption, label, banner, noChoice;
};

const Caller* callerFor(const QString& parentForm)
{
    static const QHash<QString, Caller> callers = {
        {QStringLiteral("Recipes"),
         {NameSearch::Records::Recipes, QStringLiteral("Find a recipe: "), QStringLiteral("Recipe Name"),
          QStringLiteral("imgRecipe"), QStringLiteral("Please choose a recipe from list.,1")}},
        {QStringLiteral("SetMeals"),
         {NameSearch::Records::SetMeals, QStringLiteral("Find a set meal: "), QStringLiteral("Meal Name"),
          QStringLiteral("imgSetMeals"), QStringLiteral("Please choose a meal from list.,1")}},
        {QStringLiteral("SetExercises"),
         {NameSearch::Records::SetWorkouts, QStringLiteral("Find a set workout: "), QStringLiteral("Workout Name"),
          QStringLiteral("imgSetExercises"), QStringLiteral("Please choose a meal from list.,1")}},
        {QStringLiteral("EditDiets"),
         {NameSearch::Records::Diets, QStringLiteral("Find a diet: "), QStringLiteral("Diet Name"),
          QStringLiteral("imgDiet"), QStringLiteral("Please choose a diet from list.,1")}},
    };
    const auto it = callers.constFind(parentForm);
    // An unknown tag gives null. SetForm and InitializeRecordSet throw on it, while
    // cmdChoose_Click falls back to a general message.
    return it == callers.constEnd() ? nullptr : &*it;
}
// These are the object names of the banners built in the constructor. Each entry's banner field
// must be one of them, or findChild in SetForm returns null.
const QStringList kBanners = {QStringLiteral("imgRecipe"), QStringLiteral("imgSetMeals"),
                              QStringLiteral("imgSetExercises"), QStringLiteral("imgDiet")};
}  // namespace

frmFindRecipe::frmFindRecipe(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    setFixedSize(314, 367);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(22, 26, 109, 21);
    txtRecipeName = new QLineEdit(this);
    txtRecipeName->setObjectName(QStringLiteral("txtRecipeName"));
    // The typed text, which becomes the bound search parameter, is capped at Db::kMaxSearchText
    // characters.
    txtRecipeName->setMaxLength(Db::kMaxSearchText);
    txtRecipeName->setGeometry(136, 26, 157, 24);
    // No name is chosen until the person picks one: Choose with none asks for a choice.
    lstRecipes = new ChoiceList(this);
    lstRecipes->setObjectName(QStringLiteral("lstRecipes"));
    lstRecipes->setGeometry(22, 54, 271, 148);
    lstRecipes->setMouseTracking(true);
    // Mouse moves over a list arrive at its viewport, so the filter is installed there rather than
    // on the list.
    lstRecipes->viewport()->installEventFilter(this);
    for (const QString& name : kBanners) {
        auto* banner = new QLabel(this);
        banner->setObjectName(name);
        banner->setGeometry(22, 238, 271, 17);
        banner->setAlignment(Qt::AlignCenter);
        QFont f = banner->font();
        f.setBold(true);
        banner->setFont(f);
    }
    cmdChoose = new QPushButton(QStringLiteral("&Choose Entry"), this);
    cmdChoose->setObjectName(QStringLiteral("cmdChoose"));
    cmdChoose->setGeometry(24, 270, 101, 77);
    cmdCancel = new QPushButton(QStringLiteral("&Exit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(138, 270, 101, 77);
    // Neither button answers Enter or Escape: a choice takes the Choose button.
    cmdChoose->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    // Every text change reads the database again. A failure is reported under
    // txtRecipeName_Change.
    connect(txtRecipeName, &QLineEdit::textChanged, this, [this] {
        trap("txtRecipeName_Change", [&](ErrorScope& scope) {
            scope.step(10);
            InitializeRecordSet();
        });
    });
    connect(cmdChoose, &QPushButton::clicked, this, &frmFindRecipe::cmdChoose_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFindRecipe::cmdCancel_Click);
    KeyActions::chooseOnEnter(lstRecipes, [this] { cmdChoose_Click(); });
    KeyActions::leadInto(txtRecipeName, lstRecipes, [this] { cmdChoose_Click(); });
}

void frmFindRecipe::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The property makes Form_Load run only on an instance's first show. Later FindCode calls
    // reuse the captions and list already set, unless the text changes.
    if (!property("loaded").toBool()) {
        setProperty("loaded", true);
        Form_Load();
    }
}

void frmFindRecipe::Form_Load()
{
    trap("Form_Load", [&](ErrorScope& scope) {
        scope.step(10);
        SetForm();
        scope.step(20);
        InitializeRecordSet();
    });
}

void frmFindRecipe::SetForm()
{
    trap("SetForm", [&](ErrorScope& scope) {
        const Caller* caller = callerFor(ParentForm);
        if (!caller) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Unknown caller \"%1\"").arg(ParentForm));
        for (const QString& name : kBanners) findChild<QLabel*>(name)->setVisible(name == caller->banner);
        // The caption is trimmed and its last character dropped: "Find a recipe: " becomes "Find a
        // recipe".
        findChild<QLabel*>(caller->banner)->setText(caller->caption.trimmed().chopped(1));
        Label1->setText(caller->label);
        setWindowTitle(caller->caption + G().gDietName);
        scope.step(290);
    });
}

void frmFindRecipe::InitializeRecordSet()
{
    trap("InitializeRecordSet", [&](ErrorScope& scope) {
        scope.step(10);
        const Caller* caller = callerFor(ParentForm);
        if (!caller) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Unknown caller \"%1\"").arg(ParentForm));
        scope.step(220);
        // The typed text is the prefix. An empty box matches every record of the list.
        const QList<NameSearch::Found> rows = NameSearch::namesBeginningWith(caller->records, txtRecipeName->text());
        scope.step(250);
        lstRecipes->clear();
        for (const NameSearch::Found& row : rows) {
            auto* item = new QListWidgetItem(row.name, lstRecipes);
            // The code is kept in UserRole as a 64-bit value. cmdChoose_Click narrows it to
            // qint32.
            item->setData(Qt::UserRole, row.code);
        }
        // After a refill there is no current row and no selection, so a row from before the edit
        // cannot be chosen.
        lstRecipes->setCurrentRow(-1);
        lstRecipes->clearSelection();
        scope.step(570);
    });
}

bool frmFindRecipe::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstRecipes->viewport() && event->type() == QEvent::MouseMove) {
        // The full name of the row under the pointer; nothing over an empty list.
        const auto* move = static_cast<QMouseEvent*>(event);
        // An empty list or a point below the last row gives no item, which clears the tooltip.
        const QListWidgetItem* item = lstRecipes->itemAt(move->position().toPoint());
        lstRecipes->setToolTip(item ? item->text() : QString());
    }
    return QDialog::eventFilter(watched, event);
}

void frmFindRecipe::cmdChoose_Click()
{
    trap("cmdChoose_Click", [&](ErrorScope& scope) {
        scope.step(10);
        const Caller* caller = callerFor(ParentForm);
        QListWidgetItem* item = lstRecipes->currentItem();
        // A current item that is not selected counts as no choice. Only a row the person selected
        // is taken.
        if (!item || !item->isSelected()) {
            scope.step(110);
            frmMessage::Show(caller ? caller->noChoice : QStringLiteral("Please choose an entry from list.,1"));
            return;
        }
        scope.step(140);
        // The narrowing to qint32 matches the code type that FindCode returns.
        ChosenCode = qint32(item->data(Qt::UserRole).toLongLong());
        scope.step(230);
        done(QDialog::Accepted);
    });
}

void frmFindRecipe::cmdCancel_Click()
{
    trap("cmdCancel_Click", [&](ErrorScope& scope) {
        scope.step(10);
        ChosenCode = 0;
        scope.step(100);
        done(QDialog::Rejected);
    });
}

qint32 frmFindRecipe::FindCode(const QString& parentForm)
{
    ParentForm = parentForm;
    frmFindRecipe* dialog = WindowRegistry::instance<frmFindRecipe>();
    // Only Choose sets the code, so Exit and closing by the frame both answer 0.
    dialog->ChosenCode = 0;
    Modal::exec(dialog);
    return dialog->ChosenCode;
}

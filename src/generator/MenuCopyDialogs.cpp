// The two small dialogs through which the generator window hands its menu on.

#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "generator/MenuCopies.h"
#include "mealjournal/MealJournalStore.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/ModalSeam.h"

namespace MenuCopies {

namespace {

// Creates a parentless dialog that deletes itself when closed; its title is the given text
// followed by the current diet name.
QDialog* dialogWith(const QString& name, const QString& title)
{
    auto* dialog = new QDialog;
    dialog->setObjectName(name);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title + G().gDietName);
    return dialog;
}

// The button is parented to the dialog, so it is destroyed with it.
QPushButton* button(QDialog* dialog, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, dialog);
    b->setObjectName(name);
    return b;
}

}  // namespace

void openJournalCopy()
{
    QDialog* dialog = dialogWith(QStringLiteral("frmCopyTo"), QStringLiteral("Copy to meal journal: "));
    auto* grid = new QGridLayout(dialog);
    auto* label = new QLabel(QStringLiteral("Date"), dialog);
    auto* date = new QDateEdit(Clock::today(), dialog);
    date->setObjectName(QStringLiteral("dtpDate"));
    date->setCalendarPopup(true);
    label->setBuddy(date);
    grid->addWidget(label, 0, 0);
    grid->addWidget(date, 0, 1, 1, 2);
    QPushButton* ok = button(dialog, QStringLiteral("cmdAction"), QStringLiteral("&OK"));
    QPushButton* cancel = button(dialog, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    grid->addWidget(ok, 1, 1);
    grid->addWidget(cancel, 1, 2);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // The captured dialog and date pointers stay valid as long as the dialog, which owns both the
    // date editor and the button that fires this lambda.
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, date] {
        bool copied = false;
        trapErrors(QStringLiteral("cmdAction_Click"), QStringLiteral("frmCopyTo"), ErrorScope::Log, [&] {
            const QDate day = date->date();
            const qint32 diet = G().gDietCode;
            bool overwrite = false;
            // This check only decides whether to ask about overwriting; copyToJournal checks again
            // inside its own transaction before deleting or inserting.
            if (MealJournal::CheckIfDateExists(diet, day)) {
                if (!frmMessage::Show(QStringLiteral("This date is already full, would you like to overwrite it ?,2")))
                    return;
                overwrite = true;
            }
            copyToJournal(diet, day, overwrite);
            copied = true;
        });
        // copied is set only after copyToJournal returns, so a copy that throws shows no success
        // message and leaves the dialog open for another try.
        if (!copied) return;
        frmMessage::Show(QStringLiteral("The meal has been copied.,1"));
        dialog->accept();
    });
    Modal::exec(dialog);
}

void openSetMealCopy()
{
    QDialog* dialog = dialogWith(QStringLiteral("frmCopyToSetMeals"), QStringLiteral("Copy to set meals: "));
    auto* grid = new QGridLayout(dialog);
    auto* label = new QLabel(QStringLiteral("Meal name.."), dialog);
    label->setObjectName(QStringLiteral("Label1"));
    // The field starts with its own prompt text, which the OK handler treats like an empty name.
    auto* name = new QLineEdit(QStringLiteral("Enter meal name"), dialog);
    name->setObjectName(QStringLiteral("txtName"));
    label->setBuddy(name);
    grid->addWidget(label, 0, 0);
    grid->addWidget(name, 0, 1, 1, 2);
    QPushButton* ok = button(dialog, QStringLiteral("cmdAction"), QStringLiteral("&OK"));
    QPushButton* cancel = button(dialog, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    grid->addWidget(ok, 1, 1);
    grid->addWidget(cancel, 1, 2);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, name] {
        // Only the empty string and the exact prompt are rejected; a name made of spaces is
        // accepted as typed.
        if (name->text().isEmpty() || name->text() == QLatin1String("Enter meal name")) {
            frmMessage::Show(QStringLiteral("Please provide a name for this meal.,1"));
            return;
        }
        bool copied = false;
        trapErrors(QStringLiteral("CopyToMeals"), QStringLiteral("frmCopyToSetMeals"), ErrorScope::Log, [&] {
            // The new set meal's ID is not used here.
            copyToSetMeal(name->text(), G().gDietCode);
            copied = true;
        });
        if (!copied) return;
        frmMessage::Show(QStringLiteral("Meal copied to set meals.,1"));
        dialog->accept();
    });
    Modal::exec(dialog);
}

}  // namespace MenuCopies

#include "shell/modMain.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>

#include "app/GlobalVariables.h"
#include "app/PublicRoutines.h"
#include "app/frmMessage.h"
#include "diets/DietStore.h"
#include "diets/frmChooseDiet.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/InstanceLock.h"
#include "platform/ModalSeam.h"
#include "platform/Values.h"
#include "platform/WindowRegistry.h"
#include "shell/KnownSchema.h"
#include "shell/SchemaSteps.h"
#include "shell/ShellHooks.h"
#include "shell/frmMenu.h"

namespace {
// Held while the program runs, so that a second copy started on the same database ends at once.
InstanceLock& instanceLock()
{
    static InstanceLock lock;
    return lock;
}
const ErrorTrap trap{QStringLiteral("modMain"), ErrorScope::Module};
}  // namespace

bool modMain::Main(const QString& programFolder)
{
    ErrorReport::setProgramFolder(programFolder);
    if (!Modal::testMode()) Modal::installErrorBox();
    ShellHooks::install();

    bool menuShown = false;
    // Start-up answers whether it showed the menu; after a failure, whether the menu was up by then.
    const bool started = trap("Main", [&](ErrorScope& scope) {
        scope.step(20);
        const QString path = programFolder + QStringLiteral("/ABREV.db");
        // A file that cannot serve is named with what is wrong with it, and start-up ends untouched.
        QString missing;
        const Db::OpenResult opened =
            Db::openFile(path, KnownSchema::tables(), &missing, KnownSchema::version(), KnownSchema::spared());
        const bool viewOnly = opened == Db::OpenResult::ReadOnly || opened == Db::OpenResult::Newer;
        if (opened != Db::OpenResult::Opened && !viewOnly) {
            ErrorReport::show(Db::describe(opened, path, missing));
            return false;
        }
        if (instanceLock().acquire(path) == InstanceLock::Result::InUse) {
            Db::release();
            ErrorReport::show(QStringLiteral("The database file %1 is already open in another copy of Halvora: use "
                                             "that copy, or close it first.")
                                  .arg(QDir::toNativeSeparators(path)));
            return false;
        }
        // A file of an earlier version is brought up to this one once this copy alone holds it.
        if (Db::fileVersion() < KnownSchema::version()) {
            const QString refusal = SchemaSteps::bringUp(path, viewOnly);
            if (!refusal.isEmpty()) {
                Db::release();
                instanceLock().release();
                ErrorReport::show(refusal);
                return false;
            }
        }
        if (viewOnly) frmMessage::Show(Db::describe(opened, path) + QStringLiteral(",1"));
        scope.step(290);
        const QList<QSqlRecord> rows = DietStore::startupRows();
        scope.step(300);
        if (rows.isEmpty()) {
            scope.step(510);
            WindowRegistry::show<frmMenu>();
            menuShown = true;
            scope.step(520);
            scope.step(530);
            frmMessage::Show(QStringLiteral(
                "There are no diets in the database, some forms are locked until you add a new diet.,1"));
            return true;
        }
        scope.step(310);
        int current = 0;
        if (rows.size() != 1) {
            scope.step(320);
            current = -1;
            for (int i = 0; i < rows.size(); ++i) {
                const QVariant flag = rows[i].value(QStringLiteral("Default"));
                if (!flag.isNull() && flag.toDouble() != 0) {
                    current = i;
                    break;
                }
            }
        }
        scope.step(350);
        if (current < 0) {
            scope.step(460);
            // The chooser makes the chosen diet current itself. It unloads itself only when there
            // is no diet at all, which start-up has ruled out; a window that did is not shown.
            frmChooseDiet* chooser = WindowRegistry::instance<frmChooseDiet>();
            if (chooser->unloadedOnLoad())
                chooser->close();
            else
                Modal::exec(chooser);
            scope.step(470);
            WindowRegistry::show<frmMenu>();
            return true;
        }
        const QSqlRecord& row = rows[current];
        const DietStore::DietValue value = [&row](const QString& column) { return row.value(column); };
        scope.step(360);
        DietStore::MakeCurrent how;
        how.announce = false;  // the menu shown below reads the current diet
        const DietStore::MadeCurrent made = DietStore::makeDietCurrent(value, how);
        if (!made.damaged.isEmpty()) {
            // A row another tool or a crash damaged: the program opens without a current diet, as when
            // there is none, so that the diet can be mended or another one chosen.
            WindowRegistry::show<frmMenu>();
            menuShown = true;
            frmMessage::Show(made.damaged);
            return true;
        }
        if (!made.message.isEmpty()) frmMessage::Show(made.message);
        const bool ok = made.ok;
        scope.step(400);
        WindowRegistry::show<frmMenu>();
        menuShown = true;
        scope.step(410);
        if (!ok) {
            scope.step(420);
            scope.step(430);
            frmMessage::Show(
                QStringLiteral(" It is not recommended to cut out more than 1000 calories per day from your diet. "
                               "Consider revising your goal.,1"));
        }
        scope.step(570);
        return menuShown;
    });
    return started || menuShown;
}

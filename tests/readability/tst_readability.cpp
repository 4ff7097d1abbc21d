// Every window the menu opens (and the food chooser, the food's all-nutrients and servings windows and
// the ideal-weight "More" window), as a person
// who has kept the journals for a few weeks sees it after its main action: no text cut by its box,
// no text over another, no control outside its frame, no text under 4.5 : 1 against its ground, no
// grid header cut, no chart label shortened to "…". Run at every scale from 100 % to 200 %.
// Each window's findings are printed with their count, so a layout change shows what it mended.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <functional>

#include "MenuWindows.h"
#include "Readability.h"
#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "diary/frmLinks.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/FocusMark.h"
#include "platform/ReadableColour.h"
#include "platform/WindowRegistry.h"
#include "shell/frmMenu.h"

using namespace TestSupport;

namespace {

// With READABILITY_PICTURES set to a folder, the picture of each window looked at is saved there for a
// person to look at.
void savePicture(QWidget* w, const QString& label)
{
    const QString folder = qEnvironmentVariable("READABILITY_PICTURES");
    if (!folder.isEmpty()) w->grab().save(folder + QLatin1Char('/') + label + QStringLiteral(".png"));
}

// Lays the window out and lets it paint before it is looked at.
QList<Readability::Finding> look(QWidget* w, const QString& label)
{
    w->show();
    if (!QTest::qWaitForWindowExposed(w)) qWarning("%s was not exposed", qPrintable(w->objectName()));
    QCoreApplication::processEvents();
    savePicture(w, label);
    return Readability::check(w) << Readability::lettersClearOfDrawings(w);
}

// The menu shows one group's buttons at a time, and the description of the button under the
// pointer: every group is shown and every button's description read.
QList<Readability::Finding> lookAtMenu(frmMenu* menu)
{
    QList<Readability::Finding> findings;
    QStringList seen;
    const auto add = [&](const QList<Readability::Finding>& more) {
        for (const Readability::Finding& f : more)
            if (!seen.contains(f.toString())) {
                seen << f.toString();
                findings << f;
            }
    };
    const QStringList groups = {"lblDiets",    "lblJournals", "lblGraphs",      "lblFoods",  "lblGraphs",
                                "lblExercise", "lblGraphs",   "lblBody",        "lblGraphs", "lblDiary",
                                "lblAdmin",    "lblTools",    "lblCalculators", "lblPlanner"};
    for (const QString& group : groups) {
        hover(menu, group);
        add(look(menu, QStringLiteral("menu ") + group));
        for (QPushButton* button : menu->findChildren<QPushButton*>()) {
            if (!button->isVisible() || button->objectName() == QLatin1String("cmdExit")) continue;
            hover(menu, button->objectName());
            add(Readability::textFits(menu));
        }
    }
    return findings;
}

QMap<QString, int>& counts()
{
    static QMap<QString, int> map;
    return map;
}

}  // namespace

class TestReadability : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init() { MenuWindows::fillJournals(fixture, 4); }
    void cleanup()
    {
        Clock::reset();
        fixture.cleanup();
    }
    void cleanupTestCase()
    {
        int total = 0;
        QStringList lines;
        for (auto it = counts().cbegin(); it != counts().cend(); ++it) {
            lines << QStringLiteral("  %1: %2").arg(it.key()).arg(it.value());
            total += it.value();
        }
        qInfo("places per window at scale %s (total %d):\n%s",
              qgetenv("QT_SCALE_FACTOR").isEmpty() ? "1" : qgetenv("QT_SCALE_FACTOR").constData(), total,
              qPrintable(lines.join(QLatin1Char('\n'))));
    }

    void windowReads_data() { MenuWindows::addRows(); }

    void windowReads()
    {
        QFETCH(int, index);
        const MenuWindows::Window& window = MenuWindows::windows()[index];
        QList<Readability::Finding> findings;
        const bool looked = MenuWindows::visit(window, [&](QWidget* w) {
            auto* menu = qobject_cast<frmMenu*>(w);
            findings = menu ? lookAtMenu(menu) : look(w, QString::fromLatin1(window.label));
        });
        QVERIFY2(looked, "the window was not shown");
        counts()[QString::fromLatin1(window.label)] = int(findings.size());
        qInfo("%s: %d places%s%s", window.label, int(findings.size()), findings.isEmpty() ? "" : "\n",
              qPrintable(Readability::describe(findings)));
        QVERIFY2(findings.isEmpty(),
                 qPrintable(QStringLiteral("%1 places in %2").arg(findings.size()).arg(window.label)));
    }

    // The dialogs that find a record for a window read as the windows do.
    void findersRead_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("menuButton");
        QTest::addColumn<QString>("className");
        QTest::newRow("date finder") << "date finder"
                                     << "cmdJournalCalories"
                                     << "frmMealJournal";
        QTest::newRow("find a recipe") << "find a recipe"
                                       << "cmdRecipes"
                                       << "frmRecipes";
    }

    void findersRead()
    {
        QFETCH(QString, label);
        QFETCH(QString, menuButton);
        QFETCH(QString, className);
        const QByteArray button = menuButton.toLatin1();
        const QByteArray type = className.toLatin1();
        const QByteArray name = label.toLatin1();
        const MenuWindows::Window finder{name.constData(), button.constData(), type.constData(),
                                         [](QWidget*) {},  "cmdFind",          [](QWidget*) {}};
        QList<Readability::Finding> findings;
        QVERIFY(MenuWindows::visit(finder, [&](QWidget* w) { findings = look(w, label); }));
        QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
    }

    // A box filled to its width with the longest value it takes keeps that value clear of the mark.
    void longValueClearOfTheMark()
    {
        const auto conversions =
            std::find_if(MenuWindows::windows().begin(), MenuWindows::windows().end(),
                         [](const MenuWindows::Window& w) { return qstrcmp(w.label, "conversions") == 0; });
        QVERIFY(conversions != MenuWindows::windows().end());
        QList<Readability::Finding> findings;
        QVERIFY(MenuWindows::visit(*conversions, [&](QWidget* w) {
            for (const char* box : {"txtWeight", "txtHeight", "txtVolume"})
                find<QLineEdit>(w, QString::fromLatin1(box))->setText(QStringLiteral("100000.00"));
            findings = look(w, QStringLiteral("conversions long values"));
        }));
        QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
    }

    // A window where no control showed the focus mark was not looked at: the check says so rather
    // than passing it.
    void focusMarksLookAtSomething()
    {
        QWidget window;
        window.setObjectName(QStringLiteral("bare"));
        auto* label = new QLabel(QStringLiteral("Nothing takes the focus here"), &window);
        label->move(10, 10);
        window.resize(240, 60);
        activate(&window);
        const QList<Readability::Finding> findings = Readability::focusMarks(&window);
        QCOMPARE(findings.size(), 1);
        QCOMPARE(findings.first().what, QStringLiteral("focus mark unseen"));
    }

    // A list's current row is ringed a pixel clear of the accents of its own capitals and of those of
    // the row below, whose top the ring's foot runs along.
    void listRingKeepsAccentsClear()
    {
        for (const char* url :
             {"www.\u00c5\u00c9\u00ce\u00d5\u00dc.example/gyp", "www.\u00c5\u00c9\u00ce\u00d5\u00dc.example/two",
              "www.\u00c5\u00c9\u00ce\u00d5\u00dc.example/three"})
            Db::run(QStringLiteral("INSERT INTO LINKS (DietCode, URL, Comments) VALUES (?, ?, '')"),
                    {G().gDietCode, QString::fromUtf8(url)});
        auto* w = WindowRegistry::show<frmLinks>();
        activate(w);
        int row = 0;
        while (row < w->dlsLinks->count() && !w->dlsLinks->item(row)->text().endsWith(QLatin1String("/gyp"))) ++row;
        QVERIFY(row + 1 < w->dlsLinks->count());
        QVERIFY(w->dlsLinks->item(row + 1)->text().startsWith(QString::fromUtf8("www.\u00c5")));
        w->dlsLinks->setFocus(Qt::TabFocusReason);
        w->dlsLinks->setCurrentRow(row);
        QCoreApplication::processEvents();
        savePicture(w, QStringLiteral("links accents"));
        QList<Readability::Finding> findings;
        for (const Readability::Finding& f : Readability::focusMarks(w))
            if (f.control == w->dlsLinks->objectName()) findings << f;
        QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
    }

    // Every frame edge and line of every window shows at the scale the run is given.
    void frameEdgesShow_data() { MenuWindows::addRows(); }

    void frameEdgesShow()
    {
        QFETCH(int, index);
        const MenuWindows::Window& window = MenuWindows::windows()[index];
        QList<Readability::Finding> findings;
        const bool looked = MenuWindows::visit(window, [&](QWidget* w) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QCoreApplication::processEvents();
            savePicture(w, QLatin1String(window.label));
            findings = Readability::frameEdges(w);
        });
        QVERIFY2(looked, "the window was not shown");
        QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
    }

    // The current cell of Choose Diet's grid is ringed in every column, the Default buttons' too: the
    // top and left edges of the cell stand at 3 : 1 against what they show when the grid has no focus,
    // and the ring keeps a pixel clear of the cell's text and of the button drawn in it.
    void chooseDietShowsItsCurrentCell_data()
    {
        QTest::addColumn<int>("column");
        for (const auto& [name, column] : {std::pair{"name", 0}, {"default", 1}, {"goal", 2}, {"loss", 3}})
            QTest::newRow(name) << column;
    }

    void chooseDietShowsItsCurrentCell()
    {
        QFETCH(int, column);
        const bool looked = MenuWindows::visit(MenuWindows::windows()[1], [&](QWidget* w) {
            activate(w);
            auto* grid = find<QTableView>(w, QStringLiteral("DataGrid1"));
            grid->setFocus();
            grid->setCurrentIndex(grid->model()->index(0, column));
            QCoreApplication::processEvents();
            const QRect cell = grid->visualRect(grid->currentIndex());
            const QImage marked = grid->viewport()->grab(cell).toImage();
            find<QPushButton>(w, QStringLiteral("cmdCancel"))->setFocus();
            QCoreApplication::processEvents();
            const QImage plain = grid->viewport()->grab(cell).toImage();
            const double ratio = marked.devicePixelRatio();
            int edge = 0;
            int standing = 0;
            const auto look = [&](int x, int y) {
                ++edge;
                const QPoint p(int(x * ratio), int(y * ratio));
                if (ReadableColour::contrast(marked.pixelColor(p), plain.pixelColor(p)) >= 3.0) ++standing;
            };
            for (int x = FocusMark::kCellWidth; x < cell.width() - FocusMark::kCellWidth; ++x) look(x, 0);
            for (int y = FocusMark::kCellWidth; y < cell.height() - FocusMark::kCellWidth; ++y) look(0, y);
            QVERIFY2(standing * 10 >= edge * 9,
                     qPrintable(QStringLiteral("%1 of %2 edge pixels marked").arg(standing).arg(edge)));
            grid->setFocus();
            QCoreApplication::processEvents();
            QList<Readability::Finding> findings;
            for (const Readability::Finding& f : Readability::focusMarks(w))
                if (f.control == grid->objectName()) findings << f;
            QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
        });
        QVERIFY(looked);
    }
};

QTEST_MAIN(TestReadability)
#include "tst_readability.moc"

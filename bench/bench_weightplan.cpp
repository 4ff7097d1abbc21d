// The weight-loss planner with the shipped database: one drag step of a thumb (its reading and its
// label) and one arrow step (the reading, the plan's recompute and the result sentence), for each
// slider in the mode where it moves. Each figure includes the repaint that follows (the events
// processed). Run with QT_QPA_PLATFORM=offscreen (or on a display).

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/GlobalVariables.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/ModalSeam.h"
#include "platform/WindowRegistry.h"
#include "shell/ShellHooks.h"
#include "weightplan/GoalSlider.h"
#include "weightplan/frmPlanWeightLoss.h"

namespace {
struct Figure {
    double median, p99, max;
};

Figure measure(int runs, const std::function<void(int)>& action)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        action(i);
        QCoreApplication::processEvents();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[times.size() * 99 / 100], times.back()};
}

void print(const char* what, const Figure& f)
{
    std::printf("%-40s median %6.3f ms (99th %.3f, max %.3f)\n", what, f.median, f.p99, f.max);
}

void send(QWidget* target, QEvent::Type type, double pixelX, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    const QPointF at(pixelX, 5);
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void key(QWidget* thumb, Qt::Key k)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(thumb, &press);
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ABREV.db"));
    QFile::copy(QStringLiteral(HALVORA_BUILT_DB), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    if (!Db::open(path)) return 1;
    ShellHooks::install();
    // Nothing modal is expected; should anything ask, it is refused instead of waiting for a person.
    Modal::setTestMode(true);
    int reports = 0;
    ErrorReport::setSink([&reports](const QString& text) {
        ++reports;
        std::fprintf(stderr, "%s\n", qPrintable(text));
    });

    // 200 to 150 lb over the first half of 2024: 1.92 lb a week, below the warning level.
    GlobalVariables& g = G();
    g.gDietCode = 331;
    g.gDietName = QStringLiteral("Sample Diet");
    g.gMeasurementSys = QStringLiteral("P");
    g.gStartingWeight = 200;
    g.gGoalWeight = 150;
    g.gStartingDate = QDate(2024, 1, 1);
    g.gGoalDate = QDate(2024, 7, 1);

    auto* w = WindowRegistry::show<frmPlanWeightLoss>();
    QCoreApplication::processEvents();
    const int runs = 2001;

    struct Case {
        const char* drag;
        const char* arrow;
        PlanSlider slider;
        QRadioButton* mode;
    };
    const Case cases[] = {
        {"weight: one drag step", "weight: one arrow step (rate mode)", PlanSlider::Weight, w->optRateLoss},
        {"date: one drag step", "date: one arrow step (weight mode)", PlanSlider::Date, w->optGoalWeight},
        {"rate: one drag step", "rate: one arrow step (date mode)", PlanSlider::Rate, w->optGoalDate},
    };
    for (const Case& c : cases) {
        c.mode->click();
        GoalThumb* thumb = w->slider(c.slider)->thumb();
        // Back and forth by one pixel (15 twips) while the left button is held.
        send(thumb, QEvent::MouseButtonPress, 5, Qt::LeftButton, Qt::LeftButton);
        print(c.drag, measure(runs, [&](int i) {
                  send(thumb, QEvent::MouseMove, i % 2 ? 4 : 6, Qt::NoButton, Qt::LeftButton);
              }));
        send(thumb, QEvent::MouseButtonRelease, 5, Qt::LeftButton, Qt::NoButton);
        print(c.arrow, measure(runs, [&](int i) { key(thumb, i % 2 ? Qt::Key_Left : Qt::Key_Right); }));
    }

    WindowRegistry::closeAll();
    const QStringList failures = Modal::takeFailures();
    for (const QString& f : failures) std::fprintf(stderr, "%s\n", qPrintable(f));
    return reports == 0 && failures.isEmpty() ? 0 : 1;
}

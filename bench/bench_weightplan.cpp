// The weight-loss planner with the shipped database: one drag step of a thumb (its reading and its
// label) and one arrow step (the reading, the plan's recompute and the result sentence), for each
// slider in the mode where it moves. Each figure includes the repaint that follows (the events
// processed).
// bench_weightplan [database]   (default: the built one)

#include <QApplication>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "app/GlobalVariables.h"
#include "platform/WindowRegistry.h"
#include "weightplan/GoalSlider.h"
#include "weightplan/frmPlanWeightLoss.h"

namespace {
// Each run of `action` gets its number, from 0.
Bench::Figures measure(int runs, const std::function<void(int)>& action)
{
    int i = 0;
    return Bench::measure(runs, {}, [&] { action(i++); });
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
    if (!Bench::start(dir, argc, argv)) return 1;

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
        Bench::print(QLatin1String(c.drag), measure(runs, [&](int i) {
                         send(thumb, QEvent::MouseMove, i % 2 ? 4 : 6, Qt::NoButton, Qt::LeftButton);
                     }));
        send(thumb, QEvent::MouseButtonRelease, 5, Qt::LeftButton, Qt::NoButton);
        Bench::print(QLatin1String(c.arrow),
                     measure(runs, [&](int i) { key(thumb, i % 2 ? Qt::Key_Left : Qt::Key_Right); }));
    }

    return Bench::finish();
}

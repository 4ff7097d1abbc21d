#pragma once
// The current diet and its body journal as the calculator tests set them up, and the steps a person
// takes in a calculator window.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "platform/Clock.h"
#include "platform/Database.h"

namespace CalcTest {

inline const QDate kToday(2026, 6, 1);

// Makes a diet current: its unit system, sex, height (m or decimal ft), age in days and starting weight.
inline void setDiet(const QString& system, const QString& gender, float height, int ageDays, float startingWeight,
                    qint32 code = 7)
{
    Clock::setFixed(QDateTime(kToday, QTime(9, 30)));
    GlobalVariables& g = G();
    g.gDietCode = code;
    g.gDietName = QStringLiteral("Spring");
    g.gMeasurementSys = system;
    g.gGender = gender;
    g.gHeight = height;
    g.gBirthdate = kToday.addDays(-ageDays);
    g.gStartingWeight = startingWeight;
}

// One body-journal row of the diet, `daysAgo` before today; columns not given stay 0.
inline void addBody(int daysAgo, const QVariantMap& values, qint32 code = 7)
{
    QStringList columns = {QStringLiteral("Diet_Code"), QStringLiteral("TheDate")};
    QStringList marks = {QStringLiteral("?"), QStringLiteral("?")};
    QVariantList bound = {code, kToday.addDays(-daysAgo).toString(Qt::ISODate)};
    for (auto it = values.begin(); it != values.end(); ++it) {
        columns << it.key();
        marks << QStringLiteral("?");
        bound << it.value();
    }
    Db::run(QStringLiteral("INSERT INTO BODY_MEASUREMENTS (%1) VALUES (%2)").arg(columns.join(','), marks.join(',')),
            bound);
}

template <class T>
T* shown(T* window)
{
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) qWarning("the calculator did not become active");
    return window;
}

inline QString text(QWidget* window, const QString& name)
{
    QWidget* w = TestSupport::findWidget(window, name);
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    return w->property("text").toString();
}
inline bool locked(QWidget* window, const QString& name)
{
    return TestSupport::find<QLineEdit>(window, name)->isReadOnly();
}
inline bool selected(QWidget* window, const QString& name)
{
    return TestSupport::find<QRadioButton>(window, name)->isChecked();
}
inline double twips(QWidget* window, const QString& name, const char* what)
{
    return TestSupport::findWidget(window, name)->property(what).toDouble();
}
// Replaces a box's text without moving the focus, as a value the checks never saw.
inline void setText(QWidget* window, const QString& name, const QString& text)
{
    TestSupport::find<QLineEdit>(window, name)->setText(text);
}
// A click on the bare background of the window.
inline void clickBackground(QWidget* window)
{
    QWidget* background = TestSupport::findWidget(window, QStringLiteral("Picture1"));
    QTest::mouseClick(background, Qt::LeftButton, {}, QPoint(3, 3));
}

}  // namespace CalcTest

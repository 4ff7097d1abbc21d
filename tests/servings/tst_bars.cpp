// The bar canvas and the bar painter: outlines and fillings for each target code, read back from the
// lines the canvas records.

#include <QtTest>
#include <memory>

#include "TestSupport.h"
#include "platform/BarCanvas.h"
#include "servings/rectangles.h"

using rectangles::Target;
using Line = BarCanvas::Line;

namespace {
// Canvas height in twips. MJPY and PY fillings are placed from it: height 10 runs from 3065 to
// 3075.
constexpr int kHeight = 3075;

// Renders one recorded line as its two end points and its colour, for use in QVERIFY2 failure
// messages.
QString describe(const Line& line)
{
    return QStringLiteral("(%1,%2)-(%3,%4) rgb(%5,%6,%7)")
        .arg(line.from.x())
        .arg(line.from.y())
        .arg(line.to.x())
        .arg(line.to.y())
        .arg(line.color.red())
        .arg(line.color.green())
        .arg(line.color.blue());
}
}  // namespace

class TestBars : public QObject {
    Q_OBJECT
    TestSupport::Fixture fixture;
    // One canvas per target, each of the servings graph's size.
    std::vector<std::unique_ptr<BarCanvas>> canvases;

    // Looks a canvas up by the Target's integer value, so init must push the canvases in the
    // enum's order. targetCodes also compares the index t against int(target).
    BarCanvas* canvas(Target target) { return canvases[size_t(target)].get(); }

private slots:
    void init()
    {
        fixture.initEmpty();
        canvases.clear();
        for (Target t : {Target::GeneratorPyramid, Target::JournalPyramid, Target::JournalNutrients,
                         Target::ServingsPyramid, Target::GeneratorNutrients}) {
            // The canvas is 3495 x 3075 twips, which canvasPaintsAndClears reads back as 233 x 205
            // pixels at 15 twips per pixel.
            canvases.push_back(std::make_unique<BarCanvas>(3495, kHeight));
            rectangles::attachCanvas(t, canvases.back().get());
            // With the loader cleared, a missing canvas is reported instead of loaded, unless a
            // test installs a loader itself.
            rectangles::setWindowLoader(t, {});
        }
    }
    void cleanup()
    {
        canvases.clear();
        fixture.cleanup();
    }

    void targetCodes_data();
    void targetCodes();
    void outline_data();
    void outline();
    void filling_data();
    void filling();
    void fillingFailures_data();
    void fillingFailures();
    void missingSurfaceIsLoadedOrReported();
    void canvasPaintsAndClears();
};

void TestBars::targetCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("target");
    QTest::newRow("PY") << "PY" << int(Target::GeneratorPyramid);
    QTest::newRow("MJPY") << "MJPY" << int(Target::JournalPyramid);
    QTest::newRow("MJNT") << "MJNT" << int(Target::JournalNutrients);
    QTest::newRow("PYDT") << "PYDT" << int(Target::ServingsPyramid);
    QTest::newRow("NT") << "NT" << int(Target::GeneratorNutrients);
    // Only the five exact codes select their own target. Lowercase, a trailing space and the empty
    // string all fall through to GeneratorNutrients.
    QTest::newRow("case matters") << "pydt" << int(Target::GeneratorNutrients);
    QTest::newRow("whole code") << "PYDT " << int(Target::GeneratorNutrients);
    QTest::newRow("empty") << "" << int(Target::GeneratorNutrients);
}

void TestBars::targetCodes()
{
    QFETCH(QString, code);
    QFETCH(int, target);
    QCOMPARE(int(rectangles::targetOf(code)), target);
    // The code reaches that target's canvas and no other.
    rectangles::ColorMe(10, 100, 0, 50, 1, 2, 3, 1, 2, 3, code);
    // The height argument is 0, so the call draws exactly one line: 1 on the chosen target's
    // canvas and 0 on every other canvas.
    for (size_t t = 0; t < canvases.size(); ++t) QCOMPARE(canvases[t]->lines().size(), int(t) == target ? 1 : 0);
}

void TestBars::outline_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("width");
    QTest::addColumn<QVector<QPoint>>("path");
    QTest::addColumn<QColor>("lineColour");
    QTest::addColumn<QColor>("foreAfter");

    const QColor fore(1, 2, 3);        // the canvas's foreground colour before the call
    const QColor passed(245, 138, 7);  // the colour argument
    const QVector<QPoint> bar = {{10, 3065}, {10, 90}, {510, 90}, {510, 3065}, {10, 3065}};
    // The top is bottom 3065 − height 2975 = 90, and the right side is 10 + 500 = 510. The path
    // runs bottom-left, top-left, top-right, bottom-right and back.
    QTest::newRow("PYDT sets the fore colour") << "PYDT" << 10.0 << 3065.0 << 2975.0 << 500 << bar << passed << passed;
    QTest::newRow("MJNT sets the fore colour") << "MJNT" << 10.0 << 3065.0 << 2975.0 << 500 << bar << passed << passed;
    QTest::newRow("PY draws in the fore colour") << "PY" << 10.0 << 3065.0 << 2975.0 << 500 << bar << fore << fore;
    QTest::newRow("MJPY draws in the fore colour") << "MJPY" << 10.0 << 3065.0 << 2975.0 << 500 << bar << fore << fore;
    // NT draws in the colour passed but leaves the canvas's foreground colour as it was.
    QTest::newRow("others draw in the colour passed")
        << "NT" << 10.0 << 3065.0 << 2975.0 << 500 << bar << passed << fore;
    // Left 10.5 rounds to 10, and the top 100 − 50.5 = 49.5 rounds to 50, both to the even
    // neighbour. The right side is 10 + 20 = 30.
    QTest::newRow("halves to even") << "PYDT" << 10.5 << 100.0 << 50.5 << 20
                                    << QVector<QPoint>{{10, 100}, {10, 50}, {30, 50}, {30, 100}, {10, 100}} << passed
                                    << passed;
    // 11.5 rounds to 12, its even neighbour, so the right side is 12 + 20 = 32.
    QTest::newRow("11.5 rounds up") << "PYDT" << 11.5 << 100.0 << 10.0 << 20
                                    << QVector<QPoint>{{12, 100}, {12, 90}, {32, 90}, {32, 100}, {12, 100}} << passed
                                    << passed;
    // With zero height the vertical sides shrink to points, but four lines are still recorded.
    QTest::newRow("height 0 is one stroke")
        << "PYDT" << 10.0 << 3065.0 << 0.0 << 500
        << QVector<QPoint>{{10, 3065}, {10, 3065}, {510, 3065}, {510, 3065}, {10, 3065}} << passed << passed;
    // 32000 + 32000 = 64000 is past the qint16 range, yet the outline is drawn with no error,
    // unlike ColorMe's overflow case in fillingFailures.
    QTest::newRow("right edge beyond 16 bits")
        << "NT" << 32000.0 << 100.0 << 10.0 << 32000
        << QVector<QPoint>{{32000, 100}, {32000, 90}, {64000, 90}, {64000, 100}, {32000, 100}} << passed << fore;
}

void TestBars::outline()
{
    QFETCH(QString, code);
    QFETCH(double, left);
    QFETCH(double, bottom);
    QFETCH(double, height);
    QFETCH(int, width);
    QFETCH(QVector<QPoint>, path);
    QFETCH(QColor, lineColour);
    QFETCH(QColor, foreAfter);

    BarCanvas* target = canvas(rectangles::targetOf(code));
    // The preset colour (1,2,3) tells apart codes that use the foreground colour, codes that
    // replace it and codes that ignore it.
    target->setForeColor(QColor(1, 2, 3));
    rectangles::DrawRectangle(left, bottom, height, qint16(width), code, rectangles::RGB(245, 138, 7));

    const QVector<Line>& lines = target->lines();
    QCOMPARE(lines.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(lines[i].from, path[i]);
        QCOMPARE(lines[i].to, path[i + 1]);
        QCOMPARE(lines[i].color, lineColour);
    }
    QCOMPARE(target->foreColor(), foreAfter);
    // After the four sides the pen is left back at the path's first point.
    QCOMPARE(target->currentPosition(), path.first());
}

void TestBars::filling_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("height");
    QTest::addColumn<QColor>("start");
    QTest::addColumn<QColor>("end");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("firstY");
    QTest::addColumn<int>("lastY");
    QTest::addColumn<QColor>("lastColour");

    const QColor black(0, 0, 0), white(255, 255, 255), grains(245, 138, 7), gold(220, 181, 0);
    // count is height + 1. PYDT steps y down from 3065 to 3065 − 2975 = 90, which is upwards on
    // the canvas.
    QTest::newRow("PYDT fills upwards from y")
        << "PYDT" << 3065 << 2975 << grains << white << 2976 << 3065 << 90 << white;
    QTest::newRow("PYDT 1240 high") << "PYDT" << 3065 << 1240 << grains << white << 1241 << 3065 << 1825
                                    << QColor(255, 255, 255);
    QTest::newRow("height 0 is one line in the start colour")
        << "PYDT" << 3065 << 0 << grains << white << 1 << 3065 << 3065 << grains;
    // The expected last colours fit start + height·(end − start)/(height + 1) rounded. Here that
    // is 0 + 255/2 = 127.5, which goes to the even 128.
    QTest::newRow("two lines, halves to even")
        << "MJNT" << 100 << 1 << black << white << 2 << 100 << 101 << QColor(128, 128, 128);
    // By the same rule, red is 255 − 10·35/11 ≈ 223.2 → 223, green 255 − 10·74/11 ≈ 187.7 → 188
    // and blue 255 − 10·255/11 ≈ 23.2 → 23.
    QTest::newRow("MJNT fills downwards from y")
        << "MJNT" << 200 << 10 << white << gold << 11 << 200 << 210 << QColor(223, 188, 23);
    QTest::newRow("others fill downwards from y")
        << "NT" << 200 << 18 << white << gold << 19 << 200 << 218 << QColor(222, 185, 13);
    // MJPY ignores y: both rows expect lines from kHeight − 10 = 3065 down to kHeight, whatever y
    // is.
    QTest::newRow("MJPY stands on the height, y 3000")
        << "MJPY" << 3000 << 10 << grains << grains << 11 << 3065 << 3075 << grains;
    QTest::newRow("MJPY stands on the height, y 0")
        << "MJPY" << 0 << 10 << grains << grains << 11 << 3065 << 3075 << grains;
    // PY also places its single zero-height line at kHeight, not at y.
    QTest::newRow("PY height 0 lies on the height") << "PY" << 5 << 0 << grains << white << 1 << 3075 << 3075 << grains;
    // A height of −2 yields zero lines. A height of −1 is instead a division-by-zero failure,
    // covered in fillingFailures.
    QTest::newRow("below -1 draws nothing") << "PYDT" << 3065 << -2 << grains << white << 0 << 0 << 0 << white;
}

void TestBars::filling()
{
    QFETCH(QString, code);
    QFETCH(int, y);
    QFETCH(int, height);
    QFETCH(QColor, start);
    QFETCH(QColor, end);
    QFETCH(int, count);
    QFETCH(int, firstY);
    QFETCH(int, lastY);
    QFETCH(QColor, lastColour);

    BarCanvas* target = canvas(rectangles::targetOf(code));
    const QColor fore(9, 9, 9);
    // Setting a distinct foreground colour first checks that ColorMe leaves it unchanged for every
    // code.
    target->setForeColor(fore);
    // Left 600 and width 500, so every horizontal line must span x 600 to 1100.
    rectangles::ColorMe(600, qint16(y), height, 500, qint16(start.red()), qint16(start.green()), qint16(start.blue()),
                        qint16(end.red()), qint16(end.green()), qint16(end.blue()), code);

    const QVector<Line>& lines = target->lines();
    QCOMPARE(lines.size(), count);
    QCOMPARE(target->foreColor(), fore);
    if (count == 0) return;
    for (const Line& line : lines) {
        QVERIFY2(line.from.y() == line.to.y() && line.from.x() == 600 && line.to.x() == 1100,
                 qPrintable(describe(line)));
        if (start == end) QCOMPARE(line.color, start);
    }
    // One line per y, in order from the first to the last.
    const int step = lastY >= firstY ? 1 : -1;
    for (int k = 0; k < count; ++k) QCOMPARE(lines[k].from.y(), firstY + k * step);
    QCOMPARE(lines.first().color, start);
    // The start colour is checked on the first line; the last line should reach the colour the
    // gradient rule gives for k = height.
    QCOMPARE(lines.last().color, lastColour);
}

void TestBars::fillingFailures_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("report");
    // A height of −1 makes height + 1 zero, which matches the divisor the gradient rule uses.
    QTest::newRow("height -1 divides by zero")
        << "PYDT" << 10 << 3065 << -1 << "Error 11 (Division by zero) in procedure ColorMe of Module rectangles at 10";
    // 32000 + 1000 = 33000 exceeds 32767, the largest qint16, when the right edge is computed.
    QTest::newRow("right edge beyond 16 bits")
        << "PYDT" << 32000 << 3065 << 10 << "Error 6 (Overflow) in procedure ColorMe of Module rectangles at 30";
    // MJNT fills downwards, so y + height = 33000 overflows. PYDT fills upwards, so the next row
    // overflows through y − height = −33000.
    QTest::newRow("y + height beyond 16 bits")
        << "MJNT" << 10 << 32000 << 1000 << "Error 6 (Overflow) in procedure ColorMe of Module rectangles at 20";
    QTest::newRow("y - height beyond 16 bits")
        << "PYDT" << 10 << -32000 << 1000 << "Error 6 (Overflow) in procedure ColorMe of Module rectangles at 20";
}

void TestBars::fillingFailures()
{
    QFETCH(QString, code);
    QFETCH(int, left);
    QFETCH(int, y);
    QFETCH(int, height);
    QFETCH(QString, report);
    rectangles::ColorMe(qint16(left), qint16(y), height, 1000, 0, 0, 0, 255, 255, 255, code);
    // Exactly one report is taken, holding the error number, its name, the procedure, the module
    // and the position.
    QCOMPARE(fixture.takeErrorReports(), QStringList{report});
    // A failing call leaves no partial filling on the canvas.
    QCOMPARE(canvas(rectangles::targetOf(code))->lines().size(), 0);
}

void TestBars::missingSurfaceIsLoadedOrReported()
{
    // No window holds the target's canvas and none can be loaded: the call is reported, not fatal.
    canvases[size_t(Target::GeneratorNutrients)].reset();
    rectangles::DrawRectangle(10, 100, 18, 250, QStringLiteral("NT"), rectangles::RGB(255, 224, 123));
    const QStringList reports = fixture.takeErrorReports();
    QCOMPARE(reports.size(), 1);
    // Only the prefix and suffix are checked, so the error's description text in between is left
    // free.
    QVERIFY2(reports[0].startsWith(QStringLiteral("Error 91 (")) &&
                 reports[0].endsWith(QStringLiteral("in procedure DrawRectangle of Module rectangles at 20")),
             qPrintable(reports[0]));

    // A window that is not open is loaded (hidden) to draw into it.
    int loads = 0;
    // The loader counts its calls, builds a fresh canvas and attaches it, standing in for loading
    // the window.
    rectangles::setWindowLoader(Target::GeneratorNutrients, [&] {
        ++loads;
        canvases[size_t(Target::GeneratorNutrients)] = std::make_unique<BarCanvas>(3495, kHeight);
        rectangles::attachCanvas(Target::GeneratorNutrients, canvas(Target::GeneratorNutrients));
    });
    // "pydt" is not a code, so it reaches GeneratorNutrients just like "NT". The first call loads
    // the canvas and the second finds it attached. Height 18 gives 19 lines per call, 38 in all.
    rectangles::ColorMe(10, 100, 18, 250, 255, 255, 255, 220, 181, 0, QStringLiteral("pydt"));
    rectangles::ColorMe(10, 100, 18, 250, 255, 255, 255, 220, 181, 0, QStringLiteral("NT"));
    QCOMPARE(loads, 1);
    QCOMPARE(canvas(Target::GeneratorNutrients)->lines().size(), 38);
    // The window that was loaded to draw into stays hidden.
    QVERIFY(!canvas(Target::GeneratorNutrients)->isVisible());
    // The loader is removed before this test returns, because the lambda captures loads by
    // reference.
    rectangles::setWindowLoader(Target::GeneratorNutrients, {});
}

void TestBars::canvasPaintsAndClears()
{
    BarCanvas* target = canvas(Target::ServingsPyramid);
    // 3495 / 15 = 233 and 3075 / 15 = 205, so twips map to pixels at 15 per pixel.
    QCOMPARE(target->size(), QSize(233, 205));
    target->setBackground(QColor(0, 70, 100));
    rectangles::DrawRectangle(600, 3065, 2975, 500, QStringLiteral("PYDT"), rectangles::RGB(43, 223, 116));
    rectangles::ColorMe(600, 3065, 0, 500, 43, 223, 116, 255, 255, 255, QStringLiteral("PYDT"));
    // Twips become pixels: the left side at x = 40, the filling's one line on row 204.
    QCOMPARE(target->image().pixelColor(40, 100), QColor(43, 223, 116));
    // The filling's line at y 3065 lands on row 3065 / 15 = 204. Its span of 600 to 1100 twips
    // covers pixel columns 40 to 73, so column 60 lies on it.
    QCOMPARE(target->image().pixelColor(60, 3065 / 15), QColor(43, 223, 116));
    // Column 5 lies left of the bar, which starts at 600 / 15 = 40, so it keeps the background
    // colour.
    QCOMPARE(target->image().pixelColor(5, 100), QColor(0, 70, 100));

    target->clear();
    QVERIFY(target->lines().isEmpty());
    QCOMPARE(target->image().pixelColor(40, 100), QColor(0, 70, 100));
    // Clearing drops the recorded lines and repaints the background, but keeps the foreground
    // colour that PYDT's DrawRectangle set.
    QCOMPARE(target->foreColor(), QColor(43, 223, 116));
}

QTEST_MAIN(TestBars)
#include "tst_bars.moc"

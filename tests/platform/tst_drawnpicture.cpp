// The drawn decoration: it stays behind the controls it shares a parent with, lets clicks through to
// the background beneath, and keeps to the frame or control it is tied to as layouts move them.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "platform/DrawnPicture.h"

class TestDrawnPicture : public QObject {
    Q_OBJECT
private slots:
    void staysBehindControlsAndLetsClicksThrough()
    {
        QWidget window;
        window.resize(200, 100);
        auto* before = new QPushButton(QStringLiteral("Before"), &window);
        before->setGeometry(10, 10, 80, 30);
        auto* ground = new DrawnPicture(&window, QStringLiteral("Picture1"), window.rect());
        auto* strip = new DrawnPicture(&window, QStringLiteral("Image1"), QRect(0, 20, 200, 10));
        auto* after = new QLabel(QStringLiteral("After"), &window);
        after->setGeometry(100, 10, 80, 30);
        // Controls made before and after the pictures are both above them; a later picture is above
        // an earlier one.
        const QObjectList order = window.children();
        QVERIFY(order.indexOf(strip) > order.indexOf(ground));
        QVERIFY(order.indexOf(before) > order.indexOf(strip));
        QVERIFY(order.indexOf(after) > order.indexOf(strip));
        QCOMPARE(window.childAt(20, 25), before);
        // Where only pictures lie, the click is the background's.
        QCOMPARE(window.childAt(150, 60), nullptr);
        QCOMPARE(strip->focusPolicy(), Qt::NoFocus);
    }

    void backdropKeepsBelowTheCaptionAndFollowsTheFrame()
    {
        QWidget window;
        window.resize(300, 200);
        auto* frame = new QGroupBox(QStringLiteral("Results"), &window);
        frame->setGeometry(10, 10, 200, 120);
        auto* inside = new QLabel(QStringLiteral("Value"), frame);
        DrawnPicture* backdrop = DrawnPicture::backdrop(frame, QStringLiteral("Image3"), Qt::white, Qt::red);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(backdrop->y() >= frame->fontMetrics().height() / 2);
        QVERIFY(frame->rect().contains(backdrop->geometry()));
        QCOMPARE(frame->childAt(inside->geometry().center()), inside);
        frame->resize(260, 160);
        QVERIFY(backdrop->width() > 200 && backdrop->height() > 120 - frame->fontMetrics().height());
        QVERIFY(frame->rect().contains(backdrop->geometry()));
    }

    void edgesAndShapesFollowWhatTheyAreTiedTo()
    {
        QWidget window;
        window.resize(200, 100);
        auto* box = new QLabel(QStringLiteral("Total"), &window);
        box->setGeometry(50, 40, 60, 20);
        DrawnPicture* top = DrawnPicture::edge(&window, QStringLiteral("Image1"), Qt::TopEdge, 5);
        DrawnPicture* bottom = DrawnPicture::edge(&window, QStringLiteral("Image2"), Qt::BottomEdge, 5);
        DrawnPicture* shape = DrawnPicture::around(box, QStringLiteral("Shape1"), 3);
        QCOMPARE(shape->geometry(), QRect(47, 37, 66, 26));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(300, 150);
        QTRY_COMPARE(top->geometry(), QRect(0, 0, 300, 5));
        QCOMPARE(bottom->geometry(), QRect(0, 145, 300, 5));
        box->move(100, 80);
        QCOMPARE(shape->geometry(), QRect(97, 77, 66, 26));
        box->hide();
        QVERIFY(shape->isHidden());
        box->show();
        QVERIFY(!shape->isHidden());
        QVERIFY(window.children().indexOf(shape) < window.children().indexOf(box));
    }
};

QTEST_MAIN(TestDrawnPicture)
#include "tst_drawnpicture.moc"

/*
 * Prints style and font metrics, row and frame sizes of two list widgets, the scroll bar's slider,
 * groove and add-line rectangles, a group box's sub-control rectangles and label alignment hint,
 * and the calendar's tool-button geometry. It then saves a grab of the whole window. Nothing is
 * asserted, so the test only produces the printed numbers and the image. The layout is measured
 * after processEvents, so the printed values match what is actually laid out.
 */
#include <QListWidget>
#include <QCalendarWidget>
#include <QToolButton>
#include <QGroupBox>
#include <QStyleOptionGroupBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QtTest>
#include "TestSupport.h"
#include "platform/FocusMark.h"

class TestScratch : public QObject {
    Q_OBJECT
    TestSupport::Fixture fixture;
private slots:
    void look()
    {
        FocusMark::install();
        QFontMetrics fm(QApplication::font());
        qInfo("style %s height %d lineSpacing %d ascent %d descent %d leading %d capHeight %d tight A %d", qPrintable(QApplication::style()->name()), fm.height(), fm.lineSpacing(), fm.ascent(), fm.descent(), fm.leading(), fm.capHeight(), fm.tightBoundingRect("A").height());
        QWidget w;
        w.resize(500, 200);
        auto* list = new QListWidget(&w);
        // Five rows in a 56-pixel-high list leave little room, and the printed "sb visible" value
        // shows whether a vertical scroll bar appears.
        list->setGeometry(10, 10, 400, 56);
        // The text mixes capitals with the descenders g, j, p, q and y, so the grab shows whether
        // a row cuts off either.
        for (int i = 0; i < 5; ++i) list->addItem(QStringLiteral("CEREALS RTE,KELLOGG,gjpqy, %1   128  gr").arg(i));
        auto* list2 = new QListWidget(&w);
        list2->setGeometry(10, 100, 400, 56);
        for (int i = 0; i < 3; ++i) list2->addItem(QStringLiteral("ROW %1").arg(i));
        TestSupport::activate(&w);
        list->setFocus();
        list->setCurrentRow(1);
        // Letting pending events run first means layout and scroll bar visibility are settled
        // before they are printed.
        QCoreApplication::processEvents();
        qInfo("frame %d row h %d viewport %d sb visible %d sb geom %d,%d %dx%d", list->frameWidth(), list->visualItemRect(list->item(0)).height(), list->viewport()->height(), list->verticalScrollBar()->isVisible(), list->verticalScrollBar()->x(), list->verticalScrollBar()->y(), list->verticalScrollBar()->width(), list->verticalScrollBar()->height());
        // The slider option is filled from the scroll bar's own range, steps, position and rect,
        // so subControlRect returns rectangles for this bar's state.
        QStyleOptionSlider opt;
        opt.initFrom(list->verticalScrollBar());
        QScrollBar* sb = list->verticalScrollBar();
        opt.subControls = QStyle::SC_All; opt.orientation = Qt::Vertical; opt.minimum = sb->minimum(); opt.maximum = sb->maximum(); opt.sliderPosition = sb->sliderPosition(); opt.pageStep = sb->pageStep(); opt.singleStep = sb->singleStep(); opt.rect = sb->rect();
        QRect slider = sb->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, sb);
        QRect groove = sb->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarGroove, sb);
        QRect add = sb->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddLine, sb);
        // slidermin is the style's minimum slider length, printed next to the slider so the two
        // can be compared.
        qInfo("slider %d,%d %dx%d groove %d,%d %dx%d add %d,%d %dx%d min %d max %d page %d slidermin %d", slider.x(), slider.y(), slider.width(), slider.height(), groove.x(), groove.y(), groove.width(), groove.height(), add.x(), add.y(), add.width(), add.height(), sb->minimum(), sb->maximum(), sb->pageStep(), sb->style()->pixelMetric(QStyle::PM_ScrollBarSliderMin, &opt, sb));
        auto* g = new QGroupBox(QStringLiteral("Gender"), &w);
        g->setGeometry(420, 10, 70, 60);
        QStyleOptionGroupBox go;
        // The frame and the label are both requested so that the label rect reflects the title
        // text and alignment.
        go.initFrom(g); go.text = g->title(); go.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel; go.lineWidth = 1; go.textAlignment = g->alignment();
        for (auto sc : {QStyle::SC_GroupBoxFrame, QStyle::SC_GroupBoxLabel, QStyle::SC_GroupBoxContents}) { QRect r = g->style()->subControlRect(QStyle::CC_GroupBox, &go, sc, g); qInfo("gb sc %d: %d,%d %dx%d", int(sc), r.x(), r.y(), r.width(), r.height()); }
        qInfo("valign hint %d", g->style()->styleHint(QStyle::SH_GroupBox_TextLabelVerticalAlignment, &go, g));
        auto* cal = new QCalendarWidget(&w);
        // The calendar takes the same origin as the first list and is shown after it, so it covers
        // the list in the grab.
        cal->setGeometry(10, 10, 247, 177);
        cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        cal->show();
        QCoreApplication::processEvents();
        // Every QToolButton inside the calendar is printed with its own size, its size hint, its
        // parent's geometry and the menu-button indicator metric.
        for (auto* b : cal->findChildren<QToolButton*>()) qInfo("tb %s geom %d,%d %dx%d hint %dx%d parent %s %d,%d %dx%d mbi %d", qPrintable(b->objectName()), b->x(), b->y(), b->width(), b->height(), b->sizeHint().width(), b->sizeHint().height(), qPrintable(b->parentWidget()->objectName()), b->parentWidget()->x(), b->parentWidget()->y(), b->parentWidget()->width(), b->parentWidget()->height(), b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, b));
        // The PNG name carries QT_SCALE_FACTOR, or 1 when it is unset, so runs at different scales
        // do not overwrite one another.
        w.grab().save(QStringLiteral("/tmp/scratch-%1.png").arg(qgetenv("QT_SCALE_FACTOR").isEmpty() ? "1" : qgetenv("QT_SCALE_FACTOR").constData()));
    }
};
QTEST_MAIN(TestScratch)
#include "tst_scratch.moc"

#pragma once
// Checks that a shown window reads at a glance, as a person sees it on screen:
// - text wider or taller than its box (labels, buttons, check and option boxes, line edits, the item a
//   combo box shows, group box titles), word wrap taken into account;
// - two text controls whose text covers the other's;
// - a control that lies (partly) outside its parent;
// - text under 4.5 : 1 contrast against what is drawn behind it (read from a picture of the window,
//   so backdrops drawn by other controls count);
// - a grid header whose text is wider than its column;
// - a chart text shortened to an ellipsis.
// Each finding names the window, the control and the figure. Call check() on a window that is shown
// and laid out, after its main action ran.

#include <QColor>
#include <QList>
#include <QString>

class QWidget;

namespace Readability {

struct Finding {
    QString window;   // the window's objectName
    QString control;  // the control's objectName (the nearest named ancestor for unnamed parts)
    QString what;     // "text cut", "overlap", "outside", "contrast", "header cut", "chart label cut"
    QString figure;   // the measure, e.g. "text 84 px in 60 px"

    QString toString() const;
};

// Every check over the window and its child windows.
QList<Finding> check(QWidget* window);

// The checks one by one, for a test that wants only some.
QList<Finding> textFits(QWidget* window);
QList<Finding> textOverlaps(QWidget* window);
QList<Finding> controlsInsideParents(QWidget* window);
QList<Finding> contrast(QWidget* window);
QList<Finding> gridHeaders(QWidget* window);
QList<Finding> chartLabels(QWidget* window);

// The contrast ratio of two colours (1 to 21), as the program measures it.
double contrastRatio(const QColor& a, const QColor& b);

// All findings as lines, one a finding.
QString describe(const QList<Finding>& findings);

}  // namespace Readability

#include "platform/ChoiceList.h"

#include <QKeyEvent>

ChoiceList::ChoiceList(QWidget* parent) : QListWidget(parent) {}

void ChoiceList::focusInEvent(QFocusEvent* event)
{
    // The view puts a list that stands on no row onto its first row as the focus comes in, where its
    // ring would show that row as the one chosen.
    const bool onARow = currentIndex().isValid();
    QListWidget::focusInEvent(event);
    if (!onARow && currentIndex().isValid()) selectionModel()->clearCurrentIndex();
}

void ChoiceList::keyPressEvent(QKeyEvent* event)
{
    // From no row the view takes every move to the first row; End and Page Down go on from there, and
    // Space, which picks the row the list stands on, picks the first.
    const int key = event->key();
    if (!currentIndex().isValid() && count() > 0 &&
        (key == Qt::Key_End || key == Qt::Key_PageDown || key == Qt::Key_Space || key == Qt::Key_Select))
        setCurrentRow(0, QItemSelectionModel::NoUpdate);
    QListWidget::keyPressEvent(event);
}

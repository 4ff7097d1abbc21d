#include "platform/KeyActions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>
#include <QTableView>
#include <QToolTip>

#include "platform/ChoiceList.h"
#include "platform/Clipboard.h"

namespace {

bool isEnter(const QKeyEvent* event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           !(event->modifiers() & ~Qt::KeypadModifier);
}

// The row the view shows chosen becomes current and selected; false when the view has no rows.
bool settleRow(QAbstractItemView* view)
{
    QAbstractItemModel* model = view->model();
    QItemSelectionModel* selection = view->selectionModel();
    if (!model || !selection || model->rowCount(view->rootIndex()) == 0) return false;
    QModelIndex current = view->currentIndex();
    if (!current.isValid()) {
        const QModelIndexList selected = selection->selectedIndexes();
        current = selected.isEmpty() ? model->index(0, 0, view->rootIndex()) : selected.first();
    }
    if (!selection->isSelected(current) || view->currentIndex() != current)
        selection->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

// A list with no selected row until the person chooses one (ChoiceList).
bool choosesAlone(const QAbstractItemView* view) { return qobject_cast<const ChoiceList*>(view) != nullptr; }

// The focus taken into `view` by a key of the name box above it: a list the person alone chooses in
// gets its first row chosen, as Down in it does (the key was pressed to reach a row); any other shows
// its row chosen as the focus coming in does.
void enterView(QAbstractItemView* view)
{
    view->setFocus(Qt::TabFocusReason);
    if (choosesAlone(view) && !view->selectionModel()->hasSelection()) settleRow(view);
}

class Filter : public QObject {
public:
    Filter(QObject* parent, std::function<bool(QEvent*)> handle) : QObject(parent), m_handle(std::move(handle))
    {
        setObjectName(QLatin1String(KeyActions::kFilterName));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return m_handle(event); }

private:
    std::function<bool(QEvent*)> m_handle;
};

void watch(QWidget* widget, std::function<bool(QEvent*)> handle)
{
    widget->installEventFilter(new Filter(widget, std::move(handle)));
}

// A key the filter acts on is taken whole: its ShortcutOverride too, so no access key or default
// button of the window answers it first.
bool take(QEvent* event, const std::function<void()>& act)
{
    event->accept();
    if (event->type() == QEvent::KeyPress) act();
    return true;
}

bool isKey(QEvent* event) { return event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride; }

}  // namespace

void KeyActions::chooseOnEnter(QAbstractItemView* view, std::function<void()> choose)
{
    watch(view, [view, choose = std::move(choose)](QEvent* event) {
        // A list the person alone chooses in keeps its selection as it stands: none, once the focus
        // came in by itself, and Enter then acts on none.
        const bool settles = !choosesAlone(view);
        if (event->type() == QEvent::FocusIn) {
            // Before the view's own focus handling, which would make a row current without selecting it.
            if (settles && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) settleRow(view);
            return false;
        }
        if (!isKey(event) || !isEnter(static_cast<QKeyEvent*>(event))) return false;
        return take(event, [&] {
            if (settles) settleRow(view);
            choose();
        });
    });
}

void KeyActions::leadInto(QLineEdit* box, QAbstractItemView* view, std::function<void()> choose)
{
    watch(box, [view, choose = std::move(choose)](QEvent* event) {
        if (!isKey(event)) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier)
            return take(event, [&] { enterView(view); });
        if (!choose || !isEnter(key)) return false;
        return take(event, [&] {
            const QModelIndex current = view->currentIndex();
            if (current.isValid() && view->selectionModel()->isSelected(current))
                choose();
            else
                enterView(view);
        });
    });
}

void KeyActions::clickOnSpace(QAbstractItemView* view, std::function<void(int, int)> click)
{
    watch(view, [view, click = std::move(click)](QEvent* event) {
        if (!isKey(event)) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier) return false;
        const QModelIndex current = view->currentIndex();
        if (!current.isValid()) return false;
        return take(event, [&] { click(current.row(), current.column()); });
    });
}

void KeyActions::sortOnCtrlSpace(QAbstractItemView* view)
{
    auto* table = qobject_cast<QTableView*>(view);
    if (!table) return;
    watch(view, [table](QEvent* event) {
        if (!isKey(event)) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Space || key->modifiers() != Qt::ControlModifier) return false;
        const QModelIndex current = table->currentIndex();
        if (!current.isValid() || !table->horizontalHeader()->sectionsClickable()) return false;
        return take(event, [&] { emit table->horizontalHeader()->sectionClicked(current.column()); });
    });
}

void KeyActions::pressable(QWidget* control, std::function<void()> act)
{
    control->setFocusPolicy(Qt::TabFocus);
    watch(control, [act = std::move(act)](QEvent* event) {
        if (!isKey(event)) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!isEnter(key) && !(key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier)) return false;
        return take(event, act);
    });
}

void KeyActions::clickAtOnce(QAbstractButton* button)
{
    watch(button, [button](QEvent* event) {
        if (event->type() != QEvent::Shortcut || static_cast<QShortcutEvent*>(event)->isAmbiguous()) return false;
        button->click();
        return true;
    });
}

void KeyActions::actOnEnter(QWidget* control, std::function<void()> act)
{
    QList<QWidget*> parts = control->findChildren<QWidget*>();
    parts.prepend(control);
    for (QWidget* part : parts) {
        if (part->focusPolicy() == Qt::NoFocus) continue;
        watch(part, [act](QEvent* event) {
            if (!isKey(event) || !isEnter(static_cast<QKeyEvent*>(event))) return false;
            return take(event, act);
        });
    }
}

void KeyActions::stepOnArrows(QWidget* control, std::function<void(int)> step, std::function<void(int)> across)
{
    control->setFocusPolicy(Qt::StrongFocus);
    watch(control, [step = std::move(step), across = std::move(across)](QEvent* event) {
        if (!isKey(event)) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        const bool vertical = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        int by = 0;
        if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Up) by = -1;
        if (key->key() == Qt::Key_Right || key->key() == Qt::Key_Down) by = 1;
        if (by == 0) return false;
        return take(event, [&] { (vertical && across ? across : step)(by); });
    });
}

void KeyActions::tipOnKeys(QAbstractItemView* view)
{
    watch(view, [view](QEvent* event) {
        // Once the key is let go: the row it moved to is current by then.
        if (event->type() != QEvent::KeyRelease) return false;
        static const QList<int> kMoves = {Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Home, Qt::Key_End,
                                          Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Tab,  Qt::Key_Backtab};
        if (!kMoves.contains(static_cast<QKeyEvent*>(event)->key())) return false;
        const QModelIndex current = view->currentIndex();
        const QString tip = current.data(Qt::ToolTipRole).toString();
        // A text shown whole needs no tooltip, and the one of the row before would mislead.
        if (tip.isEmpty() || current.data(Qt::DisplayRole).toString().startsWith(tip)) {
            QToolTip::hideText();
            return false;
        }
        const QRect row = view->visualRect(current);
        QToolTip::showText(view->viewport()->mapToGlobal(row.bottomLeft()), tip, view->viewport(), row);
        return false;
    });
}

bool KeyActions::changesText(const QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) return !Clipboard::nothingToPaste();
    for (const QKeySequence::StandardKey edit :
         {QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Delete, QKeySequence::Backspace,
          QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine,
          QKeySequence::DeleteCompleteLine})
        if (event->matches(edit)) return true;
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) return true;
    // A character typed: printable text without Ctrl, Alt or Meta (Ctrl+Alt is AltGr on some systems).
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool altGr = (mods & Qt::ControlModifier) && (mods & Qt::AltModifier);
    const bool command = !altGr && (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QString text = event->text();
    return !command && !text.isEmpty() && text.at(0).isPrint();
}

void KeyActions::closeOnEscape(QWidget* window)
{
    // The key as a dialog hears it: only once no control of the window took it, so Escape in an open
    // drop-down list closes the list alone, as the list's own key.
    watch(window, [window](QEvent* event) {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier)) return false;
        return take(event, [window] { window->close(); });
    });
}

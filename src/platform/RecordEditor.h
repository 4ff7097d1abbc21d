#pragma once
// The base of every record-editing window: a record cursor under a navigator bar, New/Save/Delete/
// Cancel with the mode read from the cancel button's caption, a changed flag with its leave question,
// and trap() for handlers. A concrete editor supplies its fields, checks, texts and store. A store by
// any route first runs the focused box's checks, so a value the box would refuse is never stored.
// The destructor unhooks the cursor so no move during teardown reaches a half-destroyed window.

#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "platform/AppError.h"
#include "platform/RecordCursor.h"

class NavigatorBar;

class RecordEditor : public QWidget {
    Q_OBJECT
public:
    // Shows a message ("text,1") or asks a question ("text,2"); answers true for OK.
    using MessageShower = std::function<bool(const QString& textWithMode)>;
    static void setMessageShower(MessageShower shower);
    static bool showMessage(const QString& textWithMode);

    static const QString ExitCaption;    // "&Exit"
    static const QString CancelCaption;  // "&Cancel"

    ~RecordEditor() override;

    // The cursor the editor browses (nullptr before attachCursor()).
    RecordCursor* editorCursor() const { return m_cursor; }

    // --- the changed flag: the open record has changes not stored yet ---
    // The one flag the leave question reads. An editor marks it as its controls are edited, when an
    // entry dialog answers that it wrote a line, or (an editor whose change is "the boxes differ from
    // the stored row") from that comparison just before it asks.
    bool changed() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }

    // True while code fills the controls: handlers of the controls then do nothing. Set it with
    // QScopedValueRollback so that no early return leaves it on.
    bool ignoreInput = false;

    // True while the window writes or deletes the open record (see `storing`).
    bool isStoring() const { return storing; }

protected:
    RecordEditor(const QString& formName, QWidget* parent = nullptr, ErrorScope::Logging logging = ErrorScope::NoLog);

    const QString& formName() const { return m_formName; }

    // The one "store under way" guard: raised while the window writes or deletes the open record.
    // The cursor moves that the write or delete makes itself (the commit, a zero move, a refresh, the
    // row taken off) then ask no leave question and store nothing twice: the will-move handlers let
    // them pass. Raise it with QScopedValueRollback so that no early return leaves it on.
    bool storing = false;

    // Runs one handler inside its error scope; the body takes the scope (to number its steps) or
    // nothing. False when a failure was reported (else true, or the answer of a body that answers a
    // bool).
    template <class Body>
    bool trap(const QString& procedure, Body&& body) const
    {
        return trapErrors(procedure, m_formName, m_logging, std::forward<Body>(body));
    }
    template <class Body>
    bool trap(const char* procedure, Body&& body) const
    {
        return trap(QString::fromLatin1(procedure), std::forward<Body>(body));
    }

    // Ties the cursor (and its navigator, which may be null) to WillMove() and MoveComplete(); with
    // AfterLoad, moves reach MoveComplete() only until startLeaveCheck().
    enum class LeaveCheck { Now, AfterLoad };
    void attachCursor(RecordCursor* cursor, NavigatorBar* navigator, LeaveCheck leaveCheck = LeaveCheck::Now);
    // Routes the attached cursor's will-move hook to WillMove() (again; harmless when it already is).
    void startLeaveCheck();
    // Unhooks the cursor; later moves reach no handler of this window.
    void detachCursor();

    // --- the controls the modes switch ---
    // The button whose caption is the mode.
    void setCancelButton(QPushButton* cancel) { m_cancel = cancel; }
    // Enabled while browsing, disabled while a new record is open (New, Delete, Find, the navigator…).
    void setBrowseControls(const QList<QWidget*>& controls);
    // Disabled when there is no record, enabled again when there is one.
    void setRecordControls(const QList<QWidget*>& controls);
    // Enabled in both modes once a record is open (Save…).
    void setEditControls(const QList<QWidget*>& controls);

    // The box a person fills first in a new record. After New the focus is there, its text selected
    // so that typing replaces the proposed value (enterFirstBox()).
    void setFirstBox(QWidget* box) { m_firstBox = box; }
    void enterFirstBox();

    // The mode, read from the cancel button's caption.
    bool isNewMode() const;
    void setNewCaption();      // "&Cancel" unless the window words it otherwise
    void setRegularCaption();  // "&Exit" unless the window words it otherwise
    // For windows whose cancel button reads otherwise in the two modes (for example "Cancel" while
    // adding). The defaults are CancelCaption and ExitCaption.
    void setModeCaptions(const QString& newCaption, const QString& regularCaption);

    // Default mode switches over the lists above; windows that switch more override and call these.
    virtual void SetFormNew();
    virtual void SetFormRegular();
    virtual void RecordsExist();
    virtual void NoRecords();

    // --- leaving and storing ---
    void setLeaveQuestion(const QString& textWithMode) { m_leaveQuestion = textWithMode; }
    // Stores the open record; false keeps the user on it (the window has said why).
    virtual bool saveRecord() { return true; }
    // Forgets the open record's changes (default: drops the cursor's pending edit, clears the flag).
    virtual void discardChanges();
    // The standard leave: with the changed flag raised, the leave question (OK saves, else the
    // changes are discarded); without it, leaveUnchanged(). Windows call it from their will-move
    // handler.
    bool leaveRecord();
    // Leaving a record without changes: by default drops an unchanged pending edit; false vetoes the
    // move.
    virtual bool leaveUnchanged();
    // The checks of the box that has the focus: false (the message shown, the focus kept) when one
    // refuses its value. Every Save runs them first.
    bool focusedFieldAccepts() const;
    // focusedFieldAccepts(), then saveRecord().
    bool saveChecked();
    // After a Save failed with `failure` (and said so): when the file takes no write at all and a new
    // record is open, no later Save can store it either, so it is dropped as the cancel button drops
    // it, and the window is back on what is stored. Not while the cursor asks whether it may move (a
    // save the leave question started): that move is refused and the new record kept. Answers whether
    // the new record was dropped.
    bool dropNewIfRefused(const std::exception& failure);

    // After a Delete or a Cancel: the last row with RecordsExist() and SetFormRegular(); when no row
    // is left, whenEmpty (the window's empty state), or NoRecords() when it gives none.
    void showLastOrEmpty(const std::function<void()>& whenEmpty = {});
    // The Cancel button: closes the window unless a new record is open; otherwise (reported as
    // cmdCancel_Click) drops the new record with its changes (discardChanges()), then runs alsoForget
    // (the window's own unsaved state), and ends as showLastOrEmpty() with whenEmpty, by default the
    // new-record form (SetFormNew() and NoRecords()).
    void cancelNewOrClose(const std::function<void()>& alsoForget = {}, const std::function<void()>& whenEmpty = {});
    // The Delete button (reported as cmdDelete_Click): asks "Are you sure that you want to delete this
    // record?"; on a stored row runs removeStored (the store's delete and what the window forgets with
    // the row), takes the row off the cursor (removeRow()) and moves to the last row left, or runs
    // whenEmpty when none is left.
    void deleteRecord(const std::function<void()>& removeStored, const std::function<void()>& whenEmpty);
    // Takes the current row off the cursor, dropping its pending edit first.
    virtual void removeRow();

    // Called by the cursor before every move (answer false to veto) and after it.
    virtual bool WillMove() { return leaveRecord(); }
    virtual void MoveComplete() {}

private:
    static void setEnabled(const QList<QPointer<QWidget>>& controls, bool enabled);

    QString m_formName;
    ErrorScope::Logging m_logging;
    QPointer<RecordCursor> m_cursor;
    QPointer<QPushButton> m_cancel;
    QPointer<QWidget> m_firstBox;
    QList<QPointer<QWidget>> m_browse;
    QList<QPointer<QWidget>> m_record;
    QList<QPointer<QWidget>> m_edit;
    QString m_newCaption = CancelCaption;
    QString m_regularCaption = ExitCaption;
    QString m_leaveQuestion = QStringLiteral("Would you like to change your changes?,2");
    bool m_changed = false;
    bool m_askingToMove = false;  // the cursor's will-move hook is running
};

/*
 * Edits the current diet's diary, one entry per day: the entries are read into rsDiary, browsed
 * with the Adodc1 bar and shown by BindControls. The two ratings are held as 1-based numbers in
 * hidden line edits: a change to those texts selects the matching list items, and
 * SetSubjective_Eval/SetHunger_Scale write the list choices back before a comparison or a save.
 * Save builds a Diary::Entry from the controls and looks up the stored row by the diet and date
 * read, so the date can move; Delete goes through deleteRecord. While storing is set, Save and
 * Delete move the cursor without Adodc1_WillMove asking anything; while ignoreInput is set,
 * controls are being filled by the program. TheDate, dateTaken, dateAccepted, dateRefused and
 * dateToRestore serve the picker's date check.
 */
#include "diary/frmDiaryHK.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "diary/DiaryRatings.h"
#include "diary/DiaryStore.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/Numbers.h"
#include "platform/RecordCursor.h"
#include "platform/StoredTextBox.h"
#include "platform/WindowParts.h"
#include "platform/WindowRegistry.h"

namespace {
const QString kForm = QStringLiteral("frmDiaryHK");
// The column names rsDiary holds, as Diary::columns() gives them and as the code reads and writes
// values by.
const QString kDiet = QStringLiteral("Diet_Code");
const QString kDate = QStringLiteral("TheDate");
const QString kFeeling = QStringLiteral("Subjective_Eval");
const QString kHunger = QStringLiteral("Hunger_Scale");
const QString kText = QStringLiteral("Diary_Entry");
const QString kWhat = QStringLiteral("Answer_What");
const QString kHow = QStringLiteral("Answer_How");
constexpr int kAnswerLength = 255;

// A multi-line box; the answers take at most 255 characters, as their columns do. A longer answer
// another tool stored is shown as it is: only what is typed is held to the limit.
StoredTextBox* textBox(const QString& name, QWidget* parent, const RecordEditor* window, int maxLength = 0)
{
    auto* box = new StoredTextBox(parent);
    box->setObjectName(name);
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Only the two answers pass a limit; the diary text is unlimited.
    if (maxLength > 0) {
        // Lengths count the UTF-16 units of what will be stored (a CR LF stored is two, though the box
        // shows one line end), at least as many as the column counts. The limit holds what the person
        // inserts: a change may leave the answer as long as it was, or 255, and what its insertion put
        // beyond is taken back from the insertion's end. Undo and Redo bring back what the box held.
        auto held = std::make_shared<int>(0);  // the stored length the box held last
        // The limit handler compares the stored length after each change with the larger of the
        // limit and what the box held before, so an answer stored longer stays allowed at its old
        // length.
        QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, window, maxLength, held] {
            const int length = int(box->stored().size());
            const int limit = std::max(maxLength, *held);
            const auto [start, added] = box->lastAdded();
            const int end = start + added;
            // Nothing is cut while the text is within the limit, while the program fills the box,
            // during Undo or Redo, or when the change added nothing (a deletion); the length
            // becomes the new held length.
            if (length <= limit || window->ignoreInput || box->undoing() || added == 0) {
                *held = length;
                return;
            }
            // Taken back from the end of the insertion, never half a character: a pair cut by the
            // limit goes whole, and nothing the person did not insert.
            const int excess = length - limit;
            // Starts at the last `excess` positions of the insertion, never before its start.
            // Example: 250 units held, 10 plain characters pasted at 100: length 260, end 110,
            // excess 5, from 105, and positions 105 to 110 are taken back, leaving 255.
            int from = std::max(start, end - excess);
            int taken = int(box->storedBetween(from, end).size());
            // Moves the start forward while the rest still covers the excess: if the pasted text
            // ends with a line end stored as CR LF, positions 105-110 hold 6 units, the first is
            // dropped from the range and 106-110 (5 units) are taken back.
            while (from < end) {
                const int first = int(box->storedBetween(from, from + 1).size());
                if (taken - first < excess) break;
                taken -= first;
                ++from;
            }
            // Widens the range backwards, never past the insertion's start, while it covers fewer
            // units than the excess.
            while (from > start && taken < excess) {
                --from;
                taken += int(box->storedBetween(from, from + 1).size());
            }
            const QString text = box->toPlainText();
            // A range starting on the low half of a surrogate pair also takes the high half, so
            // the pair goes whole.
            if (from > start && from < end && text.at(from).isLowSurrogate() && text.at(from - 1).isHighSurrogate())
                --from;
            // One step with the change it takes back from, so that Undo goes back to before both.
            QTextCursor cursor(box->document());
            // Joining the previous edit block makes the insertion and its trimming one undo step.
            cursor.joinPreviousEditBlock();
            cursor.setPosition(from);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            cursor.endEditBlock();
        });
    }
    return box;
}

// What a box stores: the whole stored text while the box shows it unchanged, Null for no text.
QVariant boxValue(const StoredTextBox* box)
{
    const QString text = WindowParts::storedText(box);
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}
}  // namespace

frmDiaryHK::frmDiaryHK(QWidget* parent) : DatedEditor(kForm, kForm, parent)
{
    // The cursor starts with the columns and no rows, so controls can attach to it before
    // Form_Load reads the entries.
    rsDiary = new RecordCursor(this);
    rsDiary->setObjectName(QStringLiteral("rsDiary"));
    rsDiary->setRows(Diary::columns(), {});
    buildControls();
    // Adodc1 has to exist, so the cursor is attached only after buildControls.
    attachCursor(rsDiary, Adodc1);
    setCancelButton(cmdCancel);
    setFirstBox(txtDiary_Entry);
    setBrowseControls({cmdNew, cmdDelete, cmdFind, Adodc1});
    setRecordControls({cmdNew, cmdDelete, cmdFind});
    setEditControls({cmdUpt});
    setLeaveQuestion(QStringLiteral("Would you like to change your changes ?,2"));

    connect(cmdNew, &QPushButton::clicked, this, &frmDiaryHK::cmdNew_Click);
    connect(cmdUpt, &QPushButton::clicked, this, &frmDiaryHK::cmdUpt_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDiaryHK::cmdCancel_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmDiaryHK::cmdDelete_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmDiaryHK::cmdFind_Click);
    connect(txtSubjective_Eval, &QLineEdit::textChanged, this, &frmDiaryHK::txtSubjective_Eval_Change);
    connect(txtHunger_Scale, &QLineEdit::textChanged, this, &frmDiaryHK::txtHunger_Scale_Change);
    // Choosing a feeling can retitle the How box with that rating's question.
    connect(cmbvirSubjective_Eval, &QComboBox::currentIndexChanged, this, &frmDiaryHK::cmbvirSubjective_Eval_Click);

    Form_Load();
}

void frmDiaryHK::buildControls()
{
    resize(720, 600);
    auto* layout = new QGridLayout(this);

    freDate = new QGroupBox(QStringLiteral("Date"), this);
    freDate->setObjectName(QStringLiteral("freDate"));
    auto* dateRow = new QHBoxLayout(freDate);
    DTPTheDate =
        buildDateRow("DTPTheDate", QStringLiteral("DTPTheDate_Change"),
                     QStringLiteral("An entry for this date already exists! Please set another date above.,1"));
    // The filter sits on the picker and on its inner line edits, so focus or a press on either
    // records the date shown on entry.
    DTPTheDate->installEventFilter(this);
    for (QLineEdit* edit : DTPTheDate->findChildren<QLineEdit*>()) edit->installEventFilter(this);
    dateRow->addWidget(DTPTheDate);
    dateRow->addWidget(lblDate, 1);
    layout->addWidget(freDate, 0, 0, 1, 2);

    freEvaluation = new QGroupBox(QStringLiteral("Evaluation"), this);
    freEvaluation->setObjectName(QStringLiteral("freEvaluation"));
    auto* evaluation = new QGridLayout(freEvaluation);
    cmbvirSubjective_Eval = new QComboBox(freEvaluation);
    cmbvirSubjective_Eval->setObjectName(QStringLiteral("cmbvirSubjective_Eval"));
    cmbvirHunger_Scale = new QComboBox(freEvaluation);
    cmbvirHunger_Scale->setObjectName(QStringLiteral("cmbvirHunger_Scale"));
    auto* feelingLabel = new QLabel(QStringLiteral("Subjective evaluation"), freEvaluation);
    feelingLabel->setBuddy(cmbvirSubjective_Eval);
    auto* hungerLabel = new QLabel(QStringLiteral("Hunger scale"), freEvaluation);
    hungerLabel->setBuddy(cmbvirHunger_Scale);
    evaluation->addWidget(feelingLabel, 0, 0);
    evaluation->addWidget(cmbvirSubjective_Eval, 1, 0);
    evaluation->addWidget(hungerLabel, 0, 1);
    evaluation->addWidget(cmbvirHunger_Scale, 1, 1);
    layout->addWidget(freEvaluation, 1, 0, 1, 2);

    // The stored numbers behind the lists; the user never sees them.
    txtSubjective_Eval = new QLineEdit(this);
    txtSubjective_Eval->setObjectName(QStringLiteral("txtSubjective_Eval"));
    txtSubjective_Eval->hide();
    txtHunger_Scale = new QLineEdit(this);
    txtHunger_Scale->setObjectName(QStringLiteral("txtHunger_Scale"));
    txtHunger_Scale->hide();

    freDiary = new QGroupBox(QStringLiteral("Diet Diary"), this);
    freDiary->setObjectName(QStringLiteral("freDiary"));
    auto* diaryBox = new QVBoxLayout(freDiary);
    txtDiary_Entry = textBox(QStringLiteral("txtDiary_Entry"), freDiary, this);
    diaryBox->addWidget(txtDiary_Entry);
    layout->addWidget(freDiary, 2, 0, 2, 1);

    freWH = new QGroupBox(QStringLiteral("What happened?"), this);
    freWH->setObjectName(QStringLiteral("freWH"));
    auto* whatBox = new QVBoxLayout(freWH);
    txtAnswer_What = textBox(QStringLiteral("txtAnswer_What"), freWH, this, kAnswerLength);
    whatBox->addWidget(txtAnswer_What);
    layout->addWidget(freWH, 2, 1);

    freHow = new QGroupBox(QStringLiteral("How can I repeat this?"), this);
    freHow->setObjectName(QStringLiteral("freHow"));
    auto* howBox = new QVBoxLayout(freHow);
    txtAnswer_How = textBox(QStringLiteral("txtAnswer_How"), freHow, this, kAnswerLength);
    howBox->addWidget(txtAnswer_How);
    layout->addWidget(freHow, 3, 1);

    Adodc1 = NavigatorBar::inLayout(QStringLiteral("Adodc1"), this);
    Adodc1->setCaptionPrefix(QStringLiteral("Diary Record: "));
    // Without any row the caption keeps what it last said.
    Adodc1->setCaption([this](const RecordCursor& cursor) {
        if (cursor.count() == 0 && !cursor.isAdding()) return Adodc1->text();
        const int count = cursor.count() + (cursor.isAdding() ? 1 : 0);
        const int position = cursor.isAdding() ? count : cursor.index() + 1;
        return QStringLiteral("Diary Record: %1 out of %2").arg(position).arg(count);
    });
    layout->addWidget(Adodc1, 4, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    cmdNew = WindowParts::addButton(buttons, this, QStringLiteral("cmdNew"), QStringLiteral("&New"));
    cmdUpt = WindowParts::addButton(buttons, this, QStringLiteral("cmdUpt"), QStringLiteral("&Save"));
    cmdCancel = WindowParts::addButton(buttons, this, QStringLiteral("cmdCancel"), ExitCaption);
    cmdDelete = WindowParts::addButton(buttons, this, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdFind = WindowParts::addButton(buttons, this, QStringLiteral("cmdFind"), QStringLiteral("&Find"));
    layout->addLayout(buttons, 5, 0, 1, 2);
    layout->setRowStretch(2, 1);
    layout->setRowStretch(3, 1);
}

bool frmDiaryHK::eventFilter(QObject* watched, QEvent* event)
{
    // The picker's date as the user enters it: the guard puts it back when it refuses a new one.
    if ((watched == DTPTheDate || watched->parent() == DTPTheDate) &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress))
        TheDate = DTPTheDate->date();
    return DatedEditor::eventFilter(watched, event);
}

void frmDiaryHK::Form_Load()
{
    trap("Form_Load", [&](ErrorScope& scope) {
        scope.step(10);
        setWindowTitle(QStringLiteral("Diary: ") + G().gDietName);
        scope.step(20);
        cmbvirHunger_Scale->addItems(DiaryRatings::hungers());
        cmbvirHunger_Scale->setCurrentIndex(0);
        scope.step(30);
        cmbvirSubjective_Eval->addItems(DiaryRatings::feelings());
        cmbvirSubjective_Eval->setCurrentIndex(0);
        scope.step(40);
        // The entries come oldest first, so position 1 is the earliest day.
        InitializeRecordSet();
        scope.step(50);
        // A diet without entries opens adding a new one, with the picker on today.
        if (rsDiary->count() == 0) {
            rsDiary->addNew();
            SetRecordsNew();
            setRegularCaption();
            NoRecords();
        } else {
            setRegularCaption();
        }
        scope.step(60);
        BindControls();
    });
}

void frmDiaryHK::InitializeRecordSet()
{
    trap("InitializeRecordSet", [&](ErrorScope& scope) {
        scope.step(10);
        rsDiary->setRows(Diary::columns(), Diary::entries(G().gDietCode));
        scope.step(20);
        Adodc1->refresh();
    });
}

// Shows the current entry in the controls.
void frmDiaryHK::BindControls()
{
    // ignoreInput holds while the controls are filled, so the answers' limit handler lets stored
    // text of any length through; it is restored on return.
    QScopedValueRollback<bool> guard(ignoreInput, true);
    const bool onRow = rsDiary->onRow();
    // Off any row every value is Null, which empties the boxes and the rating texts.
    auto value = [&](const QString& column) { return onRow ? rsDiary->value(column) : QVariant(); };
    showDate(Dates::fromValue(value(kDate)));
    // Setting the hidden rating text fires txtSubjective_Eval_Change, which selects the matching
    // list item; a changed feeling item may in turn retitle the How box.
    txtSubjective_Eval->setText(value(kFeeling).toString());
    txtHunger_Scale->setText(value(kHunger).toString());
    // A text of any length is laid out only as far as its box shows it, and stored whole.
    WindowParts::showStoredText(txtDiary_Entry, value(kText).toString());
    WindowParts::showStoredText(txtAnswer_What, value(kWhat).toString());
    WindowParts::showStoredText(txtAnswer_How, value(kHow).toString());
}

void frmDiaryHK::rsDiary_MoveComplete()
{
    trap("rsDiary_MoveComplete", [&](ErrorScope& scope) {
        scope.step(10);
        BindControls();
    });
}

// Compares the controls with the row as read; an added row or no row never differs. With
// countNulls false, text typed where the column is Null is not a difference: stored Null and a box
// holding "hi" answer false for Changed and true for differsFromStored. The date counts only when
// a stored date exists; the ratings compare as text, so a stored 3 matches "3".
bool frmDiaryHK::differs(bool countNulls) const
{
    if (!rsDiary->onRow() || rsDiary->isAdding()) return false;
    const int row = rsDiary->index();
    auto textDiffers = [&](const QString& text, const QString& column) {
        const QVariant stored = rsDiary->valueAt(row, column);
        if (stored.isNull()) return countNulls && !text.isEmpty();
        return text != stored.toString();
    };
    if (textDiffers(WindowParts::storedText(txtAnswer_How), kHow) ||
        textDiffers(WindowParts::storedText(txtAnswer_What), kWhat) ||
        textDiffers(WindowParts::storedText(txtDiary_Entry), kText))
        return true;
    const QVariant storedDate = rsDiary->valueAt(row, kDate);
    if (!storedDate.isNull() && Dates::fromValue(storedDate) != DTPTheDate->date()) return true;
    return textDiffers(txtSubjective_Eval->text(), kFeeling) || textDiffers(txtHunger_Scale->text(), kHunger);
}

bool frmDiaryHK::Changed() const { return differs(false); }

bool frmDiaryHK::differsFromStored() const { return differs(true); }

// Answers whether the cursor may move; a true answer lets it go.
bool frmDiaryHK::Adodc1_WillMove()
{
    // Save and Delete move the cursor themselves: nothing is asked then.
    if (!rsDiary->onRow() || rsDiary->isAdding() || storing) return true;
    try {
        // The list choices are written into the hidden texts first, so the comparison sees the
        // ratings as chosen.
        SetSubjective_Eval();
        SetHunger_Scale();
        setChanged(Changed());
        // Text typed where nothing was stored is no change to ask about, but it is not thrown away.
        if (!changed() && differsFromStored()) return saveChecked();
        return leaveRecord();
    } catch (const std::exception&) {
        // The move goes on, as it would without the question.
        return true;
    }
}

void frmDiaryHK::SetSubjective_Eval()
{
    // The list index is 0-based and the stored rating 1-based: the fifth item, index 4, is stored
    // as "5".
    txtSubjective_Eval->setText(QString::number(cmbvirSubjective_Eval->currentIndex() + 1));
}

void frmDiaryHK::SetHunger_Scale()
{
    txtHunger_Scale->setText(QString::number(cmbvirHunger_Scale->currentIndex() + 1));
}

namespace {
// Selects the list item of a stored rating; an empty text leaves the list alone.
void selectStored(QComboBox* list, const QString& stored)
{
    // Empty text, as when no row is shown, leaves the list on its current item.
    if (stored.isEmpty()) return;
    if (!Numbers::isNumeric(stored)) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    // indexFor answers no index for a rating that the list has no item for, which is reported as
    // an invalid property value.
    const std::optional<int> index = DiaryRatings::indexFor(stored, list->count());
    if (!index) throw AppError(380, QStringLiteral("Invalid property value"));
    list->setCurrentIndex(*index);
}
}  // namespace

void frmDiaryHK::GetSubjective_Eval()
{
    trap("GetSubjective_Eval", [&] { selectStored(cmbvirSubjective_Eval, txtSubjective_Eval->text()); });
}

void frmDiaryHK::GetHunger_Scale()
{
    trap("GetHunger_Scale", [&] { selectStored(cmbvirHunger_Scale, txtHunger_Scale->text()); });
}

void frmDiaryHK::txtSubjective_Eval_Change()
{
    // Skipped when the cursor has no row and no new entry is being added.
    if (rsDiary->count() > 0 || rsDiary->isAdding()) GetSubjective_Eval();
}

void frmDiaryHK::txtHunger_Scale_Change()
{
    if (rsDiary->count() > 0 || rsDiary->isAdding()) GetHunger_Scale();
}

void frmDiaryHK::cmbvirSubjective_Eval_Click()
{
    const QString question = DiaryRatings::questionFor(cmbvirSubjective_Eval->currentIndex());
    // A rating without a question of its own leaves the How box's title as it was.
    if (!question.isEmpty()) freHow->setTitle(question);
}

void frmDiaryHK::NoRecords()
{
    DatedEditor::NoRecords();
    // Shown after the base's handling, so the picker ends on today.
    showDate(Clock::today());
}

void frmDiaryHK::SetRecordsNew()
{
    trap("SetRecordsNew", [&](ErrorScope& scope) {
        scope.step(10);
        rsDiary->setValue(kDiet, G().gDietCode);
        scope.step(20);
        QDate next;
        // The next day is asked in a trap of its own: when no valid date comes back, the new row's
        // date is Null and the ratings and binding below still run.
        trap("GetNextDate", [&] { next = Diary::GetNextDate(G().gDietCode); });
        rsDiary->setValue(kDate, next.isValid() ? QVariant(Dates::toText(next)) : QVariant());
        scope.step(30);
        // Both ratings start at 1, the first item of each list.
        rsDiary->setValue(kHunger, 1);
        rsDiary->setValue(kFeeling, 1);
        scope.step(40);
        BindControls();
    });
}

bool frmDiaryHK::storeEntry()
{
    // With no row there is nothing to store, which counts as success.
    if (!rsDiary->onRow()) return true;
    try {
        SetSubjective_Eval();
        SetHunger_Scale();
        Diary::Entry entry;
        entry.diet = G().gDietCode;
        entry.day = DTPTheDate->date();
        entry.feeling = txtSubjective_Eval->text().toInt();
        entry.hunger = txtHunger_Scale->text().toInt();
        entry.diaryText = boxValue(txtDiary_Entry);
        entry.answerWhat = boxValue(txtAnswer_What);
        entry.answerHow = boxValue(txtAnswer_How);
        // The key stays invalid for a new entry, so saveEntry inserts; for a stored one it holds
        // the diet and date as read, so an entry whose date was changed is found and moved.
        Diary::StoredKey stored;
        if (!rsDiary->isAdding()) {
            stored.diet = rsDiary->valueAt(rsDiary->index(), kDiet).toInt();
            stored.day = Dates::fromValue(rsDiary->valueAt(rsDiary->index(), kDate));
        }
        // DateTaken writes nothing: the message is shown, the cursor keeps its values and the
        // window stays in its mode.
        if (Diary::saveEntry(entry, stored) == Diary::SaveResult::DateTaken) {
            frmMessage::Show(QStringLiteral("An entry for this date already exists.,1"));
            return false;
        }
        // The cursor takes the values just written and commits them, so later comparisons and
        // moves see the stored row.
        rsDiary->setValue(kDiet, entry.diet);
        rsDiary->setValue(kDate, Dates::toText(entry.day));
        rsDiary->setValue(kFeeling, entry.feeling);
        rsDiary->setValue(kHunger, entry.hunger);
        rsDiary->setValue(kText, entry.diaryText);
        rsDiary->setValue(kWhat, entry.answerWhat);
        rsDiary->setValue(kHow, entry.answerHow);
        rsDiary->commitEdit();
        return true;
    } catch (const std::exception& e) {
        // Any other failure is shown, and dropNewIfRefused gets the exception.
        Modal::tellFailure(e, QStringLiteral("Update Error"));
        dropNewIfRefused(e);
    }
    return false;
}

void frmDiaryHK::cmdNew_Click()
{
    trap("cmdNew_Click", [&](ErrorScope& scope) {
        scope.step(10);
        if (!rsDiary->addNew()) return;
        scope.step(20);
        SetFormNew();
        scope.step(30);
        SetRecordsNew();
        scope.step(40);
        setNewCaption();
        enterFirstBox();
    });
}

void frmDiaryHK::cmdUpt_Click()
{
    // The focused field has to accept its text before anything is stored.
    if (!focusedFieldAccepts()) return;
    // storing stays set until the method returns, early returns included, so a move during the
    // save asks nothing.
    QScopedValueRollback<bool> guard(storing, true);
    if (!storeEntry()) return;
    trap("cmdUpt_Click", [&](ErrorScope& scope) {
        scope.step(70);
        setRegularCaption();
        SetFormRegular();
        scope.step(80);
        Adodc1->refresh();
        BindControls();
    });
}

void frmDiaryHK::cmdCancel_Click() { cancelNewOrClose(); }

void frmDiaryHK::cmdDelete_Click()
{
    QScopedValueRollback<bool> guard(storing, true);
    // The first action deletes the stored row found by the diet and date as read; the second
    // starts a new entry through cmdNew_Click and restores the regular caption.
    deleteRecord(
        [this] {
            const int row = rsDiary->index();
            Diary::deleteEntry({rsDiary->valueAt(row, kDiet).toInt(), Dates::fromValue(rsDiary->valueAt(row, kDate))});
        },
        [this] {
            cmdNew_Click();
            setRegularCaption();
        });
}

qint32 frmDiaryHK::editorDiet() const { return G().gDietCode; }

void frmDiaryHK::cmdFind_Click()
{
    // The find starts from the current row's date.
    findDay([this] { return Dates::fromValue(rsDiary->value(kDate)); });
}

QDate frmDiaryHK::dateToRestore() const
{
    // What the picker showed when the user entered it (the entry's own date, if that is unknown).
    return TheDate.isValid() ? TheDate : (rsDiary->onRow() ? Dates::fromValue(rsDiary->value(kDate)) : QDate());
}

bool frmDiaryHK::dateTaken(const QDate& picked)
{
    // A check that fails is reported, and the date kept.
    bool taken = false;
    trap("CheckIfDateExists", [&] { taken = Diary::CheckIfDateExists(G().gDietCode, picked); });
    return taken;
}

void frmDiaryHK::dateAccepted(const QDate& picked) { showDate(picked); }

void frmDiaryHK::dateRefused(const QDate& back)
{
    showDate(back);
    // The new row's own date follows back only while adding with Delete disabled and a valid date
    // to return to.
    if (!cmdDelete->isEnabled() && rsDiary->isAdding() && back.isValid()) rsDiary->setValue(kDate, Dates::toText(back));
}

void frmDiaryHK::closeEvent(QCloseEvent* event)
{
    // Unsaved edits and an unsaved new entry go with the window, without a question.
    if (rsDiary->isEditing()) {
        // ignoreInput holds while the edit is dropped, so the answers' limit handler cuts nothing
        // from any text the cancel puts back.
        QScopedValueRollback<bool> guard(ignoreInput, true);
        rsDiary->cancelEdit();
    }
    DatedEditor::closeEvent(event);
}

/*
 * Builds a dialog of 42 check boxes, each with a "?" label, fills their captions from NUTRIENTS
 * sorted by Nut_Name, and ticks the current diet's tracked nutrients. Row i of rsNutrients, box i
 * and combo item i always stand for the same nutrient, so every handler passes positions between
 * them. The Rename and Defaults buttons reuse one row (label, combo, text box) and switch the
 * buttons between a normal mode and an editing mode, which is read back from the button captions.
 * Edits stay on the boxes until Save. Every handler but Exit/Cancel runs inside the trap.
 */
#include "diets/frmNutrientsHK.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "diets/DietStore.h"
#include "diets/TrackedNutrients.h"
#include "foods/frmNutrientInfo.h"
#include "platform/AppError.h"
#include "platform/KeyActions.h"
#include "platform/RecordCursor.h"
#include "platform/Values.h"
#include "platform/WindowParts.h"

namespace {
const QString kForm = QStringLiteral("frmNutrientsHK");

// The first box of each of the five columns; the columns are filled from top to bottom.
const int kColumnStarts[] = {0, 8, 16, 24, 33, 42};
}  // namespace

// The cursor exists before Form_Load reads it, and the controls exist before Form_Load fills them.
frmNutrientsHK::frmNutrientsHK(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    rsNutrients = new RecordCursor(this);
    buildControls();
    Form_Load();
}

void frmNutrientsHK::buildControls()
{
    auto* page = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Choose 9 nutrients to track..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading = Label1->font();
    heading.setBold(true);
    Label1->setFont(heading);
    page->addWidget(Label1);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    // Places box i by column: i = 20 falls in column 2 (16 ≤ 20 < 24) at row 4, in grid columns 4
    // and 5; i = 35 falls in column 4 (33 ≤ 35 < 42) at row 2, in grid columns 8 and 9.
    for (int i = 0; i < 42; ++i) {
        auto* info = new QLabel(QStringLiteral("?"), this);
        info->setObjectName(QStringLiteral("lblNutrientInfo(%1)").arg(i));
        // A click on the "?" opens the nutrient information window for the nutrient of its row.
        info->setCursor(Qt::PointingHandCursor);
        // The left-button press reaches eventFilter, which maps the label back to its index.
        info->installEventFilter(this);
        // Tab reaches it and Enter or Space opens it, as the click does.
        KeyActions::pressable(info, [this, i] { lblNutrientInfo_Click(i); });
        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("chkNutrient(%1)").arg(i));
        // As wide as its caption: the box answers clicks on its caption only.
        box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        lblNutrientInfo << info;
        chkNutrient << box;
        int column = 0;
        while (i >= kColumnStarts[column + 1]) ++column;
        const int row = i - kColumnStarts[column];
        grid->addWidget(info, row, column * 2);
        grid->addWidget(box, row, column * 2 + 1);
    }
    // The energy box is ticked before the toggled signals are connected at the loop below, so it
    // never enters chkNutrient_Click and is left out of intChecked; disabled, it cannot be
    // unticked.
    chkNutrient[TrackedNutrients::kEnergyIndex]->setChecked(true);
    chkNutrient[TrackedNutrients::kEnergyIndex]->setEnabled(false);
    // Grid columns 0 to 9 hold the five label-box pairs; column 10 takes the spare width so the
    // pairs stay packed to the left.
    grid->setColumnStretch(10, 1);
    for (int i = 0; i < 42; ++i)
        connect(chkNutrient[i], &QCheckBox::toggled, this, [this, i] { chkNutrient_Click(i); });
    page->addLayout(grid);

    auto* renameRow = new QHBoxLayout;
    lblRename = new QLabel(this);
    lblRename->setObjectName(QStringLiteral("lblRename"));
    cmbNutrients = new QComboBox(this);
    cmbNutrients->setObjectName(QStringLiteral("cmbNutrients"));
    txtrename = new QLineEdit(this);
    txtrename->setObjectName(QStringLiteral("txtrename"));
    // Ten characters is the longest display name a rename can give.
    txtrename->setMaxLength(10);
    renameRow->addWidget(lblRename);
    renameRow->addWidget(cmbNutrients);
    renameRow->addWidget(txtrename);
    renameRow->addStretch();
    page->addLayout(renameRow);
    connect(cmbNutrients, &QComboBox::currentIndexChanged, this, &frmNutrientsHK::cmbNutrients_Click);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // Hidden; it only mirrors intChecked as text after each click.
    Text1->hide();

    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& name, const QString& caption) {
        return WindowParts::addButton(buttons, this, name, caption);
    };
    cmdUpdate = button(QStringLiteral("cmdUpdate"), QStringLiteral("&Save"));
    cmdRename = button(QStringLiteral("cmdRename"), QStringLiteral("&Rename"));
    cmdDefaults = button(QStringLiteral("cmdDefaults"), QStringLiteral("&Defaults"));
    cmdCancel = button(QStringLiteral("cmdCancel"), QStringLiteral("&Exit"));
    page->addLayout(buttons);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmNutrientsHK::cmdUpdate_Click);
    connect(cmdRename, &QPushButton::clicked, this, &frmNutrientsHK::cmdRename_Click);
    connect(cmdDefaults, &QPushButton::clicked, this, &frmNutrientsHK::cmdDefaults_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNutrientsHK::cmdCancel_Click);
    // Starts with the rename row hidden and all buttons in their normal captions.
    setNormalMode();
}

void frmNutrientsHK::Form_Load()
{
    trap("Form_Load", [this](ErrorScope& scope) {
        scope.step(10);
        // Names the diet that is current globally, which is the one whose slots are loaded and
        // saved.
        setWindowTitle(QStringLiteral("Select nutrients: ") + G().gDietName);
        scope.step(20);
        InitializeRecordSet();
        scope.step(30);
        UpdateScreenFromFile();
        scope.step(40);
        LoadCombo();
    });
}

void frmNutrientsHK::InitializeRecordSet()
{
    // The Nut_Name order is what ties row i to box i; reloading after Save keeps the same order.
    rsNutrients->load(QStringLiteral("SELECT * FROM NUTRIENTS ORDER BY Nut_Name"));
}

void frmNutrientsHK::UpdateScreenFromFile()
{
    trap("UpdateScreenFromFile", [this](ErrorScope& scope) {
        scope.step(10);
        // Boxes address rows by position, so any row count other than 42 would mislabel or overrun
        // them; it is reported instead.
        if (rsNutrients->count() != chkNutrient.size())
            throw AppError(
                ErrNo::Database,
                QStringLiteral("NUTRIENTS holds %1 rows, not %2").arg(rsNutrients->count()).arg(chkNutrient.size()));
        for (int i = 0; i < chkNutrient.size(); ++i)
            chkNutrient[i]->setText(Values::text(rsNutrients->valueAt(i, QStringLiteral("User_Name"))));
        scope.step(20);
        const auto slotCodes = DietStore::trackedNutrients(G().gDietCode);
        // An empty answer means no diet is current, leaving only energy ticked.
        if (!slotCodes) return;  // no current diet: nothing is ticked
        for (const QString& code : *slotCodes) {
            // A slot code not found among the rows gives -1 and is skipped.
            const int row = rsNutrients->indexOf(QStringLiteral("Nut_Name"), code);
            // Ticking here fires chkNutrient_Click, so each loaded tick is counted in intChecked;
            // ticking the already-ticked energy box emits nothing.
            if (row >= 0) chkNutrient[row]->setChecked(true);
        }
    });
}

void frmNutrientsHK::LoadCombo()
{
    trap("LoadCombo", [this](ErrorScope& scope) {
        scope.step(10);
        // Blocked so that clearing and refilling do not run cmbNutrients_Click and overwrite
        // txtrename.
        const QSignalBlocker block(cmbNutrients);
        cmbNutrients->clear();
        for (int i = 0; i < rsNutrients->count(); ++i)
            cmbNutrients->addItem(rsNutrients->valueAt(i, QStringLiteral("User_Name")).toString());
        cmbNutrients->setCurrentIndex(0);
    });
}

// One flag per box in box order, the energy box included.
QList<bool> frmNutrientsHK::ticks() const
{
    QList<bool> ticked;
    for (QCheckBox* box : chkNutrient) ticked << box->isChecked();
    return ticked;
}

void frmNutrientsHK::chkNutrient_Click(int index)
{
    trap("chkNutrient_Click", [this, index](ErrorScope& scope) {
        scope.step(10);
        if (chkNutrient[index]->isChecked()) {
            ++intChecked;
            // On the tick one past kMaxTracked: if the person agrees, boxToGiveUp names another
            // box to untick (or -1 for none); otherwise the new tick is undone. Either
            // setChecked(false) re-enters this handler through toggled and decrements intChecked,
            // bringing the count back to kMaxTracked.
            if (intChecked > TrackedNutrients::kMaxTracked) {
                scope.step(20);
                if (TooManyMessage()) {
                    const int giveUp = TrackedNutrients::boxToGiveUp(ticks(), index);
                    if (giveUp >= 0) chkNutrient[giveUp]->setChecked(false);
                } else {
                    chkNutrient[index]->setChecked(false);
                }
            }
        } else {
            --intChecked;
        }
        scope.step(30);
        Text1->setText(QString::number(intChecked));
    });
}

bool frmNutrientsHK::TooManyMessage()
{
    return frmMessage::Show(QStringLiteral(
        "Maximum trackable nutrients is nine. Do you want to keep this nutrient and cancel a previous one ?,2"));
}

void frmNutrientsHK::cmbNutrients_Click()
{
    trap("cmbNutrients_Click", [this](ErrorScope& scope) {
        scope.step(10);
        // Acts only in Defaults mode, where txtrename is read-only, so choosing a nutrient during
        // Rename never replaces what was typed; the default name shown is the row's Nut_Name.
        if (!txtrename->isReadOnly() || cmbNutrients->currentIndex() < 0) return;
        rsNutrients->moveTo(cmbNutrients->currentIndex());
        txtrename->setText(rsNutrients->value(QStringLiteral("Nut_Name")).toString());
    });
}

// Leaves txtrename's read-only state alone; the Defaults and Cancel paths reset it themselves.
void frmNutrientsHK::setNormalMode()
{
    lblRename->hide();
    cmbNutrients->hide();
    txtrename->hide();
    cmdUpdate->setEnabled(true);
    cmdRename->setEnabled(true);
    cmdDefaults->setEnabled(true);
    cmdRename->setText(QStringLiteral("&Rename"));
    cmdDefaults->setText(QStringLiteral("&Defaults"));
    cmdCancel->setText(QStringLiteral("&Exit"));
}

void frmNutrientsHK::cmdRename_Click()
{
    trap("cmdRename_Click", [this](ErrorScope& scope) {
        scope.step(10);
        // The caption tells the mode: "&Rename" enters renaming with an empty box; "&OK" applies
        // the name.
        if (cmdRename->text() == QLatin1String("&Rename")) {
            cmdUpdate->setEnabled(false);
            cmdDefaults->setEnabled(false);
            cmdRename->setText(QStringLiteral("&OK"));
            cmdCancel->setText(QStringLiteral("&Cancel"));
            lblRename->setText(QStringLiteral("Rename"));
            lblRename->show();
            txtrename->setReadOnly(false);
            cmbNutrients->show();
            txtrename->show();
            txtrename->clear();
            txtrename->setFocus();
            return;
        }
        scope.step(20);
        // A blank name is refused and the window stays in rename mode.
        if (txtrename->text().trimmed().isEmpty()) {
            frmMessage::Show(QStringLiteral("Nutrient name cannot be left blank.,1"));
            return;
        }
        scope.step(30);
        const QString name = txtrename->text();
        setNormalMode();
        const int index = cmbNutrients->currentIndex();
        // Only the box caption changes; Save later writes every caption as a name. The combo
        // position is the box index.
        if (index >= 0 && index < chkNutrient.size()) chkNutrient[index]->setText(name);
    });
}

void frmNutrientsHK::cmdDefaults_Click()
{
    trap("cmdDefaults_Click", [this](ErrorScope& scope) {
        scope.step(10);
        if (cmdDefaults->text() == QLatin1String("&Defaults")) {
            cmdUpdate->setEnabled(false);
            cmdRename->setEnabled(false);
            cmdCancel->setText(QStringLiteral("&Cancel"));
            lblRename->setText(QStringLiteral("Default"));
            lblRename->show();
            cmbNutrients->show();
            txtrename->setReadOnly(true);
            txtrename->show();
            {
                // The index is set with signals blocked, and the handler is then called directly,
                // so the box shows the first nutrient's code even when the combo was already at 0
                // and would emit nothing.
                const QSignalBlocker block(cmbNutrients);
                cmbNutrients->setCurrentIndex(0);
            }
            cmbNutrients_Click();
            cmdDefaults->setText(QStringLiteral("&OK"));
            return;
        }
        scope.step(20);
        const QString code = txtrename->text();
        setNormalMode();
        // Writable again so that a later Rename can type.
        txtrename->setReadOnly(false);
        const int index = cmbNutrients->currentIndex();
        if (index >= 0 && index < chkNutrient.size()) chkNutrient[index]->setText(code);
    });
}

void frmNutrientsHK::cmdCancel_Click()
{
    // In an editing mode the button reads "&Cancel" and leaves the mode without touching any
    // caption; otherwise it closes the window.
    if (cmdCancel->text() == QLatin1String("&Cancel")) {
        setNormalMode();
        txtrename->setReadOnly(false);
        return;
    }
    close();
}

void frmNutrientsHK::CheckAmountChosen()
{
    trap("CheckAmountChosen", [this](ErrorScope&) {
        // Each box topUp names is ticked through chkNutrient_Click, so intChecked follows.
        for (int index : TrackedNutrients::topUp(ticks())) chkNutrient[index]->setChecked(true);
    });
}

void frmNutrientsHK::cmdUpdate_Click()
{
    trap("cmdUpdate_Click", [this](ErrorScope& scope) {
        scope.step(10);
        // The top-up runs first so that the ticks read below already include the boxes it added.
        CheckAmountChosen();
        scope.step(20);
        QStringList codes, names;
        for (int i = 0; i < rsNutrients->count(); ++i)
            codes << Values::text(rsNutrients->valueAt(i, QStringLiteral("Nut_Name")));
        for (QCheckBox* box : chkNutrient) names << box->text();
        const QStringList slotCodes = TrackedNutrients::slotsFrom(codes, ticks());
        scope.step(30);
        // A non-empty problem stops the Save before anything is written.
        const QString problem = TrackedNutrients::nameProblem(names);
        if (!problem.isEmpty()) {
            frmMessage::Show(problem);
            return;
        }
        scope.step(40);
        // Names and slots go to the globally current diet, the same one whose slots were ticked at
        // load.
        DietStore::saveTrackedNutrients(G().gDietCode, names, slotCodes);
        scope.step(50);
        GetNutrientInfo(slotCodes);
        GetNutrientNames(slotCodes);
        scope.step(60);
        // Reloads the rows and the combo so they carry the names just saved.
        InitializeRecordSet();
        LoadCombo();
    });
}

void frmNutrientsHK::lblNutrientInfo_Click(int index)
{
    trap("lblNutrientInfo_Click", [this, index](ErrorScope& scope) {
        scope.step(10);
        rsNutrients->moveTo(index);
        scope.step(20);
        // The four members are set before the information window is shown, which reads them.
        OriginalNutrient = Values::text(rsNutrients->value(QStringLiteral("Nut_Name")));
        InfoNutrient = Values::text(rsNutrients->value(QStringLiteral("User_Name")));
        NutUnit = Values::text(rsNutrients->value(QStringLiteral("Units")));
        InfoText = rsNutrients->value(QStringLiteral("Nutrient_Desc")).toString();
        scope.step(30);
        NutrientInfoRequest request{InfoNutrient, OriginalNutrient, InfoText, NutUnit, {}};
        // Besides the four named values, the request carries every column of the row under its
        // column name.
        for (int c = 0; c < rsNutrients->columns().size(); ++c)
            request.row.insert(rsNutrients->columns()[c], rsNutrients->value(c));
        frmNutrientInfo::Show(QStringLiteral("NutrientsHK"), request);
    });
}

bool frmNutrientsHK::eventFilter(QObject* watched, QEvent* event)
{
    // A left press on one of the "?" labels opens its information and is consumed; for any other
    // object indexOf gives -1 and the event passes on.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const int index = int(lblNutrientInfo.indexOf(qobject_cast<QLabel*>(watched)));
        if (index >= 0) {
            lblNutrientInfo_Click(index);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

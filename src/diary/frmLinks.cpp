#include "diary/frmLinks.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>

#include "app/GlobalVariables.h"
#include "app/Internet.h"
#include "app/frmMessage.h"
#include "diary/LinksStore.h"
#include "diary/frmAddUptDelLinks.h"
#include "platform/ChoiceList.h"
#include "platform/Database.h"
#include "platform/DrawnPicture.h"
#include "platform/KeyActions.h"
#include "platform/LongText.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/RecordCursor.h"
#include "platform/StoredTextBox.h"
#include "platform/WindowParts.h"
#include "platform/WindowRegistry.h"

namespace {
const QString kForm = QStringLiteral("frmLinks");
constexpr int kRowRole = Qt::UserRole;
}  // namespace

frmLinks::frmLinks(QWidget* parent) : RecordEditor(kForm, parent)
{
    rsLinks = new RecordCursor(this);
    rsLinks->setObjectName(QStringLiteral("rsLinks"));
    rsLinks->setRows(Links::columns(), {});
    buildControls();
    attachCursor(rsLinks, Adodc1);

    connect(txtLinkName, &QLineEdit::textChanged, this, &frmLinks::txtLinkName_Change);
    // A click on the selected row moves the current row back to it after the navigator moved away.
    connect(dlsLinks, &QListWidget::itemClicked, this, &frmLinks::dlsLinks_Click);
    connect(dlsLinks, &QListWidget::currentRowChanged, this, &frmLinks::dlsLinks_Click);
    connect(dlsLinks, &QListWidget::itemDoubleClicked, this, &frmLinks::dlsLinks_DblClick);
    KeyActions::chooseOnEnter(dlsLinks, [this] { dlsLinks_DblClick(); });
    // Down leads from the name into the list; Enter in the name opens nothing.
    KeyActions::leadInto(txtLinkName, dlsLinks);
    connect(cmdNew, &QPushButton::clicked, this, &frmLinks::cmdNew_Click);
    connect(cmdUpt, &QPushButton::clicked, this, &frmLinks::cmdUpt_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmLinks::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLinks::cmdCancel_Click);
    Form_Load();
}

void frmLinks::buildControls()
{
    resize(560, 460);
    auto* layout = new QGridLayout(this);
    auto* nameLabel = new QLabel(QStringLiteral("Link Name:"), this);
    txtLinkName = new QLineEdit(this);
    txtLinkName->setObjectName(QStringLiteral("txtLinkName"));
    txtLinkName->setMaxLength(Db::kMaxSearchText);
    nameLabel->setBuddy(txtLinkName);
    layout->addWidget(nameLabel, 0, 0);
    layout->addWidget(txtLinkName, 1, 0);

    // No link is selected until the person picks one: Save and Delete ask for a choice until then.
    dlsLinks = new ChoiceList(this);
    dlsLinks->setObjectName(QStringLiteral("dlsLinks"));
    dlsLinks->setSelectionMode(QAbstractItemView::SingleSelection);
    dlsLinks->setMouseTracking(true);
    dlsLinks->viewport()->installEventFilter(this);
    layout->addWidget(dlsLinks, 2, 0);
    auto* hint = new QLabel(QStringLiteral("* Double click on a link to go there"), this);
    layout->addWidget(hint, 3, 0);

    auto* commentLabel = new QLabel(QStringLiteral("Comments:"), this);
    txtComments = new StoredTextBox(this);
    txtComments->setObjectName(QStringLiteral("txtComments"));
    txtComments->setReadOnly(true);
    txtComments->setTabChangesFocus(true);
    commentLabel->setBuddy(txtComments);
    layout->addWidget(commentLabel, 0, 1);
    layout->addWidget(txtComments, 1, 1, 3, 1);

    Adodc1 = NavigatorBar::inLayout(QStringLiteral("Adodc1"), this);
    // Blank until a set with rows is shown; an empty set keeps the caption it had.
    Adodc1->setCaption([this](const RecordCursor& cursor) {
        if (cursor.count() == 0 || !cursor.onRow()) return Adodc1->text();
        return QStringLiteral("Links Record: %1 out of %2").arg(cursor.index() + 1).arg(cursor.count());
    });
    layout->addWidget(Adodc1, 4, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    cmdNew = WindowParts::addButton(buttons, this, QStringLiteral("cmdNew"), QStringLiteral("&New"));
    cmdUpt = WindowParts::addButton(buttons, this, QStringLiteral("cmdUpt"), QStringLiteral("&Save"));
    cmdDelete = WindowParts::addButton(buttons, this, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdCancel = WindowParts::addButton(buttons, this, QStringLiteral("cmdCancel"), ExitCaption);
    layout->addLayout(buttons, 5, 0, 1, 2);
    layout->setRowStretch(2, 1);
    // Strips along the top and the bottom edge, in the layout's margins.
    DrawnPicture::edge(this, QStringLiteral("Image1"), Qt::TopEdge, 5)
        ->fill(QColor(70, 120, 170), QColor(170, 200, 225), DrawnPicture::Direction::Across);
    DrawnPicture::edge(this, QStringLiteral("Image2"), Qt::BottomEdge, 5)
        ->fill(QColor(170, 200, 225), QColor(70, 120, 170), DrawnPicture::Direction::Across);
}

bool frmLinks::eventFilter(QObject* watched, QEvent* event)
{
    if (dlsLinks && watched == dlsLinks->viewport() && event->type() == QEvent::MouseMove)
        dlsLinks_MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
    return RecordEditor::eventFilter(watched, event);
}

void frmLinks::Form_Load()
{
    trap("Form_Load", [&](ErrorScope& scope) {
        scope.step(10);
        setWindowTitle(QStringLiteral("Links: ") + G().gDietName);
        scope.step(20);
        InitializeRecordSet();
    });
}

void frmLinks::InitializeRecordSet()
{
    trap("InitializeRecordSet", [&](ErrorScope& scope) {
        scope.step(10);
        QList<QVariantList> rows = Links::links(G().gDietCode, txtLinkName->text());
        scope.step(20);
        rsLinks->setRows(Links::columns(), rows);
        scope.step(30);
        BindLinks();
    });
}

void frmLinks::BindLinks()
{
    QScopedValueRollback<bool> guard(ignoreInput, true);
    dlsLinks->clear();
    // An address of any length is laid out only as far as a row shows it; the row's link keeps it whole.
    // A byte that is no character shows as one U+FFFD, as the dialog's address box draws it.
    for (int row = 0; row < rsLinks->count(); ++row) {
        const QString url = LongText::readable(LongText::line(rsLinks->valueAt(row, QStringLiteral("URL")).toString()));
        auto* item = new QListWidgetItem(url, dlsLinks);
        item->setData(kRowRole, row);
        item->setToolTip(url);
    }
    dlsLinks->setCurrentRow(-1);
    dlsLinks->clearSelection();
    dlsLinks->setToolTip(QString());
    rsLinks_MoveComplete();
}

void frmLinks::txtLinkName_Change()
{
    trap("txtLinkName_Change", [&] { InitializeRecordSet(); });
}

void frmLinks::dlsLinks_Click()
{
    if (ignoreInput) return;
    trap("dlsLinks_Click", [&](ErrorScope& scope) {
        scope.step(10);
        QListWidgetItem* item = dlsLinks->currentItem();
        if (!item) return;
        scope.step(20);
        rsLinks->moveTo(item->data(kRowRole).toInt());
    });
}

void frmLinks::dlsLinks_DblClick()
{
    trap("dlsLinks_DblClick", [&](ErrorScope& scope) {
        scope.step(10);
        if (!SetRecordOnList()) return;
        const int row = dlsLinks->currentItem()->data(kRowRole).toInt();
        if (row >= rsLinks->count()) return;
        scope.step(20);
        G().gURL = urlAt(row);
        scope.step(30);
        // Only a web or mail address opens; anything else is refused with a message.
        gotoweb();
    });
}

void frmLinks::dlsLinks_MouseMove(const QPoint& position)
{
    // The view's own hit test names the row under the pointer; below the last row there is none.
    QListWidgetItem* item = dlsLinks->itemAt(position);
    dlsLinks->setToolTip(item ? item->text() : QString());
}

void frmLinks::rsLinks_MoveComplete()
{
    trap("rsLinks_MoveComplete", [&](ErrorScope& scope) {
        scope.step(10);
        WindowParts::showStoredText(
            txtComments, rsLinks->onRow() ? rsLinks->value(QStringLiteral("Comments")).toString() : QString());
    });
}

void frmLinks::GetData()
{
    trap("GetData", [&](ErrorScope& scope) {
        scope.step(10);
        QListWidgetItem* item = dlsLinks->currentItem();
        const int row = item ? item->data(kRowRole).toInt() : -1;
        TheURL = item ? urlAt(row) : QString();
        scope.step(20);
        // The chosen link's own whole comment, not the comment box's: the navigator may have moved the
        // current row away from the chosen one, and a Save would then store another link's comment.
        TheComments = item ? rsLinks->valueAt(row, QStringLiteral("Comments")).toString() : QString();
    });
}

bool frmLinks::SetRecordOnList() const
{
    QListWidgetItem* item = dlsLinks->currentItem();
    return item && item->isSelected();
}

QString frmLinks::urlAt(int row) const
{
    // The list holds an address's beginning; a longer one is read whole when it is used.
    const QString start = rsLinks->valueAt(row, QStringLiteral("URL")).toString();
    if (start.size() < Links::kAddressRead) return start;
    return Links::address(rsLinks->valueAt(row, QStringLiteral("DietCode")).toInt(),
                          rsLinks->valueAt(row, QStringLiteral("LinkRow")).toLongLong());
}

void frmLinks::openEditor(const QString& caller)
{
    // Read again, the list has no selected row and its first link is current.
    if (frmAddUptDelLinks::Open({caller, TheURL, TheComments})) InitializeRecordSet();
}

void frmLinks::cmdNew_Click()
{
    trap("cmdNew_Click", [&] { openEditor(QStringLiteral("Add")); });
}

void frmLinks::cmdUpt_Click()
{
    trap("cmdUpt_Click", [&] {
        if (!SetRecordOnList()) {
            frmMessage::Show(QStringLiteral(" Please select a record form the list.,1"));
            return;
        }
        GetData();
        openEditor(QStringLiteral("Update"));
    });
}

void frmLinks::cmdDelete_Click()
{
    trap("cmdDelete_Click", [&] {
        if (!SetRecordOnList()) {
            frmMessage::Show(QStringLiteral(" Please select a record form the list.,1"));
            return;
        }
        GetData();
        openEditor(QStringLiteral("Delete"));
    });
}

void frmLinks::cmdCancel_Click()
{
    trap("cmdCancel_Click", [&] { close(); });
}

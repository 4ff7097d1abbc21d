/*
 * Adds, changes or deletes one link of the current diet (G().gDietCode) through the Links store,
 * according to the mode of the request it is opened with. Open reuses the registered window,
 * stores the request and runs Form_Load, which picks the add, update or delete set-up. That set-up
 * writes the action button's caption, and cmdAction_Click later chooses its write by that caption,
 * so the caption carries the mode from loading to clicking. accept() is reached only after the
 * chosen write returns; a write that throws leaves the dialog open with what was typed.
 */
#include "diary/frmAddUptDelLinks.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

#include "app/GlobalVariables.h"
#include "diary/LinksStore.h"
#include "platform/AppError.h"
#include "platform/DrawnPicture.h"
#include "platform/ModalSeam.h"
#include "platform/StoredTextBox.h"
#include "platform/WindowParts.h"
#include "platform/WindowRegistry.h"

namespace {
const QString kForm = QStringLiteral("frmAddUptDelLinks");
const ErrorTrap trap{kForm, ErrorScope::Log};
}  // namespace

frmAddUptDelLinks::frmAddUptDelLinks(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    resize(460, 300);
    auto* layout = new QGridLayout(this);
    auto* urlLabel = new QLabel(QStringLiteral("URL"), this);
    txtURL = new QLineEdit(this);
    txtURL->setObjectName(QStringLiteral("txtURL"));
    // An address has no length limit: a pasted one is taken whole.
    txtURL->setMaxLength(std::numeric_limits<int>::max());
    urlLabel->setBuddy(txtURL);
    auto* commentLabel = new QLabel(QStringLiteral("Comments"), this);
    txtComments = new StoredTextBox(this);
    txtComments->setObjectName(QStringLiteral("txtComments"));
    txtComments->setTabChangesFocus(true);
    commentLabel->setBuddy(txtComments);
    layout->addWidget(urlLabel, 0, 0);
    layout->addWidget(txtURL, 1, 0);
    layout->addWidget(commentLabel, 2, 0);
    layout->addWidget(txtComments, 3, 0);

    auto* buttons = new QHBoxLayout;
    cmdAction = new QPushButton(this);
    cmdAction->setObjectName(QStringLiteral("cmdAction"));
    // Not auto-default, so focusing it does not make it the default button and Enter in a box does
    // not press it.
    cmdAction->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(cmdAction);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons, 4, 0);
    // Strips along the top and the bottom edge, in the layout's margins.
    DrawnPicture::edge(this, QStringLiteral("Image1"), Qt::TopEdge, 5)
        ->fill(QColor(70, 120, 170), QColor(170, 200, 225), DrawnPicture::Direction::Across);
    DrawnPicture::edge(this, QStringLiteral("Image2"), Qt::BottomEdge, 5)
        ->fill(QColor(170, 200, 225), QColor(70, 120, 170), DrawnPicture::Direction::Across);
    // The comments row takes any extra height when the dialog grows.
    layout->setRowStretch(3, 1);

    connect(cmdAction, &QPushButton::clicked, this, &frmAddUptDelLinks::cmdAction_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddUptDelLinks::cmdCancel_Click);
}

// The registry gives back the same window each time, so the new request replaces the last one and
// Form_Load sets the caption and boxes again before every showing.
bool frmAddUptDelLinks::Open(const LinkRequest& request)
{
    frmAddUptDelLinks* dialog = WindowRegistry::instance<frmAddUptDelLinks>();
    dialog->m_request = request;
    dialog->Form_Load();
    // Accepted only through accept() in cmdAction_Click; Cancel, Escape or closing the window
    // answer false.
    return Modal::exec(dialog) == QDialog::Accepted;
}

void frmAddUptDelLinks::Form_Load()
{
    trap("Form_Load", [&](ErrorScope& scope) {
        scope.step(10);
        const QString& mode = m_request.mode;
        // Any mode other than "Update" or "Delete", an empty one included, opens the dialog for
        // adding.
        if (mode == QLatin1String("Update")) {
            setWindowTitle(QStringLiteral("Update links: ") + G().gDietName);
            SetFormForUpdate();
        } else if (mode == QLatin1String("Delete")) {
            setWindowTitle(QStringLiteral("Delete from links: ") + G().gDietName);
            SetFormForDelete();
        } else {
            setWindowTitle(QStringLiteral("Add to links: ") + G().gDietName);
            SetFormForAddNew();
        }
    });
}

void frmAddUptDelLinks::SetFormForAddNew()
{
    trap("SetFormForAddNew", [&] {
        cmdAction->setText(QStringLiteral("&Add"));
        txtURL->setReadOnly(false);
        WindowParts::showStoredText(txtURL, QString());
    });
}

void frmAddUptDelLinks::SetFormForUpdate()
{
    trap("SetFormForUpdate", [&] {
        cmdAction->setText(QStringLiteral("&Save"));
        // An address or comment of any length can be changed, and what was not changed is stored
        // again as it was.
        txtURL->setReadOnly(false);
        // m_request.url stays as given: UpdateRecordset uses it both to tell whether anything
        // changed and to find the rows to rewrite.
        WindowParts::showStoredText(txtURL, m_request.url);
        txtComments->setReadOnly(false);
        WindowParts::showStoredText(txtComments, m_request.comments);
    });
}

void frmAddUptDelLinks::SetFormForDelete()
{
    trap("SetFormForDelete", [&] {
        cmdAction->setText(QStringLiteral("&Delete"));
        txtURL->setReadOnly(true);
        // The delete reads its address back from this read-only box, so it is the address the
        // request gave.
        WindowParts::showStoredText(txtURL, m_request.url);
        txtComments->setReadOnly(true);
        WindowParts::showStoredText(txtComments, m_request.comments);
    });
}

bool frmAddUptDelLinks::AddEntry()
{
    // done is set only after the write returns, so a write that throws answers false and
    // cmdAction_Click returns without closing.
    bool done = false;
    trap("AddEntry", [&](ErrorScope& scope) {
        scope.step(10);
        Links::addLink(G().gDietCode, WindowParts::storedText(txtURL), WindowParts::storedText(txtComments));
        done = true;
    });
    return done;
}

bool frmAddUptDelLinks::UpdateRecordset()
{
    bool done = false;
    trap("UpdateRecordset", [&](ErrorScope& scope) {
        scope.step(10);
        const QString url = WindowParts::storedText(txtURL);
        const QString comments = WindowParts::storedText(txtComments);
        // Nothing changed writes nothing: the address may be stored again with a comment of its own,
        // which writing this link's comment back would overwrite.
        if (url != m_request.url || comments != m_request.comments)
            Links::updateLinks(G().gDietCode, m_request.url, url, comments);
        // Also true when nothing was written, so an unchanged Save closes the dialog as accepted
        // and Open answers true.
        done = true;
    });
    return done;
}

void frmAddUptDelLinks::cmdAction_Click()
{
    trap("cmdAction_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // The caption the set-up method wrote chooses the write; a caption matching none of the
        // three writes nothing and still closes as accepted.
        const QString action = cmdAction->text();
        if (action == QLatin1String("&Add")) {
            // A write that did not finish returns before accept(), keeping the dialog open.
            if (!AddEntry()) return;
        } else if (action == QLatin1String("&Save")) {
            if (!UpdateRecordset()) return;
        } else if (action == QLatin1String("&Delete")) {
            scope.step(20);
            // Every link of the diet stored with this address goes: two rows holding the same
            // address are both deleted, not only the one selected.
            Links::deleteLinks(G().gDietCode, WindowParts::storedText(txtURL));
        }
        scope.step(40);
        accept();
    });
}

// Nothing is written, and Open answers false.
void frmAddUptDelLinks::cmdCancel_Click() { reject(); }

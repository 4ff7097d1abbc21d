// The links window and its edit dialog driven as a person would: the prefix filter with quotes and
// pattern characters, duplicates, the comment and navigator, the tooltip of the row under the
// pointer, opening through the desktop, and adding, changing and deleting links; checks what the
// windows show and what LINKS holds.

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "diary/LinksStore.h"
#include "diary/frmAddUptDelLinks.h"
#include "diary/frmConversion2.h"
#include "diary/frmDiaryHK.h"
#include "diary/frmLinks.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/LongText.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/RecordCursor.h"
#include "platform/StoredTextBox.h"
#include "platform/WindowParts.h"
#include "platform/WindowRegistry.h"
#include "shell/frmMenu.h"

using namespace TestSupport;

namespace {
constexpr qint32 kDiet = 7;

void addLink(const QString& url, const QString& comments = QString(), qint32 diet = kDiet)
{
    Db::run(QStringLiteral("INSERT INTO LINKS (DietCode, URL, Comments) VALUES (?, ?, ?)"), {diet, url, comments});
}

QStringList storedLinks(qint32 diet = kDiet)
{
    QSqlQuery query =
        Db::run(QStringLiteral("SELECT URL, Comments FROM LINKS WHERE DietCode = ? ORDER BY URL, Comments"), {diet});
    QStringList links;
    while (Db::next(query)) links << query.value(0).toString() + QLatin1Char('|') + query.value(1).toString();
    return links;
}

frmLinks* openLinks() { return WindowRegistry::show<frmLinks>(); }

QStringList listed(frmLinks* w)
{
    QStringList urls;
    for (int i = 0; i < w->dlsLinks->count(); ++i) urls << w->dlsLinks->item(i)->text();
    return urls;
}

QPoint rowCentre(frmLinks* w, int row) { return w->dlsLinks->visualItemRect(w->dlsLinks->item(row)).center(); }
// Inside the list near a row's left end, for a row wider than the list.
QPoint rowStart(frmLinks* w, int row) { return {10, rowCentre(w, row).y()}; }

void clickRow(frmLinks* w, int row)
{
    QTest::mouseClick(w->dlsLinks->viewport(), Qt::LeftButton, {}, rowCentre(w, row));
}

void moveOver(frmLinks* w, const QPoint& at) { QTest::mouseMove(w->dlsLinks->viewport(), at); }

// Answers the edit dialog: checks its mode, types the given texts (unless null) and presses a button.
struct DialogAnswer {
    QString caption, action, url, comments;
    bool readOnly = false;
};
void answerDialog(const DialogAnswer& expected, const QString& typeUrl, const QString& typeComments,
                  const QString& press = QStringLiteral("cmdAction"))
{
    answerNext([=](QDialog* dialog) {
        auto* d = qobject_cast<frmAddUptDelLinks*>(dialog);
        if (!d) qFatal("expected the link dialog, got %s", qPrintable(dialog->objectName()));
        QCOMPARE(d->windowTitle(), expected.caption);
        QCOMPARE(d->cmdAction->text(), expected.action);
        QCOMPARE(d->txtURL->text(), expected.url);
        QCOMPARE(d->txtComments->toPlainText(), expected.comments);
        QCOMPARE(d->txtURL->isReadOnly(), expected.readOnly);
        QCOMPARE(d->txtComments->isReadOnly(), expected.readOnly);
        if (!typeUrl.isNull()) type(d, QStringLiteral("txtURL"), typeUrl);
        if (!typeComments.isNull()) d->txtComments->setPlainText(typeComments);
        click(d, press);
    });
}
}  // namespace

class TestLinks : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init()
    {
        // A row named after a UTF-16 encoding runs on a file whose texts are stored in it.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        if (tag.startsWith(QLatin1String("UTF-16")))
            fixture.initShipped(tag);
        else
            fixture.initEmpty();
        G().gDietCode = kDiet;
        G().gDietName = QStringLiteral("Sample");
    }
    void cleanup() { fixture.cleanup(); }

    void emptyListAsksForASelection();
    void filterIsAPrefix_data();
    void filterIsAPrefix();
    void overLongFilterIsCut();
    void selectionShowsTheComment();
    void theDialogOpensOnTheChosenLinkWhole_data();
    void theDialogOpensOnTheChosenLinkWhole();
    void aLongCommentIsShownWholeAndKeptWhole();
    void aCommentInOtherBytesKeepsThem();
    void longAddressesShowTheirBeginning();
    void textsAreKeptWholeInTheDialog();
    void aPastedLongAddressIsStoredWhole();
    void aPasteOfNothingDoesNothing_data();
    void aPasteOfNothingDoesNothing();
    void tooltipNamesTheRowUnderThePointer();
    void doubleClickOpensTheAddress();
    void onlyWebAndMailAddressesOpen_data();
    void onlyWebAndMailAddressesOpen();
    void addingStoresWhatWasTyped();
    void theListIsReadAgainWithNoSelection_data();
    void theListIsReadAgainWithNoSelection();
    void focusComingBackChoosesNothing_data();
    void focusComingBackChoosesNothing();
    void changeAndDeleteActOnEveryCopy();
    void anAddressInOtherBytesKeepsThem_data();
    void anAddressInOtherBytesKeepsThem();
    void refusedAddKeepsTheDialog();
    void menuOpensTheThreeWindows();
};

void TestLinks::emptyListAsksForASelection()
{
    addLink(QStringLiteral("http://other.diet"), QString(), kDiet + 1);
    frmLinks* w = openLinks();
    QCOMPARE(w->windowTitle(), QStringLiteral("Links: Sample"));
    QVERIFY(listed(w).isEmpty());
    QCOMPARE(w->txtComments->toPlainText(), QString());
    QCOMPARE(w->Adodc1->text(), QString());
    for (const char* button : {"cmdUpt", "cmdDelete"}) {
        QString text;
        answerMessage(true, &text);
        click(w, QString::fromLatin1(button));
        QCOMPARE(text, QStringLiteral(" Please select a record form the list."));
    }
    answerDialog({QStringLiteral("Add to links: Sample"), QStringLiteral("&Add"), QString(), QString()}, QString(),
                 QString(), QStringLiteral("cmdCancel"));
    click(w, QStringLiteral("cmdNew"));
    QCOMPARE(storedLinks().size(), 0);
    click(w, QStringLiteral("cmdCancel"));
    QTRY_VERIFY(!WindowRegistry::existing<frmLinks>());
}

void TestLinks::filterIsAPrefix_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    const QStringList all = {"",    "50%off.com", "http://a.com", "http://a.com", "HTTP://c.net", "http://it's.org",
                             "x_y", "xzy"};
    QTest::newRow("empty") << "" << all;
    QTest::newRow("prefix, any case") << "http://"
                                      << QStringList{"http://a.com", "http://a.com", "HTTP://c.net", "http://it's.org"};
    QTest::newRow("quote") << "http://it'" << QStringList{"http://it's.org"};
    QTest::newRow("percent lists all") << "%" << all;
    QTest::newRow("underscore is any one character") << "x_" << QStringList{"x_y", "xzy"};
    QTest::newRow("percent inside") << "50%" << QStringList{"50%off.com"};
    QTest::newRow("nothing") << "zzz" << QStringList{};
}

void TestLinks::filterIsAPrefix()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    for (const char* url :
         {"http://a.com", "HTTP://c.net", "http://it's.org", "x_y", "xzy", "50%off.com", "http://a.com", ""})
        addLink(QString::fromLatin1(url), QStringLiteral("about ") + QString::fromLatin1(url));
    addLink(QStringLiteral("http://a.com/other"), QString(), kDiet + 1);
    frmLinks* w = openLinks();
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Links Record: 1 out of 8"));
    click(w, QStringLiteral("Last"));
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Links Record: 8 out of 8"));
    type(w, QStringLiteral("txtLinkName"), filter);
    QCOMPARE(listed(w), expected);
    QVERIFY(w->dlsLinks->selectedItems().isEmpty());
    if (expected.isEmpty()) {
        // The caption keeps what it said, the comment box empties.
        QCOMPARE(w->Adodc1->text(), QStringLiteral("Links Record: 8 out of 8"));
        QCOMPARE(w->txtComments->toPlainText(), QString());
    } else {
        // A new filter rebuilds the list on its first row; an unchanged one leaves it.
        QCOMPARE(w->Adodc1->text(), filter.isEmpty()
                                        ? QStringLiteral("Links Record: 8 out of 8")
                                        : QStringLiteral("Links Record: 1 out of %1").arg(expected.size()));
        if (!filter.isEmpty()) QCOMPARE(w->txtComments->toPlainText(), QStringLiteral("about ") + expected.first());
    }
}

void TestLinks::overLongFilterIsCut()
{
    const QString address = QStringLiteral("http://") + QString(2000, QLatin1Char('a'));
    addLink(address);
    frmLinks* w = openLinks();
    // Pasted text longer than the box takes is cut, and the cut filter still finds by prefix.
    w->txtLinkName->setFocus();
    w->txtLinkName->insert(QStringLiteral("http://") + QString(60000, QLatin1Char('a')));
    QCOMPARE(w->txtLinkName->text().size(), Db::kMaxSearchText);
    QCOMPARE(listed(w), QStringList{LongText::line(address)});
}

void TestLinks::selectionShowsTheComment()
{
    addLink(QStringLiteral("http://a.com"), QStringLiteral("first <b>bold</b>"));
    addLink(QStringLiteral("http://b.com"), QStringLiteral("second"));
    addLink(QStringLiteral("http://c.com"), QStringLiteral("third"));
    frmLinks* w = openLinks();
    clickRow(w, 1);
    QCOMPARE(w->txtComments->toPlainText(), QStringLiteral("second"));
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Links Record: 2 out of 3"));
    // The navigator moves the current row, not the selection: Save opens on the selected link.
    click(w, QStringLiteral("Last"));
    QCOMPARE(w->txtComments->toPlainText(), QStringLiteral("third"));
    answerDialog({QStringLiteral("Update links: Sample"), QStringLiteral("&Save"), QStringLiteral("http://b.com"),
                  QStringLiteral("second")},
                 QString(), QString(), QStringLiteral("cmdCancel"));
    click(w, QStringLiteral("cmdUpt"));
    // A click on the selected row brings the current row back to it.
    clickRow(w, 1);
    QCOMPARE(w->txtComments->toPlainText(), QStringLiteral("second"));
    // The keyboard selects as well.
    w->dlsLinks->setFocus();
    QTest::keyClick(w->dlsLinks, Qt::Key_Up);
    QCOMPARE(w->txtComments->toPlainText(), QStringLiteral("first <b>bold</b>"));
}

void TestLinks::theDialogOpensOnTheChosenLinkWhole_data()
{
    QTest::addColumn<int>("command");  // the access key of the window's button and of the dialog's action
    QTest::addColumn<bool>("twin");    // the chosen address stored a second time, with a comment of its own
    QTest::addColumn<QStringList>("storedAfter");
    const QStringList all = {"http://one.org|c-one", "http://three.org|c-three", "http://two.org|c-two"};
    QTest::newRow("Save, nothing typed") << int(Qt::Key_S) << false << all;
    QTest::newRow("Save, nothing typed, the address stored twice")
        << int(Qt::Key_S) << true << QStringList{all[0], all[1], "http://three.org|c-three again", all[2]};
    QTest::newRow("Delete") << int(Qt::Key_D) << false << QStringList{all[0], all[2]};
}

// After the navigator has moved away from the chosen link, the comment box shows the navigator's row
// and the list keeps its choice; Save and Delete open the dialog on the chosen link, its own address
// with its own comment, and act on that link alone.
void TestLinks::theDialogOpensOnTheChosenLinkWhole()
{
    QFETCH(int, command);
    QFETCH(bool, twin);
    QFETCH(QStringList, storedAfter);
    addLink(QStringLiteral("http://one.org"), QStringLiteral("c-one"));
    addLink(QStringLiteral("http://two.org"), QStringLiteral("c-two"));
    addLink(QStringLiteral("http://three.org"), QStringLiteral("c-three"));
    if (twin) addLink(QStringLiteral("http://three.org"), QStringLiteral("c-three again"));
    frmLinks* w = openLinks();
    activate(w);
    w->dlsLinks->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->dlsLinks, Qt::Key_Down);
    QTest::keyClick(w->dlsLinks, Qt::Key_Down);
    QCOMPARE(w->dlsLinks->selectedItems().value(0)->text(), QStringLiteral("http://three.org"));
    QCOMPARE(w->txtComments->toPlainText(), QStringLiteral("c-three"));
    w->Adodc1->First->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->Adodc1->First, Qt::Key_Space);
    QCOMPARE(w->txtComments->toPlainText(), QStringLiteral("c-one"));
    QCOMPARE(w->dlsLinks->selectedItems().value(0)->text(), QStringLiteral("http://three.org"));

    QString url, comments;
    answerNext([&](QDialog* dialog) {
        auto* d = qobject_cast<frmAddUptDelLinks*>(dialog);
        QVERIFY(d);
        url = WindowParts::storedText(d->txtURL);
        comments = WindowParts::storedText(d->txtComments);
        activate(d);
        QTest::keyClick(d, Qt::Key(command), Qt::AltModifier);
        QTRY_VERIFY(!d->isVisible());
    });
    pressAccessKey(Qt::Key(command));
    QCOMPARE(url, QStringLiteral("http://three.org"));
    QCOMPARE(comments, QStringLiteral("c-three"));
    QCOMPARE(storedLinks(), storedAfter);
}

void TestLinks::aLongCommentIsShownWholeAndKeptWhole()
{
    // One paragraph of 300,000 characters, as another tool may store it.
    QString comment;
    while (comment.size() < 300000) comment += QStringLiteral("a long comment ");
    addLink(QStringLiteral("http://long.com"), comment);
    addLink(QStringLiteral("http://short.com"), QStringLiteral("short"));
    frmLinks* w = openLinks();
    clickRow(w, 0);
    // The box shows it whole, laid out in pieces no longer than it lays out at once.
    QVERIFY2(longestBlock(w->txtComments) <= LongText::kBox + 2,
             qPrintable(QString::number(longestBlock(w->txtComments))));
    QVERIFY(WindowParts::storedText(w->txtComments) == comment);
    // So does the edit dialog, where it can be changed; saving a new address stores it whole again.
    answerNext([](QDialog* dialog) {
        auto* d = qobject_cast<frmAddUptDelLinks*>(dialog);
        QVERIFY(d);
        QCOMPARE(d->txtURL->text(), QStringLiteral("http://long.com"));
        QVERIFY(!d->txtURL->isReadOnly());
        QVERIFY(!d->txtComments->isReadOnly());
        QVERIFY(longestBlock(d->txtComments) <= LongText::kBox + 2);
        type(d, QStringLiteral("txtURL"), QStringLiteral("http://longer.com"));
        click(d, QStringLiteral("cmdAction"));
    });
    click(w, QStringLiteral("cmdUpt"));
    QVERIFY(storedLinks() ==
            (QStringList{QStringLiteral("http://longer.com|") + comment, QStringLiteral("http://short.com|short")}));
    clickRow(w, 1);
    QCOMPARE(w->txtComments->toPlainText(), QStringLiteral("short"));
}

// A comment another tool stored in bytes that are not UTF-8 keeps them, shown as U+FFFD, when a new
// address is saved and when words are typed around them.
void TestLinks::aCommentInOtherBytesKeepsThem()
{
    const QByteArray bytes = QByteArray::fromHex("61FF62C0AF63EDA080");
    Db::run(QStringLiteral("INSERT INTO LINKS (DietCode, URL, Comments) VALUES (?, ?, CAST(? AS TEXT))"),
            {kDiet, QStringLiteral("http://a.org"), bytes});
    frmLinks* w = openLinks();
    clickRow(w, 0);
    QCOMPARE(w->txtComments->toPlainText(), QStringLiteral("a\uFFFDb\uFFFD\uFFFDc\uFFFD\uFFFD\uFFFD"));
    for (const bool typing : {false, true}) {
        answerNext([typing](QDialog* dialog) {
            auto* d = qobject_cast<frmAddUptDelLinks*>(dialog);
            QVERIFY(d);
            type(d, QStringLiteral("txtURL"), typing ? QStringLiteral("http://c.org") : QStringLiteral("http://b.org"));
            if (typing) {
                d->txtComments->setFocus();
                QTest::keyClick(d->txtComments, Qt::Key_Home, Qt::ControlModifier);
                QTest::keyClicks(d->txtComments, QStringLiteral("Z "));
                QTest::keyClick(d->txtComments, Qt::Key_End, Qt::ControlModifier);
                QTest::keyClicks(d->txtComments, QStringLiteral(" Z"));
            }
            click(d, QStringLiteral("cmdAction"));
        });
        click(w, QStringLiteral("cmdUpt"));
        clickRow(w, 0);
        QCOMPARE(Db::scalar(QStringLiteral("SELECT hex(Comments) || ' ' || typeof(Comments) FROM LINKS")).toString(),
                 QString::fromLatin1((typing ? "5A20" + bytes.toHex().toUpper() + "205A" : bytes.toHex().toUpper()) +
                                     " text"));
    }
}

void TestLinks::longAddressesShowTheirBeginning()
{
    // Addresses of a million characters, as another tool may store them.
    const QString web = QStringLiteral("http://long.example.org/") + QString(1000000, QLatin1Char('a'));
    const QString other = QStringLiteral("ftp://long.example.org/") + QString(1000000, QLatin1Char('b'));
    addLink(web, QStringLiteral("web"));
    addLink(other, QStringLiteral("other"));
    frmLinks* w = openLinks();
    // Each row lays out the beginning of its address, and so does the tooltip.
    QCOMPARE(w->dlsLinks->count(), 2);
    for (int row = 0; row < 2; ++row) {
        const QString shown = w->dlsLinks->item(row)->text();
        QVERIFY2(shown.size() <= LongText::kLine, qPrintable(QStringLiteral("%1 characters").arg(shown.size())));
        QVERIFY((row == 0 ? other : web).startsWith(shown.chopped(1)));
        moveOver(w, rowStart(w, row));
        QCOMPARE(w->dlsLinks->toolTip(), shown);
    }
    // Opening hands the whole address to the desktop; when no browser starts, the message quotes only
    // its beginning, and an address that is no web address is refused without quoting it.
    QTest::mouseClick(w->dlsLinks->viewport(), Qt::LeftButton, {}, rowStart(w, 1));
    QTest::mouseDClick(w->dlsLinks->viewport(), Qt::LeftButton, {}, rowStart(w, 1));
    QVERIFY(Modal::takeOpenedUrls() == QStringList{web});
    Modal::setOpenUrlWorks(false);
    QString text;
    answerMessage(true, &text);
    QTest::keyClick(w->dlsLinks, Qt::Key_Return);
    QVERIFY2(text.size() < 300 && text.startsWith(QStringLiteral("No browser could be started to open ") +
                                                  web.left(LongText::kQuote - 1) + QChar(0x2026)),
             qPrintable(text.left(300)));
    Modal::setOpenUrlWorks(true);
    Modal::takeOpenedUrls();
    QTest::mouseClick(w->dlsLinks->viewport(), Qt::LeftButton, {}, rowStart(w, 0));
    answerMessage(true, &text);
    QTest::keyClick(w->dlsLinks, Qt::Key_Return);
    QCOMPARE(text, QStringLiteral("Only web and mail addresses (beginning with http://, https:// or mailto:) can be "
                                  "opened."));
    QVERIFY(Modal::takeOpenedUrls().isEmpty());
    // The edit dialog lays out the beginning and "…" for the rest, and can change it; Save and Delete
    // act on the whole address.
    answerNext([](QDialog* dialog) {
        auto* d = qobject_cast<frmAddUptDelLinks*>(dialog);
        QVERIFY(d);
        QVERIFY2(d->txtURL->text().size() <= LongText::kBox, qPrintable(QString::number(d->txtURL->text().size())));
        QVERIFY(d->txtURL->text().endsWith(QChar(0x2026)));
        QVERIFY(!d->txtURL->isReadOnly());
        QVERIFY(!d->txtComments->isReadOnly());
        d->txtComments->setPlainText(QStringLiteral("changed"));
        click(d, QStringLiteral("cmdAction"));
    });
    click(w, QStringLiteral("cmdUpt"));
    QVERIFY(storedLinks() == (QStringList{other + QStringLiteral("|changed"), web + QStringLiteral("|web")}));
    QTest::mouseClick(w->dlsLinks->viewport(), Qt::LeftButton, {}, rowStart(w, 0));
    answerNext([](QDialog* dialog) { click(dialog, QStringLiteral("cmdAction")); });
    click(w, QStringLiteral("cmdDelete"));
    QVERIFY(storedLinks() == QStringList{web + QStringLiteral("|web")});
}

// Texts another program wrote, with CR LF, lone CR and non-breaking spaces: stored byte for byte when
// only the address is changed, and with only the letter changed when one is.
void TestLinks::textsAreKeptWholeInTheDialog()
{
    const QString comment = writtenText(15900, QStringLiteral("\r\n")) + writtenText(3000, QStringLiteral("\r"));
    const QString address = QStringLiteral("http://a.example/") + writtenText(20000, QString());
    addLink(address, comment);
    frmLinks* w = openLinks();
    clickRow(w, 0);
    answerNext([](QDialog* dialog) {
        type(dialog, QStringLiteral("txtURL"), QStringLiteral("http://b.example/"));
        click(dialog, QStringLiteral("cmdAction"));
    });
    click(w, QStringLiteral("cmdUpt"));
    QVERIFY(storedLinks() == QStringList{QStringLiteral("http://b.example/|") + comment});

    // A letter typed into the comment, and one deleted from a long address.
    addLink(address, comment);
    type(w, QStringLiteral("txtLinkName"), QStringLiteral("http://a"));
    clickRow(w, 0);
    answerNext([](QDialog* dialog) {
        auto* d = qobject_cast<frmAddUptDelLinks*>(dialog);
        QTextCursor cursor = d->txtComments->textCursor();
        cursor.setPosition(3);
        d->txtComments->setTextCursor(cursor);
        d->txtComments->setFocus();
        QTest::keyClicks(d->txtComments, QStringLiteral("Z"));
        d->txtURL->setFocus();
        d->txtURL->setCursorPosition(8);
        QTest::keyClick(d->txtURL, Qt::Key_Delete);
        click(d, QStringLiteral("cmdAction"));
    });
    click(w, QStringLiteral("cmdUpt"));
    const QStringList links = storedLinks();
    QCOMPARE(links.size(), 2);
    QVERIFY(links.contains(address.left(8) + address.mid(9) + QLatin1Char('|') + comment.left(3) + QStringLiteral("Z") +
                           comment.mid(3)));
}

// An address of 100,000 characters pasted into Add and changed is stored whole.
void TestLinks::aPastedLongAddressIsStoredWhole()
{
    const QString address = QStringLiteral("http://a.example/") + QString(100000 - 17, QLatin1Char('p'));
    frmLinks* w = openLinks();
    answerNext([&](QDialog* dialog) {
        auto* d = qobject_cast<frmAddUptDelLinks*>(dialog);
        QGuiApplication::clipboard()->setText(address);
        d->txtURL->setFocus();
        QTest::keyClick(d->txtURL, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(d->txtURL, QStringLiteral("q"));
        click(d, QStringLiteral("cmdAction"));
    });
    click(w, QStringLiteral("cmdNew"));
    const QStringList links = storedLinks();
    QCOMPARE(links.size(), 1);
    QVERIFY2(links.first() == address + QStringLiteral("q|"), qPrintable(QString::number(links.first().size())));
}

// A paste with nothing on the clipboard (nothing copied since the desktop started, or the program that
// copied has exited) does nothing, over a part of the text chosen, in a one-line and a multi-line box:
// by its keys, and by the menu's Paste chosen after the clipboard emptied while the menu was open. A
// text on the clipboard is pasted from the menu as ever.
void TestLinks::aPasteOfNothingDoesNothing_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("pasted");  // on the clipboard when Paste is chosen
    QTest::addColumn<QString>("stored");
    const QString link = QStringLiteral("http://a.example/soup|Soup on Monday\r\nbread");
    for (const QString& box : {QStringLiteral("txtURL"), QStringLiteral("txtComments")})
        for (const QString& route : {QStringLiteral("Ctrl+V"), QStringLiteral("Shift+Insert"), QStringLiteral("menu")})
            QTest::newRow(qPrintable(box + QLatin1String(", ") + route)) << box << route << QString() << link;
    QTest::newRow("txtURL, menu, a text") << "txtURL"
                                          << "menu"
                                          << "b.example"
                                          << "http://b.example/soup|Soup on Monday\r\nbread";
    QTest::newRow("txtComments, menu, a text") << "txtComments"
                                               << "menu"
                                               << "Tuesday"
                                               << "http://a.example/soup|Soup Tuesday\r\nbread";
}

void TestLinks::aPasteOfNothingDoesNothing()
{
    QFETCH(QString, box);
    QFETCH(QString, route);
    QFETCH(QString, pasted);
    QFETCH(QString, stored);
    addLink(QStringLiteral("http://a.example/soup"), QStringLiteral("Soup on Monday\r\nbread"));
    frmLinks* w = openLinks();
    clickRow(w, 0);
    answerNext([&](QDialog* dialog) {
        auto* d = qobject_cast<frmAddUptDelLinks*>(dialog);
        activate(d);
        QWidget* control = findWidget(d, box);
        control->setFocus();
        const auto shown = [&] { return d->txtURL->text() + QLatin1Char('|') + d->txtComments->toPlainText(); };
        const QString before = shown();
        d->txtURL->setSelection(7, 9);
        QTextCursor cursor = d->txtComments->textCursor();
        cursor.setPosition(5);
        cursor.setPosition(14, QTextCursor::KeepAnchor);
        d->txtComments->setTextCursor(cursor);
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (route == QLatin1String("menu")) {
            clipboard->setText(QStringLiteral("copied"));
            QMenu* menu = openOwnMenu(control);
            QAction* paste = menuEntry(menu, QStringLiteral("&Paste"));
            QVERIFY(paste->isEnabled());
            if (pasted.isEmpty())
                clipboard->setMimeData(new QMimeData);
            else
                clipboard->setText(pasted);
            paste->trigger();
            menu->close();
        } else {
            clipboard->setMimeData(new QMimeData);
            if (route == QLatin1String("Ctrl+V"))
                QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
            else
                QTest::keyClick(control, Qt::Key_Insert, Qt::ShiftModifier);
        }
        if (pasted.isEmpty()) QCOMPARE(shown(), before);
        click(d, QStringLiteral("cmdAction"));
    });
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(storedLinks(), QStringList{stored});
}

void TestLinks::tooltipNamesTheRowUnderThePointer()
{
    addLink(QStringLiteral("http://a.com/a/rather/long/address/that/does/not/fit/in/the/list/at/all.html"));
    addLink(QStringLiteral("http://b.com"));
    frmLinks* w = openLinks();
    moveOver(w, rowCentre(w, 1));
    QCOMPARE(w->dlsLinks->toolTip(), QStringLiteral("http://b.com"));
    moveOver(w, rowCentre(w, 0));
    QCOMPARE(w->dlsLinks->toolTip(), listed(w)[0]);
    // Near the lower edge of a row it is still that row.
    const QRect first = w->dlsLinks->visualItemRect(w->dlsLinks->item(0));
    moveOver(w, QPoint(first.center().x(), first.bottom()));
    QCOMPARE(w->dlsLinks->toolTip(), listed(w)[0]);
    // Below the last row there is none.
    moveOver(w, QPoint(10, w->dlsLinks->visualItemRect(w->dlsLinks->item(1)).bottom() + 20));
    QCOMPARE(w->dlsLinks->toolTip(), QString());
    QCOMPARE(w->rsLinks->index(), 0);
}

void TestLinks::doubleClickOpensTheAddress()
{
    addLink(QStringLiteral(""));
    addLink(QStringLiteral("http://a.com/?q='x'&y=1"));
    frmLinks* w = openLinks();
    // Reached by the keyboard, the list has no row chosen and Enter opens nothing; Down chooses the
    // first row, on which Enter acts as a double click does, and a row without an address opens nothing.
    w->dlsLinks->setFocus();
    QTest::keyClick(w->dlsLinks, Qt::Key_Return);
    QVERIFY(Modal::takeOpenedUrls().isEmpty());
    QTest::keyClick(w->dlsLinks, Qt::Key_Down);
    QString empty;
    answerMessage(true, &empty);
    QTest::keyClick(w->dlsLinks, Qt::Key_Return);
    QCOMPARE(empty, QStringLiteral("There is no address to open."));
    QVERIFY(Modal::takeOpenedUrls().isEmpty());

    clickRow(w, 1);
    QTest::mouseDClick(w->dlsLinks->viewport(), Qt::LeftButton, {}, rowCentre(w, 1));
    QCOMPARE(Modal::takeOpenedUrls(), QStringList{QStringLiteral("http://a.com/?q='x'&y=1")});
    QCOMPARE(G().gURL, QStringLiteral("http://a.com/?q='x'&y=1"));

    // An address the desktop cannot open is reported.
    Modal::setOpenUrlWorks(false);
    QString text;
    answerMessage(true, &text);
    QTest::keyClick(w->dlsLinks, Qt::Key_Return);
    QCOMPARE(text, QStringLiteral("No browser could be started to open http://a.com/?q='x'&y=1."));
    Modal::setOpenUrlWorks(true);
    Modal::takeOpenedUrls();

    // An empty address opens nothing and says so.
    answerMessage(true, &text);
    clickRow(w, 0);
    QTest::mouseDClick(w->dlsLinks->viewport(), Qt::LeftButton, {}, rowCentre(w, 0));
    QCOMPARE(text, QStringLiteral("There is no address to open."));
    QVERIFY(Modal::takeOpenedUrls().isEmpty());
}

void TestLinks::onlyWebAndMailAddressesOpen_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    QTest::newRow("http") << "http://a.com/?q='x'&y=1" << true;
    // Written without its scheme, as people write a web address: opened as the desktop would take it.
    QTest::newRow("www, no scheme") << "www.example.org" << true;
    QTest::newRow("www, no scheme, path and blanks") << " WWW.example.org/a?b=1 " << true;
    QTest::newRow("no scheme, no www") << "example.org" << false;
    QTest::newRow("https, capitals") << "HTTPS://Example.COM/a b" << true;
    QTest::newRow("mail") << "mailto:ann@example.com?subject=Hi&body=x" << true;
    QTest::newRow("file address") << "file:///etc/passwd" << false;
    QTest::newRow("bare path") << "/etc/passwd" << false;
    QTest::newRow("relative path") << "Documents/run.sh" << false;
    QTest::newRow("desktop file") << "/home/ann/Desktop/start.desktop" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("share") << "smb://server/share/setup.exe" << false;
    QTest::newRow("data") << "data:text/html,<script>alert(1)</script>" << false;
    QTest::newRow("web without a host") << "http:/etc/passwd" << false;
    QTest::newRow("mail with an attachment") << "mailto:ann@example.com?attach=/home/ann/.ssh/id_rsa" << false;
    // Mail addresses as the most trusting mail program reads them: only to, cc, bcc, subject and body.
    QTest::newRow("mail, all five fields") << "mailto:ann@example.com?to=bo@x.org&cc=c@x.org&bcc=d@x.org&subject="
                                              "Hi&body=x"
                                           << true;
    QTest::newRow("mail, ';' between fields") << "mailto:ann@example.com?cc=c@x.org;subject=Hi" << true;
    QTest::newRow("mail, field names in capitals") << "MAILTO:ann@example.com?Subject=Hi&BODY=x" << true;
    QTest::newRow("mail, fields left empty") << "mailto:ann@example.com?&subject=&;body" << true;
    QTest::newRow("mail, a field's text names a file") << "mailto:ann@example.com?body=attach=/etc/passwd" << true;
    QTest::newRow("mail, two recipients") << "mailto:a@b,c@d" << true;
    QTest::newRow("mail, cc, subject and a body of two lines")
        << "mailto:ann@example.com?cc=c@x.org,d@x.org&subject=Hi%20there&body=one%0D%0Atwo" << true;
    // A separator that decoding reveals starts another field or recipient for a trusting reader.
    QTest::newRow("mail, encoded separators in a field's text")
        << "mailto:ann@example.com?subject=x%26attach%3D%2Fetc%2Fpasswd" << false;
    QTest::newRow("mail, encoded '?' before an allowed field") << "mailto:ann@example.com%3Fsubject=Hi" << false;
    QTest::newRow("mail, '&' after the recipient") << "mailto:a@b&attach=/etc/passwd" << false;
    QTest::newRow("mail, '#&' after the recipient") << "mailto:a@b#&attach=/etc/passwd" << false;
    QTest::newRow("mail, encoded '#' after the recipient") << "mailto:a@b%23&attach=/etc/passwd" << false;
    QTest::newRow("mail, encoded ',' then '&'") << "mailto:a@b%2Cc@d&attach=/etc/passwd" << false;
    QTest::newRow("mail, ';' after the recipient") << "mailto:a@b;attach=/etc/passwd" << false;
    QTest::newRow("mail, encoded '&' after the recipient") << "mailto:a@b%26attach=/etc/passwd" << false;
    QTest::newRow("mail, encoded ';' after the recipient") << "mailto:a@b%3Battach=/etc/passwd" << false;
    QTest::newRow("mail, '?' in a to field") << "mailto:a@b?to=c@d?attach=/etc/passwd" << false;
    QTest::newRow("mail, encoded '?' in a to field") << "mailto:a@b?to=c@d%3Fattach=/etc/passwd" << false;
    QTest::newRow("mail, space between recipients") << "mailto:a@b%20c@d" << false;
    QTest::newRow("mail, line break in a cc field") << "mailto:a@b?cc=c@d%0ABcc:e@f" << false;
    QTest::newRow("mail, line break in the subject") << "mailto:a@b?subject=x%0D%0AAttach:%20/etc/passwd" << false;
    QTest::newRow("mail, '#' in the subject") << "mailto:a@b?subject=x%2523attach" << false;
    QTest::newRow("mail, NUL in the body") << "mailto:a@b?body=x%00y" << false;
    QTest::newRow("mail, attachment after ';'") << "mailto:a@b?subject=x;attach=/etc/passwd" << false;
    QTest::newRow("mail, attachment after an encoded '?'") << "mailto:a@b%3Fattach=/etc/passwd" << false;
    QTest::newRow("mail, attachment after a twice encoded '?'") << "mailto:a@b%253Fattach=/etc/passwd" << false;
    QTest::newRow("mail, ';' after an encoded '?'") << "mailto:a@b%3Fsubject=x;attach=/etc/passwd" << false;
    QTest::newRow("mail, encoded field name") << "mailto:a@b?%61ttach=/etc/passwd" << false;
    QTest::newRow("mail, field name in capitals") << "mailto:a@b?subject=x&ATTACHMENT=/etc/passwd" << false;
    QTest::newRow("mail, field name with a space") << "mailto:a@b?subject=x&%20attach=/etc/passwd" << false;
    QTest::newRow("mail, field name holding '='") << "mailto:a@b?attach%3D/etc/passwd" << false;
    QTest::newRow("mail, field after a '#'") << "mailto:a@b?subject=x#&attach=/etc/passwd" << false;
    QTest::newRow("mail, field without a value") << "mailto:a@b?subject=x&attach" << false;
    QTest::newRow("mail, other header") << "mailto:a@b?In-Reply-To=%3Cx@y%3E" << false;
    QTest::newRow("mail without a recipient") << "mailto:?attach=/etc/passwd" << false;
    // Characters a person cannot see, or that a reader may take for a line's end: in no field but the
    // body, which may hold line breaks and tabs only.
    QTest::newRow("mail, tab in the subject") << "mailto:a@b?subject=x%09attach=/etc/passwd" << false;
    QTest::newRow("mail, vertical tab in the subject") << "mailto:a@b?subject=x%0Battach=/etc/passwd" << false;
    QTest::newRow("mail, form feed in the subject") << "mailto:a@b?subject=x%0Cattach=/etc/passwd" << false;
    QTest::newRow("mail, escape in the subject") << "mailto:a@b?subject=x%1B[31m" << false;
    QTest::newRow("mail, DEL in the subject") << "mailto:a@b?subject=x%7Fattach=/etc/passwd" << false;
    QTest::newRow("mail, next line (U+0085) in the subject") << "mailto:a@b?subject=x%C2%85attach=/etc/passwd" << false;
    QTest::newRow("mail, line separator in the subject") << "mailto:a@b?subject=x%E2%80%A8attach=/etc/passwd" << false;
    QTest::newRow("mail, paragraph separator in the subject")
        << "mailto:a@b?subject=x%E2%80%A9attach=/etc/passwd" << false;
    QTest::newRow("mail, no-break space in the subject") << "mailto:a@b?subject=x%C2%A0attach=/etc/passwd" << false;
    QTest::newRow("mail, zero-width space in the subject")
        << "mailto:a@b?subject=x%E2%80%8Battach=/etc/passwd" << false;
    QTest::newRow("mail, zero-width space between recipients") << "mailto:a@b%E2%80%8Bc@d" << false;
    QTest::newRow("mail, zero-width joiner in a cc field") << "mailto:a@b?cc=c@d%E2%80%8De@f" << false;
    QTest::newRow("mail, line separator in the body") << "mailto:a@b?body=x%E2%80%A8y" << false;
    QTest::newRow("mail, escape in the body") << "mailto:a@b?body=x%1B[31m" << false;
    QTest::newRow("mail, tabs and line breaks in the body") << "mailto:a@b?body=one%09two%0D%0Athree" << true;
    QTest::newRow("mail, accented subject") << "mailto:a@b?subject=Caf%C3%A9%20au%20lait" << true;
    // What people write in a subject or body: the ideographic space, the zero-width (non-)joiner.
    QTest::newRow("mail, ideographic space in the subject")
        << "mailto:a@b?subject=%E4%BC%9A%E8%AD%B0%E3%80%80%E6%9C%88" << true;
    QTest::newRow("mail, zero-width non-joiner in the subject") << "mailto:a@b?subject=%D9%85%E2%80%8C%DB%8C" << true;
    QTest::newRow("mail, zero-width joiner in the body") << "mailto:a@b?body=%F0%9F%91%A9%E2%80%8D%F0%9F%92%BB" << true;
    QTest::newRow("mail, ideographic space between recipients") << "mailto:a@b%E3%80%80c@d" << false;
    // Look-alikes that a reader folding them to the plain characters takes for separators.
    QTest::newRow("mail, full-width '&' and '=' in the subject")
        << "mailto:a@b?subject=x%EF%BC%86attach%EF%BC%9D/etc/passwd" << false;
    QTest::newRow("mail, full-width '?' after the recipient") << "mailto:a@b%EF%BC%9Fattach=/etc/passwd" << false;
    QTest::newRow("mail, full-width '?' typed") << "mailto:a@b\uFF1Fattach=/etc/passwd" << false;
    QTest::newRow("mail, full-width '#' in the subject") << "mailto:a@b?subject=x%EF%BC%83attach" << false;
    // Folded, then decoded again: a full-width '%' before "26" is a '&'.
    QTest::newRow("mail, full-width '%' before 26 in the subject")
        << "mailto:a@b?subject=x%EF%BC%8526attach=/etc/passwd" << false;
    QTest::newRow("mail, full-width '%' before 3F after the recipient")
        << "mailto:a@b%EF%BC%853Fattach=/etc/passwd" << false;
    QTest::newRow("mail, full-width '%' typed before 26 in the body")
        << "mailto:a@b?body=x\uFF0526attach=/etc/passwd" << false;
    QTest::newRow("mail, full-width ';' after the recipient") << "mailto:a@b%EF%BC%9Battach=/etc/passwd" << false;
    QTest::newRow("mail, small '&' after the recipient") << "mailto:a@b%EF%B9%A0attach=/etc/passwd" << false;
    QTest::newRow("mail, small '?' after the recipient") << "mailto:a@b%EF%B9%96attach=/etc/passwd" << false;
    QTest::newRow("mail, small '#' in the subject") << "mailto:a@b?subject=x%EF%B9%9F" << false;
    QTest::newRow("mail, Greek question mark after the recipient") << "mailto:a@b%CD%BEattach=/etc/passwd" << false;
    // Broken encodings: overlong forms and "%u" escapes of separators, bytes that are no text.
    QTest::newRow("mail, overlong '&' after the recipient") << "mailto:a@b%C0%A6attach=/etc/passwd" << false;
    QTest::newRow("mail, overlong '?' after the recipient") << "mailto:a@b%C0%BFattach=/etc/passwd" << false;
    QTest::newRow("mail, three-byte overlong '&' in the subject")
        << "mailto:a@b?subject=x%E0%80%A6attach=/etc/passwd" << false;
    QTest::newRow("mail, '%u' escape of '&' after the recipient") << "mailto:a@b%u0026attach=/etc/passwd" << false;
    QTest::newRow("mail, '%u' escape of '&' in the subject") << "mailto:a@b?subject=x%u0026attach=/etc/passwd" << false;
    QTest::newRow("mail, a byte that is no text in the subject") << "mailto:a@b?subject=x%FF" << false;
}

void TestLinks::onlyWebAndMailAddressesOpen()
{
    QFETCH(QString, address);
    QFETCH(bool, opens);
    addLink(address);
    frmLinks* w = openLinks();
    clickRow(w, 0);
    QString text;
    if (!opens) answerMessage(true, &text);
    QTest::mouseDClick(w->dlsLinks->viewport(), Qt::LeftButton, {}, rowCentre(w, 0));
    const bool www = address.trimmed().startsWith(QLatin1String("www."), Qt::CaseInsensitive);
    const QString opened = www ? QStringLiteral("http://") + address.trimmed().toLower() : address;
    QCOMPARE(Modal::takeOpenedUrls(), opens ? QStringList{opened} : QStringList{});
    if (!opens)
        QCOMPARE(text, QStringLiteral("Only web and mail addresses (beginning with http://, https:// or mailto:) can "
                                      "be opened."));
}

void TestLinks::addingStoresWhatWasTyped()
{
    addLink(QStringLiteral("http://a.com"), QStringLiteral("one"));
    frmLinks* w = openLinks();
    const DialogAnswer add{QStringLiteral("Add to links: Sample"), QStringLiteral("&Add"), QString(), QString()};
    answerDialog(add, QStringLiteral("http://o'neil.com/%_"), QStringLiteral("it's \"quoted\"\nsecond line"));
    click(w, QStringLiteral("cmdNew"));
    QCOMPARE(listed(w), (QStringList{"http://a.com", "http://o'neil.com/%_"}));
    // A duplicate and an empty address are stored too.
    answerDialog(add, QStringLiteral("http://a.com"), QStringLiteral("again"));
    click(w, QStringLiteral("cmdNew"));
    answerDialog(add, QString(), QString());
    click(w, QStringLiteral("cmdNew"));
    QCOMPARE(storedLinks(), (QStringList{"|", "http://a.com|again", "http://a.com|one",
                                         "http://o'neil.com/%_|it's \"quoted\"\nsecond line"}));
    QCOMPARE(listed(w), (QStringList{"", "http://a.com", "http://a.com", "http://o'neil.com/%_"}));

    // A link outside the filter is stored but not listed.
    type(w, QStringLiteral("txtLinkName"), QStringLiteral("http://o'"));
    answerDialog(add, QStringLiteral("ftp://x"), QString());
    click(w, QStringLiteral("cmdNew"));
    QCOMPARE(listed(w), QStringList{QStringLiteral("http://o'neil.com/%_")});
    QVERIFY(w->dlsLinks->selectedItems().isEmpty());
    QCOMPARE(storedLinks().size(), 5);

    // The quoted link can be changed and deleted.
    clickRow(w, 0);
    answerDialog({QStringLiteral("Update links: Sample"), QStringLiteral("&Save"),
                  QStringLiteral("http://o'neil.com/%_"), QStringLiteral("it's \"quoted\"\nsecond line")},
                 QStringLiteral("http://o'neil.com/new"), QStringLiteral("changed"));
    click(w, QStringLiteral("cmdUpt"));
    QVERIFY(storedLinks().contains(QStringLiteral("http://o'neil.com/new|changed")));
    clickRow(w, 0);
    answerDialog({QStringLiteral("Delete from links: Sample"), QStringLiteral("&Delete"),
                  QStringLiteral("http://o'neil.com/new"), QStringLiteral("changed"), true},
                 QString(), QString());
    click(w, QStringLiteral("cmdDelete"));
    QCOMPARE(storedLinks().size(), 4);
    QVERIFY(listed(w).isEmpty());
}

void TestLinks::theListIsReadAgainWithNoSelection_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("row");  // the row selected first (none for New)
    QTest::addColumn<QStringList>("listedAfter");
    QTest::newRow("new") << "cmdNew" << -1
                         << QStringList{"http://a.com", "http://b.com", "http://c.com", "http://d.com"};
    QTest::newRow("save") << "cmdUpt" << 2 << QStringList{"http://a.com", "http://b.com", "http://c.com"};
    QTest::newRow("delete") << "cmdDelete" << 1 << QStringList{"http://a.com", "http://c.com"};
}

// After each change the dialog makes, the list is read again: no link is selected and the first is the
// current one, whose comment shows, so Save and Delete ask for a selection again.
void TestLinks::theListIsReadAgainWithNoSelection()
{
    QFETCH(QString, button);
    QFETCH(int, row);
    QFETCH(QStringList, listedAfter);
    addLink(QStringLiteral("http://a.com"), QStringLiteral("one"));
    addLink(QStringLiteral("http://b.com"), QStringLiteral("two"));
    addLink(QStringLiteral("http://c.com"), QStringLiteral("three"));
    frmLinks* w = openLinks();
    if (row >= 0) clickRow(w, row);
    answerNext([](QDialog* dialog) {
        auto* d = qobject_cast<frmAddUptDelLinks*>(dialog);
        QVERIFY(d);
        if (!d->txtURL->isReadOnly() && d->txtURL->text().isEmpty())
            type(d, QStringLiteral("txtURL"), QStringLiteral("http://d.com"));
        if (!d->txtComments->isReadOnly()) d->txtComments->setPlainText(QStringLiteral("changed"));
        click(d, QStringLiteral("cmdAction"));
    });
    click(w, button);
    QCOMPARE(listed(w), listedAfter);
    QVERIFY(w->dlsLinks->selectedItems().isEmpty());
    QCOMPARE(w->txtComments->toPlainText(), QStringLiteral("one"));
    QCOMPARE(w->Adodc1->text(), QStringLiteral("Links Record: 1 out of %1").arg(listedAfter.size()));
    for (const char* asks : {"cmdUpt", "cmdDelete"}) {
        QString text;
        answerMessage(true, &text);
        click(w, QString::fromLatin1(asks));
        QCOMPARE(text, QStringLiteral(" Please select a record form the list."));
    }
    QCOMPARE(storedLinks().size(), listedAfter.size());
}

void TestLinks::focusComingBackChoosesNothing_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("back from adding") << "add";
    QTest::newRow("back from saving") << "save";
    QTest::newRow("by Tab") << "tab";
    QTest::newRow("by a click below the rows") << "click";
}

// The focus coming to the list, however it comes, chooses no link: the list keeps no selected row,
// so Save asks for one and opens no dialog on a link the person never chose.
void TestLinks::focusComingBackChoosesNothing()
{
    QFETCH(QString, route);
    addLink(QStringLiteral("http://a.com"), QStringLiteral("one"));
    addLink(QStringLiteral("http://b.com"), QStringLiteral("two"));
    frmLinks* w = openLinks();
    activate(w);
    const QPoint belowTheRows(10, w->dlsLinks->viewport()->height() - 4);
    QVERIFY(!w->dlsLinks->itemAt(belowTheRows));
    if (route == QLatin1String("add") || route == QLatin1String("save")) {
        // The list has the focus as the dialog opens by its access key, and gets it back after.
        if (route == QLatin1String("save"))
            clickRow(w, 1);
        else
            QTest::mouseClick(w->dlsLinks->viewport(), Qt::LeftButton, {}, belowTheRows);
        QCOMPARE(QApplication::focusWidget(), w->dlsLinks);
        answerNext([](QDialog* dialog) {
            auto* d = qobject_cast<frmAddUptDelLinks*>(dialog);
            QVERIFY(d);
            activate(d);
            type(d, QStringLiteral("txtURL"), QStringLiteral("http://c.com"));
            click(d, QStringLiteral("cmdAction"));
        });
        pressAccessKey(route == QLatin1String("save") ? Qt::Key_S : Qt::Key_N);
        QTRY_VERIFY(w->isActiveWindow());
        QCOMPARE(storedLinks().size(), route == QLatin1String("save") ? 2 : 3);
    } else if (route == QLatin1String("tab")) {
        w->txtLinkName->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->txtLinkName, Qt::Key_Tab);
    } else {
        w->txtLinkName->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(w->dlsLinks->viewport(), Qt::LeftButton, {}, belowTheRows);
    }
    QCOMPARE(QApplication::focusWidget(), w->dlsLinks);
    const QList<QListWidgetItem*> chosen = w->dlsLinks->selectedItems();
    QVERIFY2(chosen.isEmpty(),
             qPrintable(QStringLiteral("chosen: ") + (chosen.isEmpty() ? QString() : chosen[0]->text())));
    QCOMPARE(w->txtComments->toPlainText(), QStringLiteral("one"));
    QString text;
    answerMessage(true, &text);
    pressAccessKey(Qt::Key_S);
    QCOMPARE(text, QStringLiteral(" Please select a record form the list."));
}

void TestLinks::changeAndDeleteActOnEveryCopy()
{
    addLink(QStringLiteral("http://a.com"), QStringLiteral("one"));
    addLink(QStringLiteral("http://a.com"), QStringLiteral("two"));
    addLink(QStringLiteral("http://a.com"), QStringLiteral("other diet"), kDiet + 1);
    addLink(QStringLiteral("http://b.com"), QStringLiteral("b"));
    frmLinks* w = openLinks();
    clickRow(w, 1);
    answerDialog({QStringLiteral("Update links: Sample"), QStringLiteral("&Save"), QStringLiteral("http://a.com"),
                  QStringLiteral("two")},
                 QStringLiteral("http://b.com"), QString());
    click(w, QStringLiteral("cmdUpt"));
    QCOMPARE(storedLinks(), (QStringList{"http://b.com|b", "http://b.com|two", "http://b.com|two"}));
    QCOMPARE(storedLinks(kDiet + 1), QStringList{QStringLiteral("http://a.com|other diet")});

    clickRow(w, 0);
    answerDialog({QStringLiteral("Delete from links: Sample"), QStringLiteral("&Delete"),
                  QStringLiteral("http://b.com"), w->txtComments->toPlainText(), true},
                 QString(), QString());
    click(w, QStringLiteral("cmdDelete"));
    QVERIFY(storedLinks().isEmpty());
    QCOMPARE(storedLinks(kDiet + 1).size(), 1);
}

void TestLinks::anAddressInOtherBytesKeepsThem_data()
{
    QTest::addColumn<QVariant>("address");  // bound as CAST(? AS TEXT): bytes in a UTF-8 file, a text in UTF-16
    QTest::addColumn<QByteArray>("bytes");  // as the file holds it
    QTest::addColumn<QByteArray>("typed");  // an "x" as the file holds it
    QTest::addColumn<QString>("shown");
    // A stray byte, an overlong "/" and the first three bytes of a four-byte character: SQLite's own
    // reading makes the overlong pair one character and the last a letter nobody stored.
    const QByteArray stray = QByteArray("http://a.org/") + QByteArray::fromHex("FF62C0AF63F09F98");
    QTest::newRow("UTF-8") << QVariant(stray) << stray << QByteArray("x")
                           << QStringLiteral("http://a.org/\uFFFDb\uFFFD\uFFFDc\uFFFD\uFFFD\uFFFD");
    // Half a pair alone: SQLite's own reading pairs it with the "b" into a character nobody stored.
    const QString lone = QStringLiteral("http://a.org/") + QChar(0xD800) + QStringLiteral("b c");
    QByteArray units;
    for (const QChar c : lone) units.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    QTest::newRow("UTF-16le") << QVariant(lone) << units << QByteArray("x\0", 2)
                              << QStringLiteral("http://a.org/\uFFFDb c");
}

// An address another tool stored with bytes that are no character (in a UTF-8 file) or with half a
// pair alone (in a UTF-16 one) shows one U+FFFD a byte in the list and in the dialog. Save and Delete
// reach its rows by the bytes stored, both rows of the address changing and going together: a changed
// comment keeps the address's bytes, and a letter typed into it keeps every byte nobody typed over.
void TestLinks::anAddressInOtherBytesKeepsThem()
{
    QFETCH(QVariant, address);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, typed);
    QFETCH(QString, shown);
    const QString insert = QStringLiteral("INSERT INTO LINKS (DietCode, URL, Comments) VALUES (?, CAST(? AS TEXT), ?)");
    Db::run(insert, {kDiet, address, QStringLiteral("one")});
    Db::run(insert, {kDiet, address, QStringLiteral("two")});
    Db::run(insert, {kDiet + 1, address, QStringLiteral("other diet")});
    addLink(QStringLiteral("http://b.org"), QStringLiteral("b"));
    // Each link's address as the file holds it, in hex, and its comment.
    const auto stored = [](qint32 diet) {
        QSqlQuery query = Db::run(
            QStringLiteral("SELECT hex(CAST(URL AS BLOB)), Comments FROM LINKS WHERE DietCode = ? ORDER BY rowid"),
            {diet});
        QStringList links;
        while (Db::next(query)) links << query.value(0).toString() + QLatin1Char('|') + query.value(1).toString();
        return links;
    };
    const auto link = [](const QByteArray& url, const char* comments) {
        return QString::fromLatin1(url.toHex().toUpper()) + QLatin1Char('|') + QString::fromLatin1(comments);
    };
    const QString other =
        Db::scalar(QStringLiteral("SELECT hex(CAST('http://b.org' AS BLOB))")).toString() + QStringLiteral("|b");

    frmMenu* menu = WindowRegistry::show<frmMenu>();
    activate(menu);
    hover(menu, QStringLiteral("lblTools"));
    // The button shows pressed for a moment before it opens the window.
    pressAccessKey(Qt::Key_L);
    QTRY_VERIFY(WindowRegistry::existing<frmLinks>());
    frmLinks* w = WindowRegistry::existing<frmLinks>();
    activate(w);
    QCOMPARE(listed(w), (QStringList{shown, shown, QStringLiteral("http://b.org")}));
    // The pointer over the second row, sent to the list itself: the menu may lie over the window.
    QMouseEvent move(QEvent::MouseMove, rowCentre(w, 1), w->dlsLinks->viewport()->mapToGlobal(rowCentre(w, 1)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->dlsLinks->viewport(), &move);
    QCOMPARE(w->dlsLinks->toolTip(), shown);

    // The second copy chosen by the arrows, its comment changed: both copies take it, and keep the
    // address's bytes.
    w->dlsLinks->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->dlsLinks, Qt::Key_Down);
    QTest::keyClick(w->dlsLinks, Qt::Key_Down);
    QCOMPARE(w->txtComments->toPlainText(), QStringLiteral("two"));
    QString shownInDialog;
    answerNext([&](QDialog* dialog) {
        auto* d = qobject_cast<frmAddUptDelLinks*>(dialog);
        QVERIFY(d);
        activate(d);
        shownInDialog = LongText::readable(d->txtURL->text());
        d->txtComments->setFocus(Qt::TabFocusReason);
        QTest::keyClick(d->txtComments, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(d->txtComments, QStringLiteral(" changed"));
        QTest::keyClick(d->txtComments, Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(!d->isVisible());
    });
    pressAccessKey(Qt::Key_S);
    QCOMPARE(shownInDialog, shown);
    QCOMPARE(stored(kDiet), (QStringList{link(bytes, "two changed"), link(bytes, "two changed"), other}));

    // A letter typed at the end of the address, saved by Return on the dialog's button.
    QTRY_VERIFY(w->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), w->dlsLinks);
    QTest::keyClick(w->dlsLinks, Qt::Key_Down);
    answerNext([](QDialog* dialog) {
        auto* d = qobject_cast<frmAddUptDelLinks*>(dialog);
        QVERIFY(d);
        activate(d);
        d->txtURL->setFocus(Qt::TabFocusReason);
        QTest::keyClick(d->txtURL, Qt::Key_End);
        QTest::keyClicks(d->txtURL, QStringLiteral("x"));
        d->cmdAction->setFocus(Qt::TabFocusReason);
        QTest::keyClick(d->cmdAction, Qt::Key_Return);
        QTRY_VERIFY(!d->isVisible());
    });
    pressAccessKey(Qt::Key_S);
    QCOMPARE(stored(kDiet),
             (QStringList{link(bytes + typed, "two changed"), link(bytes + typed, "two changed"), other}));
    QCOMPARE(listed(w),
             (QStringList{shown + QLatin1Char('x'), shown + QLatin1Char('x'), QStringLiteral("http://b.org")}));

    // Deleted by Space on the dialog's button: both copies go, the other diet's stays.
    QTRY_VERIFY(w->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), w->dlsLinks);
    QTest::keyClick(w->dlsLinks, Qt::Key_Down);
    answerNext([&](QDialog* dialog) {
        auto* d = qobject_cast<frmAddUptDelLinks*>(dialog);
        QVERIFY(d);
        activate(d);
        QVERIFY(d->txtURL->isReadOnly());
        shownInDialog = LongText::readable(d->txtURL->text());
        d->cmdAction->setFocus(Qt::TabFocusReason);
        QTest::keyClick(d->cmdAction, Qt::Key_Space);
        QTRY_VERIFY(!d->isVisible());
    });
    pressAccessKey(Qt::Key_D);
    QCOMPARE(shownInDialog, shown + QLatin1Char('x'));
    QCOMPARE(stored(kDiet), QStringList{other});
    QCOMPARE(stored(kDiet + 1), QStringList{link(bytes, "other diet")});
    QCOMPARE(listed(w), QStringList{QStringLiteral("http://b.org")});
}

void TestLinks::refusedAddKeepsTheDialog()
{
    frmLinks* w = openLinks();
    Db::run(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON LINKS BEGIN SELECT RAISE(ABORT, 'full'); END"));
    answerNext([](QDialog* dialog) {
        auto* d = qobject_cast<frmAddUptDelLinks*>(dialog);
        type(d, QStringLiteral("txtURL"), QStringLiteral("http://kept.com"));
        click(d, QStringLiteral("cmdAction"));
        QVERIFY(d->isVisible());
        QCOMPARE(d->txtURL->text(), QStringLiteral("http://kept.com"));
        click(d, QStringLiteral("cmdCancel"));
    });
    click(w, QStringLiteral("cmdNew"));
    const QStringList reports = fixture.takeErrorReports();
    QCOMPARE(reports.size(), 1);
    QVERIFY(reports[0].startsWith(QStringLiteral("Error ")));
    QVERIFY(reports[0].contains(QStringLiteral("in procedure AddEntry of Form frmAddUptDelLinks")));
    QFile log(ErrorReport::logPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(log.readAll()).contains(reports[0]));
    QVERIFY(storedLinks().isEmpty());
}

void TestLinks::menuOpensTheThreeWindows()
{
    frmMenu* menu = WindowRegistry::show<frmMenu>();
    for (const char* name : {"cmdJournalNotes", "cmdLinks", "cmdConversions"})
        QVERIFY(menu->button(QString::fromLatin1(name))->isEnabled());
    menu->button(QStringLiteral("cmdJournalNotes"))->click();
    QVERIFY(WindowRegistry::existing<frmDiaryHK>());
    menu->button(QStringLiteral("cmdLinks"))->click();
    QVERIFY(WindowRegistry::existing<frmLinks>());
    QString title;
    answerNext([&title](QDialog* dialog) {
        title = dialog->windowTitle();
        click(dialog, QStringLiteral("cmdCancel"));
    });
    menu->button(QStringLiteral("cmdConversions"))->click();
    QCOMPARE(title, QStringLiteral("Common conversions: Sample"));
}

QTEST_MAIN(TestLinks)
#include "tst_links.moc"

#include "platform/ModalSeam.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <optional>
#include <utility>

#include "platform/AppError.h"

namespace Modal {

namespace {
struct SeamState {
    bool testMode = false;
    QList<Handler> handlers;
    QStringList failures;
    QStringList urls;
    bool openUrlWorks = true;
    int showing = 0;
    QList<QPointer<QObject>> toDelete;  // closed windows waiting for the last modal thing to close
};
SeamState& state()
{
    static SeamState s;
    return s;
}

// Set on a dialog while exec() shows it.
const char* const kShowing = "halvoraShowing";

QString describe(QDialog* dialog)
{
    QString text = dialog->objectName() + QStringLiteral(" \"") + dialog->windowTitle() + QStringLiteral("\"");
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        text += QStringLiteral(": ") + box->text();
    else if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("lblText")))
        text += QStringLiteral(": ") + label->text();
    return text;
}

// Percent-decoded until nothing more decodes, as a mail program that decodes an address once more
// than a browser would reads it; nullopt when it keeps changing.
std::optional<QString> decodedFully(QString text)
{
    for (int round = 0; round < 8; ++round) {
        const QString once = QUrl::fromPercentEncoding(text.toUtf8());
        if (once == text) return text;
        text = once;
    }
    return std::nullopt;
}

// A mail address whose fields are only the address's ordinary ones. Some mail programs attach a named
// file when the address asks them to, so the address is read as the most trusting of them would:
// fields separated by '&' or ';', each field's name decoded, and a '?' that decoding reveals in the
// recipients starts fields too. What an allowed field holds is its value, text however it reads.
bool isPlainMailAddress(const QString& launched)
{
    static const QStringList allowed{QStringLiteral("to"), QStringLiteral("cc"), QStringLiteral("bcc"),
                                     QStringLiteral("subject"), QStringLiteral("body")};
    static const QRegularExpression separator(QStringLiteral("[&;]"));
    const QString rest = launched.mid(launched.indexOf(QLatin1Char(':')) + 1);
    const qsizetype mark = rest.indexOf(QLatin1Char('?'));
    QStringList fields = mark < 0 ? QStringList() : rest.mid(mark + 1).split(separator);
    std::optional<QString> recipients = decodedFully(rest.left(mark));
    if (!recipients) return false;
    const qsizetype hidden = recipients->indexOf(QLatin1Char('?'));
    if (hidden >= 0) {
        fields += recipients->mid(hidden + 1).split(separator);
        recipients->truncate(hidden);
    }
    if (recipients->trimmed().isEmpty()) return false;
    for (const QString& field : std::as_const(fields)) {
        if (field.isEmpty()) continue;
        const std::optional<QString> name = decodedFully(field.section(QLatin1Char('='), 0, 0));
        if (!name || !allowed.contains(name->toLower())) return false;
    }
    return true;
}

// http or https with a host, or mailto with an address and only its ordinary fields. The address is
// judged in the form the desktop's opener receives.
bool isWebOrMailAddress(const QUrl& url)
{
    if (!url.isValid()) return false;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
    return scheme == QLatin1String("mailto") && isPlainMailAddress(QString::fromLatin1(url.toEncoded()));
}
}  // namespace

int exec(QDialog* dialog)
{
    // A dialog already showing is not shown again inside itself (a handler reached from within it):
    // a nested exec of the same dialog is refused by Qt and would leave it half closed.
    if (dialog->property(kShowing).toBool()) return QDialog::Rejected;
    QPointer<QDialog> guard(dialog);
    struct Showing {
        QPointer<QDialog>& dialog;
        explicit Showing(QPointer<QDialog>& d) : dialog(d) { dialog->setProperty(kShowing, true); }
        ~Showing()
        {
            if (dialog) dialog->setProperty(kShowing, false);
        }
    } showing(guard);
    // A window that unloads when closed stays alive until control returns to the event loop, so the
    // caller can read what it left in its members right after this returns; it is deleted then.
    const bool unloads = dialog->testAttribute(Qt::WA_DeleteOnClose);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    int result = QDialog::Rejected;
    const QMetaObject::Connection finished =
        QObject::connect(dialog, &QDialog::finished, dialog, [&result](int r) { result = r; });
    struct Counted {
        Counted() { ++state().showing; }
        ~Counted()
        {
            if (--state().showing > 0) return;
            const QList<QPointer<QObject>> waiting = std::exchange(state().toDelete, {});
            for (const QPointer<QObject>& window : waiting)
                if (window) deleteWhenNoneShowing(window);
        }
    };
    std::optional<Counted> counted(std::in_place);

    if (!state().testMode) {
        result = dialog->exec();
    } else if (state().handlers.isEmpty()) {
        state().failures << QStringLiteral("unexpected modal window ") + describe(dialog);
        dialog->reject();
        result = QDialog::Rejected;
    } else {
        Handler handler = state().handlers.takeFirst();
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        handler(dialog);
        if (guard && guard->isVisible()) {
            state().failures << QStringLiteral("the handler left open ") + describe(guard);
            guard->reject();
        }
    }
    // The answer of a later showing must not be written into this call's finished frame.
    QObject::disconnect(finished);
    counted.reset();
    if (guard && unloads) {
        guard->setProperty("halvoraCloseAsked", true);
        guard->hide();
        deleteWhenNoneShowing(guard);
    }
    return result;
}

void messageBox(const QString& text, const QString& title)
{
    QMessageBox box;
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    ok->setObjectName(QStringLiteral("OK"));
    box.setDefaultButton(ok);
    exec(&box);
}

void tellFailure(const std::exception& failure, const QString& title)
{
    const auto* error = dynamic_cast<const AppError*>(&failure);
    messageBox(error ? error->description() : QString::fromUtf8(failure.what()), title);
}

QString openFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setObjectName(QStringLiteral("FileDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (state().testMode) dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (exec(&dialog) != QDialog::Accepted) return QString();
    return dialog.selectedFiles().value(0);
}

UrlOpened openUrl(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    if (!isWebOrMailAddress(url)) return UrlOpened::NotWebOrMail;
    if (state().testMode) {
        state().urls << address;
        return state().openUrlWorks ? UrlOpened::Opened : UrlOpened::NoHandler;
    }
    return QDesktopServices::openUrl(url) ? UrlOpened::Opened : UrlOpened::NoHandler;
}

bool openDocument(const QString& path)
{
    if (path.trimmed().isEmpty()) return false;
    if (state().testMode) {
        state().urls << path;
        return state().openUrlWorks;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

int showing() { return state().showing; }

void deleteWhenNoneShowing(QObject* window)
{
    if (state().showing > 0) {
        if (!state().toDelete.contains(window)) state().toDelete << window;
        return;
    }
    // Posted rather than deleteLater(): a deletion put off once must still happen, and Qt may take a
    // second deleteLater() of the same object for one already under way.
    QCoreApplication::postEvent(window, new QDeferredDeleteEvent());
}

void setOpenUrlWorks(bool works) { state().openUrlWorks = works; }

void installErrorBox()
{
    ErrorReport::setSink([](const QString& text) { messageBox(text); });
}

void setTestMode(bool on) { state().testMode = on; }
bool testMode() { return state().testMode; }
void pushHandler(Handler handler) { state().handlers << std::move(handler); }
int pendingHandlers() { return state().handlers.size(); }
void clearHandlers()
{
    state().handlers.clear();
    state().openUrlWorks = true;
}

QStringList takeFailures()
{
    QStringList out;
    out.swap(state().failures);
    return out;
}

QStringList takeOpenedUrls()
{
    QStringList out;
    out.swap(state().urls);
    return out;
}

}  // namespace Modal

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
#include <QUrl>

#include "platform/AppError.h"

namespace Modal {

namespace {
struct SeamState {
    bool testMode = false;
    QList<Handler> handlers;
    QStringList failures;
    QStringList urls;
    bool openUrlWorks = true;
};
SeamState& state()
{
    static SeamState s;
    return s;
}

QString describe(QDialog* dialog)
{
    QString text = dialog->objectName() + QStringLiteral(" \"") + dialog->windowTitle() + QStringLiteral("\"");
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        text += QStringLiteral(": ") + box->text();
    else if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("lblText")))
        text += QStringLiteral(": ") + label->text();
    return text;
}
}  // namespace

int exec(QDialog* dialog)
{
    // A window that unloads when closed stays alive until control returns to the event loop, so the
    // caller can read what it left in its members right after this returns; it is deleted then.
    const bool unloads = dialog->testAttribute(Qt::WA_DeleteOnClose);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    QPointer<QDialog> guard(dialog);
    int result = QDialog::Rejected;
    QObject::connect(dialog, &QDialog::finished, dialog, [&result](int r) { result = r; });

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
    if (guard && unloads) {
        guard->setProperty("halvoraCloseAsked", true);
        guard->hide();
        guard->deleteLater();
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

bool openUrl(const QString& target)
{
    if (target.trimmed().isEmpty()) return false;
    if (state().testMode) {
        state().urls << target;
        return state().openUrlWorks;
    }
    const QUrl url = QFileInfo(target).isAbsolute() ? QUrl::fromLocalFile(target) : QUrl::fromUserInput(target);
    return url.isValid() && QDesktopServices::openUrl(url);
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

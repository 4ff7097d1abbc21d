/*
 * A modal instruction dialog for one body measurement. The constructor lays out a painted
 * tape-measure picture beside a wrapping plain-text message and a fixed accuracy remark, with a
 * separator line and an Exit button below. Open takes the window from the registry, sets the
 * caller's title, loads the instruction into the message label under error trapping, and then runs
 * the dialog modally; Exit rejects it.
 */
#include "body/frmQuestionMeasurement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/AppError.h"
#include "platform/ModalSeam.h"
#include "platform/WindowRegistry.h"

namespace {
// Both the dialog's object name and the form name given to trapErrors, so an error while loading
// is reported against this window.
const QString kForm = QStringLiteral("frmQuestionMeasurement");

// A tape measure laid around a waist, drawn rather than shipped as a file.
QPixmap tapePicture()
{
    // A transparent canvas lets only the painted shapes show against the dialog. The rounded body
    // is drawn first, then a yellow lower half-arc for the tape, then eight tick marks six pixels
    // apart from x 26 to 68.
    QPixmap pixmap(96, 96);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 70, 50), 2));
    painter.setBrush(QColor(240, 214, 180));
    painter.drawRoundedRect(QRectF(28, 6, 40, 84), 16, 16);
    painter.setPen(QPen(QColor(220, 180, 0), 6));
    painter.drawArc(QRectF(18, 38, 60, 20), 180 * 16, 180 * 16);
    painter.setPen(QPen(Qt::black, 1));
    for (int x = 26; x <= 70; x += 6) painter.drawLine(QPointF(x, 50), QPointF(x, 54));
    return pixmap;
}
}  // namespace

frmQuestionMeasurement::frmQuestionMeasurement(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgTape"));
    picture->setPixmap(tapePicture());
    top->addWidget(picture, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    // Plain text, so an instruction containing angle brackets is shown as it stands rather than
    // parsed as rich text.
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setWordWrap(true);
    lblMessage->setMinimumWidth(320);
    texts->addWidget(lblMessage);
    lblRemark = new QLabel(QStringLiteral("Accuracy level of +/- 2%"), this);
    lblRemark->setObjectName(QStringLiteral("lblRemark"));
    texts->addWidget(lblRemark);
    texts->addStretch(1);
    top->addLayout(texts, 1);
    outer->addLayout(top);
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Image2"));
    strip->setFrameShape(QFrame::HLine);
    outer->addWidget(strip);
    cmdCancel = new QPushButton(QStringLiteral("&Exit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // The button does not become the default button when it has focus, so Enter does not close the
    // dialog through it.
    cmdCancel->setAutoDefault(false);
    outer->addWidget(cmdCancel, 0, Qt::AlignLeft);
    connect(cmdCancel, &QPushButton::clicked, this, &frmQuestionMeasurement::cmdCancel_Click);
}

void frmQuestionMeasurement::Open(const QString& title, const QString& instruction)
{
    // The window is taken from the registry rather than built here. Its title and message are set
    // again on each call, before the modal run.
    frmQuestionMeasurement* window = WindowRegistry::instance<frmQuestionMeasurement>();
    window->setWindowTitle(title);
    window->Form_Load(instruction);
    Modal::exec(window);
}

void frmQuestionMeasurement::Form_Load(const QString& instruction)
{
    // Setting the text runs inside trapErrors at step 10, under this form's name and method name.
    trapErrors(QStringLiteral("Form_Load"), kForm, ErrorScope::NoLog, [&](ErrorScope& s) {
        s.step(10);
        lblMessage->setText(instruction);
    });
}

// Exit closes the dialog with the rejected result. Open ignores the result, so the dialog hands no
// answer back.
void frmQuestionMeasurement::cmdCancel_Click() { reject(); }

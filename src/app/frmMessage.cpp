#include "app/frmMessage.h"

#include <QLabel>
#include <QPushButton>

#include "app/GlobalVariables.h"
#include "platform/AppError.h"
#include "platform/DrawnPicture.h"
#include "platform/ModalSeam.h"
#include "platform/SaidInAction.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"

frmMessage::frmMessage(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMessage"));
    setFixedSize(4755 / kTwipsPerPixel, 4230 / kTwipsPerPixel);
    // The drawn ground, and a strip between the message and its buttons.
    (new DrawnPicture(this, QStringLiteral("Picture1"), rect()))->fill(QColor(240, 244, 251), QColor(205, 216, 235));
    (new DrawnPicture(this, QStringLiteral("Image1"), twips(390, 2460, 4005, 120)))
        ->fill(QColor(40, 80, 150), QColor(160, 195, 235), DrawnPicture::Direction::Across);

    lblText = new QLabel(this);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setGeometry(twips(390, 450, 4005, 1785));
    lblText->setWordWrap(true);
    // Messages carry names the user typed: never read them as markup.
    lblText->setTextFormat(Qt::PlainText);
    lblText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont textFont = lblText->font();
    textFont.setPointSize(12);
    lblText->setFont(textFont);

    QFont buttonFont = font();
    buttonFont.setPointSizeF(8.25);
    buttonFont.setBold(true);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips(660, 2820, 1515, 1155));
    cmdOK->setFont(buttonFont);
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips(2430, 2820, 1515, 1155));
    cmdCancel->setFont(buttonFont);
    cmdCancel->setAutoDefault(false);

    setProperty(SaidInAction::kMessage, true);
    connect(cmdOK, &QPushButton::clicked, this, &frmMessage::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMessage::cmdCancel_Click);
    Form_Load();
}

void frmMessage::Form_Load()
{
    trapErrors(QStringLiteral("Form_Load"), QStringLiteral("frmMessage"), ErrorScope::Log, [&](ErrorScope& scope) {
        const QString message = G().gMessage;
        scope.step(10);
        setWindowTitle(QStringLiteral("Message: ") + G().gDietName);
        scope.step(20);
        lblText->setText(message.left(qMax(0, message.size() - 2)));
        scope.step(30);
        const QChar mode = message.isEmpty() ? QChar() : message.back();
        if (!mode.isDigit()) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
        scope.step(40);
        if (mode == QLatin1Char('1')) {
            cmdCancel->hide();
            cmdOK->move(1620 / kTwipsPerPixel, cmdOK->y());
        } else {
            cmdCancel->show();
            cmdOK->move(660 / kTwipsPerPixel, cmdOK->y());
            cmdCancel->move(2430 / kTwipsPerPixel, cmdCancel->y());
        }
    });
}

void frmMessage::cmdOK_Click()
{
    G().gMessageResult = true;
    close();
}

void frmMessage::cmdCancel_Click()
{
    G().gMessageResult = false;
    close();
}

bool frmMessage::Show(const QString& textWithMode, const std::function<void(frmMessage*)>& adjust)
{
    // A message asked for while one is open (a handler reached from inside it) is not shown inside
    // itself: the open one keeps its text and layout, and the unseen question is answered Cancel.
    static bool showing = false;
    if (showing) {
        G().gMessageResult = false;
        return false;
    }
    showing = true;
    struct Done {
        ~Done() { showing = false; }
    } done;
    G().gMessage = textWithMode;
    frmMessage* dialog = WindowRegistry::instance<frmMessage>();
    if (adjust) adjust(dialog);
    // Only OK answers yes: Escape or the close box must not repeat an earlier answer.
    G().gMessageResult = false;
    Modal::exec(dialog);
    return G().gMessageResult;
}

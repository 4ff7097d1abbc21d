#include "platform/WindowParts.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace WindowParts {

QWidget* addBackdrop(QWidget* window, const QColor& colour)
{
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* backdrop = new QWidget(window);
    backdrop->setObjectName(QStringLiteral("Picture1"));
    backdrop->setAutoFillBackground(true);
    QPalette background = backdrop->palette();
    background.setColor(QPalette::Window, colour);
    backdrop->setPalette(background);
    outer->addWidget(backdrop);
    return backdrop;
}

QPushButton* addButton(QBoxLayout* row, QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    row->addWidget(button);
    return button;
}

}  // namespace WindowParts

#include "platform/WindowParts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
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
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry, const QColor& colour)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    if (colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
    return label;
}

QGroupBox* addFrame(QWidget* parent, const QString& name, const QString& title, const QRect& geometry)
{
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    return frame;
}

QComboBox* addList(QWidget* parent, const QString& name, const QRect& geometry, QLabel* label)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setGeometry(geometry);
    label->setBuddy(list);
    return list;
}

}  // namespace WindowParts

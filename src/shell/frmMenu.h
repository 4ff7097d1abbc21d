#pragma once
// The main window. Two panels of four places each show one group of buttons at a time: hovering a
// group label shows its group. A description line shows what the hovered button does. Closing the
// menu, by Exit or by its frame, releases the shared connection and ends the program.

#include <QHash>
#include <QList>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

class frmMenu : public QWidget {
    Q_OBJECT
public:
    explicit frmMenu(QWidget* parent = nullptr);

    static const QColor kNormal;
    static const QColor kHighlighted;

    QWidget* Picture1;
    QLabel* lblDescription;
    QPushButton* cmdExit;
    QLabel* label(const QString& name) const { return m_labels.value(name); }
    QPushButton* button(const QString& name) const { return m_buttons.value(name); }

    // The hover groups, by the name of their procedures.
    void Diets();
    void Journal();
    void Graphs();
    void Admin();
    void Tools();
    void Calculator();
    void Planned();
    void Foods();
    void Exercise();
    void Body();
    void Diary();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Command {
        QString caption;
        QString description;
        std::function<void()> open;  // empty while the window it opens is not part of the program
    };
    void Form_Load();
    void Form_Unload();
    void buildControls();
    QLabel* addLabel(const QString& name, const QString& caption, const QRect& geometry, double pointSize);
    QPushButton* addButton(const QString& name, const Command& command, const QRect& geometry);
    void setGroupHighlight(const QString& labelName);
    void setSubGroupHighlight(const QString& labelName);
    void showOnly(const QStringList& shown, const QStringList& family);
    void runCommand(const QString& name);
    // Shift+Tab from a stop of the Tab chain to the one before it that takes the focus, its
    // category's panel shown first; false where Qt's own order serves.
    bool backtab(QWidget* from);
    void reveal(QWidget* stop);

public:
    // Without a current diet only what needs none stays open: editing diets (to add the first one),
    // the chooser (which says there is none), the conversion tables, the help, the graphs (which say
    // there are too few records) and Exit. Every other command is dimmed until a diet is current.
    void LockWithoutDiet();

private:
    // A category's panel shown, as when the pointer rests on its label.
    void runHover(const QString& label);
    void openGraph(const QString& name);
    void cmdHelp_Click();
    void cmdExit_Click();

    QHash<QString, QLabel*> m_labels;
    QHash<QString, QPushButton*> m_buttons;
    QHash<QString, Command> m_commands;
    QHash<QString, std::function<void()>> m_hover;
    // The Tab chain, and the category label each stop shows under (a graph category's, Graphs).
    QList<QWidget*> m_tabChain;
    QHash<QWidget*, QString> m_categoryOf;
};

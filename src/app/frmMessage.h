#pragma once
// The message dialog. It reads gMessage when it is created: the text less its last two characters,
// and the mode digit at the end (",1" OK only, ",2" OK and Cancel). Either button writes
// gMessageResult and closes the dialog, so every showing starts from the design layout.

#include <QDialog>

class QLabel;
class QPushButton;

class frmMessage : public QDialog {
    Q_OBJECT
public:
    explicit frmMessage(QWidget* parent = nullptr);

    QLabel* lblText;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // Shows text+mode through the modal seam; `adjust` may change the dialog first (a caller's
    // caption or font size). Answers gMessageResult. While a message is open, a further Show opens
    // nothing and answers false (gMessageResult false too).
    static bool Show(const QString& textWithMode, const std::function<void(frmMessage*)>& adjust = {});

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
};

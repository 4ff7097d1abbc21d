#pragma once
// The conversion tables (ounces/grams, inches/centimetres, cups/litres), converted by "&Calculate",
// beside fixed tables of common equivalents. Each entry box checks itself when left; touches no table.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class ValidatedField;

class frmConversion2 : public QDialog {
    Q_OBJECT
public:
    explicit frmConversion2(QWidget* parent = nullptr);

    QWidget* Picture1 = nullptr;
    ValidatedField* txtWeight = nullptr;
    ValidatedField* txtHeight = nullptr;
    ValidatedField* txtVolume = nullptr;
    QComboBox* cmbWeight = nullptr;
    QComboBox* cmbHeight = nullptr;
    QComboBox* cmbVolume = nullptr;
    QLabel* lblWeight = nullptr;
    QLabel* lblHeight = nullptr;
    QLabel* lblVolume = nullptr;
    QPushButton* cmdCalculate = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    QWidget* buildTables(QWidget* calculate);
    void Form_Load();
    void LoadcmbWeight();
    void LoadcmbHeight();
    void LoadcmbVolume();
    void cmdCalculate_Click();
    void cmdCancel_Click();
    void Picture1_Click();
    QString validate(const char* procedure, const QString& name, const QString& text);

    // The name of the box whose check ran last; empty before any.
    QString LastField;
};

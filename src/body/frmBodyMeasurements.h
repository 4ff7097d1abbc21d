#pragma once
// The body journal: the diet's dated weight and girth records under the navigator, on the
// dated-editor base, with BMI and body fat computed on Save and a picture. The window stays on the
// diet it was opened with, even when another diet becomes current meanwhile. A chosen picture is read
// from its file once, as it is chosen; the bytes shown are stored when the record is saved, and
// forgotten when the window leaves the record.

#include <QByteArray>
#include <QDate>
#include <array>

#include "body/BodyStore.h"
#include "editing/DatedEditor.h"
#include "platform/DateEdit.h"

class PictureSlot;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class RecordCursor;
class ValidatedField;

class frmBodyMeasurements : public DatedEditor {
    Q_OBJECT
public:
    explicit frmBodyMeasurements(QWidget* parent = nullptr);

    // --- what the results and instruction windows and the date finder use ---
    // True when the results window is to show the BMI, false for the body fat.
    bool CallingFromBMI = false;
    // The instruction the instruction window shows.
    QString MeasureMessage;
    // Pounds per kilogram, for the BMI of a metric diet.
    float LbsPerKgm = 0;
    // Puts the chosen picture's bytes into the record being saved; the record is written by the save.
    void SaveBitmap(const QByteArray& shown);

    // --- controls ---
    QWidget* Picture1 = nullptr;
    QGroupBox* freProperties = nullptr;
    QGroupBox* freMeasurements = nullptr;
    DateEdit* DTPTheDate = nullptr;
    QLabel* lblGender = nullptr;
    QLabel* lblHeightWhole = nullptr;
    QLabel* lblUnitHeightWhole = nullptr;
    QLabel* lblHeightPart = nullptr;
    QLabel* lblUnitHeightPart = nullptr;
    // The ten boxes in the order Weight, Waist, Hips, Chest, Thighs, Calf, Biceps, Forearms, Abdomen,
    // Neck, with their unit labels and "?" labels in the same order.
    std::array<ValidatedField*, 10> measurementBoxes{};
    std::array<QLabel*, 10> unitLabels{};
    std::array<QToolButton*, 10> helpLabels{};
    ValidatedField* txtWeight = nullptr;
    ValidatedField* txtWaist = nullptr;
    ValidatedField* txtHips = nullptr;
    ValidatedField* txtChest = nullptr;
    ValidatedField* txtThighs = nullptr;
    ValidatedField* txtCalf = nullptr;
    ValidatedField* txtBiceps = nullptr;
    ValidatedField* txtForearms = nullptr;
    ValidatedField* txtAbdomen = nullptr;
    ValidatedField* txtNeck = nullptr;
    QLineEdit* txtBMI = nullptr;
    QLineEdit* txtBodyFat = nullptr;
    QLabel* lblUnitBMI = nullptr;
    QToolButton* lblBMIHelp = nullptr;
    QToolButton* lblBodyFatHelp = nullptr;
    PictureSlot* pictureSlot = nullptr;
    QLabel* pctBodyPicture = nullptr;
    QLabel* imgBody = nullptr;
    QLabel* lblDeletePic = nullptr;
    QPushButton* cmdUpt = nullptr;

    RecordCursor* rsMeasurements = nullptr;

    // --- state a test may read ---
    const QString& lastControl() const { return LastControl; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    qint32 editorDiet() const override { return m_dietCode; }

private:
    void buildControls();

    // loading and the record's life
    void Form_Load();
    void InitializeRecordSet();
    void BindControls();
    void rsMeasurements_MoveComplete();
    void showPicture();
    void SetRecordsNew(const QDate& date);
    void cmdNew_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdFind_Click();
    void SetFormRegular() override;

    // saving and leaving
    void cmdUpt_Click();
    bool storeRecord();
    bool Adodc1_WillMove();
    bool Changed() const;
    void ConvertToPounds();
    void GetBMI();
    void GetBFP();
    void DTPTheDate_GotFocus();
    bool takesPickedDate() const override;
    QDate dateToRestore() const override { return TheDate; }
    void followPickedDate(const QDate& picked) override;
    bool dateTaken(const QDate& picked) override;
    void dateAccepted(const QDate& picked) override;
    void dateRefused(const QDate& back) override;
    bool WillMove() override { return Adodc1_WillMove(); }
    void MoveComplete() override { rsMeasurements_MoveComplete(); }
    bool saveRecord() override { return storeRecord(); }
    void discardChanges() override;
    void forgetPicture();

    // pictures
    void cmdLoadPicture_Click();
    QString GetFile();
    void lblDeletePic_Click();
    void imgPicInfo_Click();

    // personal data and checks
    void SetPersonalFrame();
    void SetMeasurementFrame();
    QString checkBox(int box);
    QString boxProblem(int box) const;
    void Picture1_Click();

    // the "?" labels
    void lblBMIHelp_Click();
    void lblBodyFatHelp_Click();
    // The results chart for CallingFromBMI, with the figure and the sex this window shows.
    void showResults();
    void measurementHelp_Click(int box);

    QDate storedDate() const;  // the stored day of the current record, invalid for a new one
    // A stored record whose day cannot be read as a date (another tool wrote it): shown as damaged,
    // never saved, only deleted.
    bool dateDamaged() const;
    void boxEdited(int box, const QString& text);

    qint32 m_dietCode = 0;
    bool m_metric = false;
    bool m_male = false;
    QString LastControl;
    double WeightLbs = 0;
    double HeightInches = 0;
    double m_bmi = 0;
    double m_bodyFat = 0;
    // The picture the save will write: kept, replaced by the bytes shown from the chosen file, or removed.
    BodyStore::Picture m_picture = BodyStore::Picture::Keep;
    QByteArray m_pictureBytes;
};

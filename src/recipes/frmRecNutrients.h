#pragma once
// The nutrients of the recipe on screen in frmRecipes for a chosen weight, against the recommended
// daily amounts of the diet's person. Uses the saved lines only, computed once per opening. Modal;
// writes nothing.

#include <QDialog>
#include <array>
#include <optional>
#include <vector>

#include "recipes/RecipeNutrients.h"

class DrawnPicture;
class QFrame;
class QLabel;
class QPushButton;
class ValidatedField;

class frmRecNutrients : public QDialog {
    Q_OBJECT
public:
    explicit frmRecNutrients(QWidget* parent = nullptr);

    // Opens the window on the recipe (its code and the name its editor shows) and returns when it
    // has closed.
    static void Open(qint32 recipeCode, const QString& recipeName);

    static constexpr int kRows = 42;

    QWidget* Picture1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    ValidatedField* txtGrams;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QLabel* imgUnder;
    QLabel* imgOver;
    QLabel* imgNA;
    std::array<DrawnPicture*, kRows> Shape1{};  // status dots: grey-outlined circles filled by the bars step
    std::array<QLabel*, kRows> lblNutrients{};
    std::array<QLabel*, kRows> lblPer100{};
    std::array<QLabel*, kRows> lblNutUnits{};
    std::array<QLabel*, kRows> lblPercent{};
    std::array<QFrame*, kRows> Shape2{};
    // The bars; each carries its width in twips ("twipsWidth") and its picture's name ("picture").
    std::array<QLabel*, kRows> Image2{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void ClearArrays();
    void GetNutrients();
    void CalculateNutrients();
    void GetActualRecRDA();
    void FillInLabels();
    void GraphData();
    QString txtGrams_Validate(const QString& text);
    void Picture1_Click();

    qint32 m_recipe = 0;
    QString m_recipeName;
    // The recipe's nutrients per 100 g; empty when its lines could not be read.
    std::optional<std::vector<float>> NutrientSum;
    QList<RecipeNutrients::NutrientRow> rsNutrients;
    QList<RecipeNutrients::NutrientRow> rsRDA;
    QString LastBox;
};

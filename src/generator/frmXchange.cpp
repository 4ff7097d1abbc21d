#include "generator/frmXchange.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlError>

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "generator/frmGenerate.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/DrawnPicture.h"
#include "platform/ModalSeam.h"
#include "platform/Numbers.h"
#include "platform/WindowRegistry.h"

namespace {
const QString kForm = QStringLiteral("frmXchange");

// The seven amounts of a 2 x TA-gram portion, in the order of frmXchange::old.
const char* const kAmounts[7] = {"p.G_Total/100.0*2*f.TA",
                                 "p.V_Tot/100.0*2*f.TA",
                                 "p.F_Total/100.0*2*f.TA",
                                 "p.D_Total/100.0*2*f.TA",
                                 "(p.M_MPF + p.M_Egg + p.M_Soy + p.M_NUTSD)/100.0*2*f.TA",
                                 "f.Energ_Kcal/100.0*2*f.TA",
                                 "p.DISCFAT/100.0*2*f.TA"};

void trap(const QString& procedure, const std::function<void(ErrorScope&)>& body)
{
    trapErrors(procedure, kForm, ErrorScope::NoLog, body);
}
}  // namespace

frmXchange::frmXchange(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* grid = new QGridLayout(this);
    DrawnPicture::backdrop(this, QStringLiteral("Picture1"), QColor(240, 244, 250), QColor(212, 222, 236));
    auto* label = new QLabel(QStringLiteral("Food Name:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(label, 0, 0);
    txtAlternateName = new QLineEdit(this);
    txtAlternateName->setObjectName(QStringLiteral("txtAlternateName"));
    grid->addWidget(txtAlternateName, 0, 1, 1, 2);
    dlsXchange = new QListWidget(this);
    dlsXchange->setObjectName(QStringLiteral("dlsXchange"));
    dlsXchange->setMinimumSize(420, 240);
    grid->addWidget(dlsXchange, 1, 0, 1, 3);
    cmdChoose = new QPushButton(QStringLiteral("&Choose Entry"), this);
    cmdChoose->setObjectName(QStringLiteral("cmdChoose"));
    cmdCancel = new QPushButton(QStringLiteral("&Exit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    grid->addWidget(cmdChoose, 2, 1);
    grid->addWidget(cmdCancel, 2, 2);
    // Two arrows' worth of colour beside the buttons: one food going, another coming.
    auto* picture = new DrawnPicture(this, QStringLiteral("imgSetExercises"), QRect(), DrawnPicture::Shape::RoundedBox);
    picture->fill(QColor(70, 120, 170), QColor(217, 250, 118), DrawnPicture::Direction::Across)
        ->outline(QColor(40, 80, 130));
    picture->setFixedSize(96, 22);
    grid->addWidget(picture, 2, 0, Qt::AlignLeft | Qt::AlignVCenter);
    connect(cmdChoose, &QPushButton::clicked, this, &frmXchange::cmdChoose_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtAlternateName, &QLineEdit::textChanged, this, [this] {
        if (!Loading) FillListBox();
    });
}

frmXchange::~frmXchange() { DeleteXChangeTable(); }

void frmXchange::Open(qint32 oldNdbNo, float oldGramAmount, const QString& mealType)
{
    auto* dialog = WindowRegistry::instance<frmXchange>();
    dialog->OldNDB_No = oldNdbNo;
    dialog->OldGramAmount = oldGramAmount;
    dialog->MealType = mealType;
    dialog->Form_Load();
    Modal::exec(dialog);
}

void frmXchange::done(int result)
{
    DeleteXChangeTable();
    QDialog::done(result);
}

void frmXchange::DeleteXChangeTable()
{
    try {
        if (Db::isOpen()) Db::run(QStringLiteral("DELETE FROM XCHANGETEMP"));
    } catch (const std::exception&) {
        // The table is emptied again before the next search.
    }
}

void frmXchange::Form_Load()
{
    setWindowTitle(QStringLiteral("Alternate foods: ") + G().gDietName);
    Loading = true;
    txtAlternateName->clear();
    txtAlternateName->setReadOnly(false);
    cmdChoose->setEnabled(true);
    GetRecords();
    FillListBox();
    Loading = false;
}

void frmXchange::GetRecords()
{
    trap(QStringLiteral("GetRecords"), [&](ErrorScope& s) {
        s.step(1);
        // The candidates live in a work table of this connection; each search starts from empty.
        Db::run(
            QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS XCHANGETEMP (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                           "NDB_No INTEGER, FdGrp_Cd TEXT, Grains REAL, Veg REAL, Fruits REAL, Dairy REAL, "
                           "Meats REAL, Calories REAL, Fats REAL, MType TEXT, TwiceTA REAL, Multiplier REAL, "
                           "Done INTEGER DEFAULT 0)"));
        Db::run(QStringLiteral("DELETE FROM XCHANGETEMP"));
        s.step(2);
        // A food without a generator food group has nothing to be exchanged with.
        QSqlQuery line = Db::run(
            QStringLiteral("SELECT g.Grains, g.Veg, g.Fruits, g.Dairy, g.Meats, g.Calories, g.Fats, g.FdGrp_Cd, "
                           "m.MainType1 FROM GENERATETEMP AS g INNER JOIN FOR_MEAL_GENERATOR AS m "
                           "ON g.FdGrp_Cd = m.FdGrp_Cd WHERE g.NDB_No = ? ORDER BY g.ID LIMIT 1"),
            {OldNDB_No});
        found = Db::next(line);
        if (!found) return;
        for (int i = 0; i < 7; ++i) old[i] = line.value(i).toDouble();
        OldFdGrp_Cd = line.value(7).toString();
        OldMainType1 = line.value(8).toString().trimmed();
        s.step(3);
        const int main = QStringList({"G", "V", "Frt", "Dy", "Mt"}).indexOf(OldMainType1);
        const double a = main < 0 ? 0 : old[main];
        const float start = static_cast<float>(0.6 * a);
        const float end = static_cast<float>(1.4 * a);
        float step = static_cast<float>(0.4 * a);
        if (step == 0) step = 1;
        QString sql =
            QStringLiteral(
                "INSERT INTO XCHANGETEMP (NDB_No, FdGrp_Cd, Grains, Veg, Fruits, Dairy, Meats, Calories, Fats, MType, "
                "TwiceTA, Multiplier, Done) "
                "SELECT p.NDB_No, f.FdGrp_Cd, (%1)*:x, (%2)*:x, (%3)*:x, (%4)*:x, (%5)*:x, (%6)*:x, (%7)*:x, :meal, "
                "f.TA*2, "
                ":x, 0 FROM PYRAMID_DATA AS p INNER JOIN FOODS_FOR_GENERATOR AS f ON p.NDB_No = f.NDB_No "
                "WHERE f.FdGrp_Cd = :grp AND p.NDB_No <> :old")
                .arg(kAmounts[0], kAmounts[1], kAmounts[2], kAmounts[3], kAmounts[4], kAmounts[5], kAmounts[6]);
        for (int i = 0; i < 7; ++i)
            sql += QStringLiteral(" AND (%1)*:x >= 0.6*:old%2 AND (%1)*:x <= 1.4*:old%2").arg(kAmounts[i]).arg(i);
        s.step(4);
        for (float x = start; step > 0 ? x <= end : x >= end; x = static_cast<float>(x + step)) {
            QSqlQuery insert(Db::connection());
            if (!insert.prepare(sql)) throw Db::errorOf(insert.lastError(), QStringLiteral("prepare"));
            insert.bindValue(QStringLiteral(":x"), static_cast<double>(x));
            insert.bindValue(QStringLiteral(":meal"), MealType);
            insert.bindValue(QStringLiteral(":grp"), OldFdGrp_Cd);
            insert.bindValue(QStringLiteral(":old"), OldNDB_No);
            for (int i = 0; i < 7; ++i) insert.bindValue(QStringLiteral(":old%1").arg(i), old[i]);
            if (!insert.exec()) throw Db::errorOf(insert.lastError(), QStringLiteral("alternates"));
        }
    });
}

void frmXchange::FillListBox()
{
    trap(QStringLiteral("FillListBox"), [&](ErrorScope&) {
        dlsXchange->clear();
        QSqlQuery rows = Db::run(QStringLiteral("SELECT a.Shrt_Desc, x.TwiceTA * x.Multiplier, x.NDB_No, x.ID "
                                                "FROM XCHANGETEMP AS x INNER JOIN ABBREV AS a ON x.NDB_No = a.NDB_No "
                                                "WHERE substr(a.Shrt_Desc, 1, 40) LIKE ? || '%' "
                                                "ORDER BY substr(a.Shrt_Desc, 1, 40), x.ID"),
                                 {txtAlternateName->text()});
        while (Db::next(rows)) {
            const QString name = rows.value(0).toString();
            auto* item = new QListWidgetItem(name.left(40) + QStringLiteral("    ") +
                                                 QString::number(Numbers::toInt32(rows.value(1).toDouble())) +
                                                 QStringLiteral("  gr"),
                                             dlsXchange);
            item->setData(Qt::UserRole, rows.value(2).toInt());
            item->setData(Qt::UserRole + 1, rows.value(3).toLongLong());
            item->setToolTip(name);
        }
        if (dlsXchange->count() == 0 && Loading) {
            dlsXchange->addItem(QStringLiteral("No alternate records were found "));
            cmdChoose->setEnabled(false);
            txtAlternateName->setReadOnly(true);
        }
    });
}

void frmXchange::cmdChoose_Click()
{
    QListWidgetItem* item = dlsXchange->currentItem();
    if (!item || !item->isSelected() || !item->data(Qt::UserRole).isValid()) {
        frmMessage::Show(QStringLiteral("Please select a food.,1"));
        return;
    }
    const qint32 chosen = item->data(Qt::UserRole).toInt();
    const qint64 id = item->data(Qt::UserRole + 1).toLongLong();
    bool exchanged = false;
    trap(QStringLiteral("cmdChoose_Click"), [&](ErrorScope& s) {
        // Old lines out and the new one in together, or neither; the new line gets its own ID.
        Db::Transaction transaction;
        s.step(1);
        Db::run(QStringLiteral("DELETE FROM GENERATETEMP WHERE NDB_No = ?"), {OldNDB_No});
        s.step(2);
        Db::run(QStringLiteral("INSERT INTO GENERATETEMP (NDB_No, FdGrp_Cd, Grains, Veg, Fruits, Dairy, Meats, "
                               "Calories, Fats, MType, TwiceTA, Multiplier, Done) "
                               "SELECT NDB_No, FdGrp_Cd, Grains, Veg, Fruits, Dairy, Meats, Calories, Fats, MType, "
                               "TwiceTA, Multiplier, Done FROM XCHANGETEMP WHERE NDB_No = ? AND ID = ?"),
                {chosen, id});
        s.step(3);
        transaction.commit();
        exchanged = true;
    });
    if (!exchanged) return;
    if (frmGenerate* generator = WindowRegistry::existing<frmGenerate>()) generator->Reload();
    accept();
}

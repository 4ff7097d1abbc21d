/*
 * Builds a fixed-size help dialog that explains the %, _ and # wildcards of the name searches,
 * gives three search tips and lists four abbreviations. The constructor lays out every label, with
 * placeholder texts in the three wildcard boxes. The first show runs Form_Load, which sets the
 * title from the diet's name and writes the three explanations, each two parts joined by a CR LF.
 * Exit rejects the dialog.
 */
#include "foodsearch/frmWildCardInfo.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "app/GlobalVariables.h"
#include "platform/AppError.h"
#include "platform/WindowParts.h"

namespace {
const QString kForm = QStringLiteral("frmWildCardInfo");
const ErrorTrap trap{kForm, ErrorScope::Log};
// QLabel starts a new line at the line feed, so each explanation shows as two lines.
const QString kLineBreak = QStringLiteral("\r\n");

// The help's texts wrap and start at the top left of their boxes.
QLabel* label(const QString& name, const QString& text, QWidget* parent, const QRect& geometry)
{
    // WindowParts::addLabel creates the label under `parent` with the given name and geometry;
    // only the wrap and alignment are added here.
    QLabel* l = WindowParts::addLabel(parent, name, text, geometry);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

}  // namespace

frmWildCardInfo::frmWildCardInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    setFixedSize(560, 600);

    // The title keeps the label's font family but is made 12-point and bold.
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("Wild Characters Search"), this, {16, 10, 528, 26});
    QFont title = Label1->font();
    title.setPointSize(12);
    title.setBold(true);
    Label1->setFont(title);

    // The three explanations carry placeholders until the load writes them.
    freAsterisk =
        WindowParts::addFrame(this, QStringLiteral("freAsterisk"), QStringLiteral("Percent - %"), {16, 42, 528, 88});
    // The placeholder texts are replaced by Form_Load at the first show.
    lblAsterisk = label(QStringLiteral("lblAsterisk"), QStringLiteral("Label1"), freAsterisk, {10, 22, 508, 60});
    freQuestion = WindowParts::addFrame(this, QStringLiteral("freQuestion"), QStringLiteral("Underscore - _"),
                                        {16, 136, 528, 88});
    lblQuestion = label(QStringLiteral("lblQuestion"), QStringLiteral("Label2"), freQuestion, {10, 22, 508, 60});
    frePound = WindowParts::addFrame(this, QStringLiteral("frePound"), QStringLiteral("Pound - #"), {16, 230, 528, 88});
    lblPound = label(QStringLiteral("lblPound"), QStringLiteral("Label3"), frePound, {10, 22, 508, 60});

    freTips =
        WindowParts::addFrame(this, QStringLiteral("freTips"), QStringLiteral("Search tips"), {16, 324, 528, 132});
    lblInfo = label(QStringLiteral("lblInfo"),
                    QStringLiteral("Searching for lox will not return any results, while %lox returns smoked salmon."),
                    freTips, {10, 22, 508, 38});
    lblInfo2 = label(QStringLiteral("lblInfo2"),
                     QStringLiteral("Raw foods such as apples can be found by searching for apple%raw."), freTips,
                     {10, 62, 508, 30});
    lblInof3 = label(QStringLiteral("lblInof3"),
                     QStringLiteral("Scrambled eggs with tomato can be found by searching egg%scr%tom."), freTips,
                     {10, 94, 508, 30});

    lblAbbreviations =
        label(QStringLiteral("lblAbbreviations"), QStringLiteral("Some abbreviations:"), this, {16, 464, 528, 22});
    QFont bold = lblAbbreviations->font();
    bold.setBold(true);
    lblAbbreviations->setFont(bold);
    const QList<QPair<QString, QString>> abbreviations = {
        {QStringLiteral("NFS"), QStringLiteral("Not further specified.")},
        {QStringLiteral("CKD"), QStringLiteral("Cooked")},
        {QStringLiteral("PPD"), QStringLiteral("Prepared")},
        {QStringLiteral("P.R."), QStringLiteral("Puerto Rico")},
    };
    // Two columns: i % 2 picks x = 16 or 280 and i / 2 picks y = 490 or 514; e.g. i = 3 puts
    // "P.R." at (280, 514) and its meaning at x = 344.
    for (int i = 0; i < abbreviations.size(); ++i) {
        const int x = 16 + (i % 2) * 264;
        const int y = 490 + (i / 2) * 24;
        // The labels are not kept in members; the dialog owns them as their parent.
        label(QStringLiteral("lblAbbreviation(%1)").arg(i), abbreviations[i].first, this, {x, y, 60, 22})
            ->setFont(bold);
        label(QStringLiteral("lblMeaning(%1)").arg(i), abbreviations[i].second, this, {x + 64, y, 196, 22});
    }

    cmdCancel = new QPushButton(QStringLiteral("&Exit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(439, 548, 105, 36);
    cmdCancel->setAutoDefault(false);
    connect(cmdCancel, &QPushButton::clicked, this, &frmWildCardInfo::cmdCancel_Click);
}

void frmWildCardInfo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The "loaded" property limits Form_Load to the first show of this window object.
    if (!property("loaded").toBool()) {
        setProperty("loaded", true);
        Form_Load();
    }
}

void frmWildCardInfo::Form_Load()
{
    trap("Form_Load", [&](ErrorScope& scope) {
        scope.step(10);
        setWindowTitle(QStringLiteral("Wild cards info: ") + G().gDietName);
        scope.step(20);
        // The texts are joined with kLineBreak here instead of being set in the constructor.
        lblAsterisk->setText(QStringLiteral("Finds any match for any charater/s in the search string.") + kLineBreak +
                             QStringLiteral(" For example Gre%t will return Great, Greet, even Green belt and more."));
        scope.step(30);
        lblQuestion->setText(QStringLiteral("Finds a match for a single charatcer only.") + kLineBreak +
                             QStringLiteral("For example me_t will return") +
                             QStringLiteral("  meat, meet, melt among others. Re__t might find React, Reset or Remit"));
        scope.step(40);
        lblPound->setText(QStringLiteral("Is similar to the underscore, but with digits instead of characters.") +
                          kLineBreak + QStringLiteral("For example 20#5 will match 2005, 2015, 2095 but not 205. "));
    });
}

void frmWildCardInfo::cmdCancel_Click()
{
    trap("cmdCancel_Click", [&](ErrorScope& scope) {
        scope.step(10);
        // Rejecting closes the dialog and ends its modal run.
        done(QDialog::Rejected);
    });
}

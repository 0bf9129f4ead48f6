// The one-line input dialog: a QDialog with the prompt above an edit, and
// the buttons OK (the default) and Cancel.

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

#include "widgets/qt6/QtApplicationEnd.h"
#include "widgets/qt6/QtCaptions.h"
#include "widgets/qt6/QtControlPeer.h"

namespace {

// Designed at 96 pixels per inch, as GTK's dialog: the edit's width, the
// space between the prompt and the edit, the dialog's border.
constexpr int EditWidth = 260, Spacing = 6, Border = 8;

// Qt counts an edit's length in UTF-16 units, of which a text has no more
// than it has bytes of UTF-8: an edit that holds one unit more than
// AMaxBytes holds every text of AMaxBytes bytes, and one that it filled may
// have dropped some of what it was given.
int EditLength(std::size_t AMaxBytes) {
    return static_cast<int>(std::min<std::size_t>(AMaxBytes + 1, std::numeric_limits<int>::max()));
}

}  // namespace

std::optional<WidgetSet::TInputQueryAnswer> WidgetSet::RunInputQuery(
    const TInputQueryOptions& AOptions, TFormPeer* AParent) {
    const TScale& Scale = AOptions.Scale;
    QDialog Dialog(WindowOf(AParent));
    Dialog.setWindowTitle(QString::fromStdString(AOptions.Caption));
    auto* Layout = new QVBoxLayout(&Dialog);
    const int Border = Scale.ShownLength(::Border);
    Layout->setContentsMargins(Border, Border, Border, Border);
    Layout->setSpacing(Scale.ShownLength(Spacing));
    // Not resized by the user, as GTK's.
    Layout->setSizeConstraint(QLayout::SetFixedSize);
    // The prompt names the edit; as its buddy it would take an ampersand
    // for a mnemonic.
    auto* Prompt = new QLabel(Captions::WithoutMnemonic(AOptions.Prompt));
    Prompt->setTextFormat(Qt::PlainText);
    auto* Edit = new QLineEdit;
    Edit->setMaxLength(EditLength(AOptions.MaxBytes));
    Edit->setText(QString::fromStdString(AOptions.Value));
    Edit->setMinimumWidth(Scale.ShownLength(EditWidth));
    Prompt->setBuddy(Edit);
    Layout->addWidget(Prompt);
    Layout->addWidget(Edit);
    // The window library's words, as the error report's are, not Qt's
    // translated ones: the buttons are named in what the program says.
    auto* Buttons = new QDialogButtonBox;
    QPushButton* Ok = Buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    Buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    Ok->setDefault(true);
    QObject::connect(Buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
    QObject::connect(Buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
    Layout->addWidget(Buttons);
    Edit->setFocus();

    const int Result = Dialog.exec();
    EndApplicationFirstAtExit();
    if (Result != QDialog::Accepted) return std::nullopt;
    // A full edit may have dropped some of what it was given.
    return TInputQueryAnswer{Edit->text().toStdString(), Edit->text().size() >= Edit->maxLength()};
}

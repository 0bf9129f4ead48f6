// The one-line input dialog: a QDialog with the prompt above an edit, and
// the buttons OK (the default) and Cancel.

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/Errors.h"
#include "widgets/qt6/ControlPeer.h"
#include "widgets/qt6/InputLimit.h"

namespace {

// Designed at 96 pixels per inch, as GTK's dialog: the edit's width, the
// space between the prompt and the edit, the dialog's border.
constexpr int EditWidth = 260, Spacing = 6, Border = 8;

}  // namespace

bool WidgetSet::RunInputQuery(const std::string& ACaption, const std::string& APrompt,
                              std::string& AValue, TFormPeer* AParent) {
    QDialog Dialog(WindowOf(AParent));
    Dialog.setWindowTitle(QString::fromStdString(ACaption));
    auto* Layout = new QVBoxLayout(&Dialog);
    Layout->setContentsMargins(Border, Border, Border, Border);
    Layout->setSpacing(Spacing);
    // Not resized by the user, as GTK's.
    Layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* Prompt = new QLabel(QString::fromStdString(APrompt));
    Prompt->setTextFormat(Qt::PlainText);
    auto* Edit = new QLineEdit(QString::fromStdString(AValue));
    Edit->setMaxLength(InputLimit::Characters);
    Edit->setMinimumWidth(EditWidth);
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

    if (Dialog.exec() != QDialog::Accepted) return false;
    const std::string Text = Edit->text().toStdString();
    // A text the edit had to cut must not be taken for the one given.
    if (Text.size() > static_cast<std::size_t>(InputLimit::Bytes))
        throw EInvalidOperation(
            "The text is longer than the input field can hold; it was not taken");
    AValue = Text;
    return true;
}

// The error report's box: a QMessageBox with OK (the default) and Cancel.

#include <QMessageBox>
#include <QPushButton>

#include "widgets/qt6/ControlPeer.h"
#include "widgets/qt6/WindowAccessible.h"

bool WidgetSet::RunErrorReport(const std::string& ATitle, const std::string& AText,
                               TFormPeer* AParent) {
    // A message may carry a file name's bytes as the file system has them,
    // which need not be UTF-8: Qt shows each byte it cannot decode as U+FFFD,
    // as GLib shows such a file name, and a screen reader gets valid text.
    WindowAccessible::Install();
    QMessageBox Box(QMessageBox::Critical, QString::fromStdString(ATitle),
                    QString::fromStdString(AText), QMessageBox::NoButton, WindowOf(AParent));
    Box.setTextFormat(Qt::PlainText);
    // The message can be selected and copied, to be searched for or passed on.
    Box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The words that the report's text names.
    QPushButton* Ok = Box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton* Cancel = Box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    Box.setDefaultButton(Ok);
    Box.setEscapeButton(Cancel);
    Ok->setFocus();
    Box.exec();
    return Box.clickedButton() == Ok;
}

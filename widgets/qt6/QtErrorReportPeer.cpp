// The error report's box: a QMessageBox with OK (the default) and Cancel.

#include <QMessageBox>
#include <QPushButton>

#include "widgets/qt6/QtApplicationEnd.h"
#include "widgets/qt6/QtControlPeer.h"
#include "widgets/qt6/QtWindowAccessible.h"

bool WidgetSet::RunErrorReport(const std::string& ATitle, const std::string& AText,
                               TFormPeer* AParent) {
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
    EndApplicationFirstAtExit();
    return Box.clickedButton() == Ok;
}

// The error report's box: a QMessageBox with OK (the default) and Cancel.

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "widgets/qt6/QtApplicationEnd.h"
#include "widgets/qt6/QtControlPeer.h"
#include "widgets/qt6/QtWindowAccessible.h"

bool WidgetSet::RunErrorReport(const std::string& ATitle, const std::string& AText,
                               TFormPeer* AParent) {
    WindowAccessible::Install();
    const QString Text = QString::fromStdString(AText);
    QMessageBox Box(QMessageBox::Critical, QString::fromStdString(ATitle), Text,
                    QMessageBox::NoButton, WindowOf(AParent));
    Box.setTextFormat(Qt::PlainText);
    // The message can be selected and copied, to be searched for or passed on.
    Box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The words that the report's text names.
    QPushButton* Ok = Box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton* Cancel = Box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    Box.setDefaultButton(Ok);
    Box.setEscapeButton(Cancel);
    // Qt's selectable labels take the focus from a click alone: the message
    // takes it from the keyboard too, right before OK (Shift+Tab from OK,
    // where the report opens), as a GTK report's does.
    for (QLabel* Message : Box.findChildren<QLabel*>())
        if (Message->text() == Text) {
            Message->setFocusPolicy(Qt::StrongFocus);
            QWidget::setTabOrder(Message, Ok);
        }
    Ok->setFocus();
    Box.exec();
    EndApplicationFirstAtExit();
    return Box.clickedButton() == Ok;
}

/*
 * Reads from Qt where a window's menu titles and its edits' text areas lie, how a colour comes
 * back from QColor, and which styles can be created. The printing walks the form's components,
 * takes the Qt object behind the handle of each menu item or edit, and writes its box as one bash
 * assignment.
 */
#include "tests/e2e/FactsPeer.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>

#include "widgets/Menus.h"
#include "widgets/StdCtrls.h"

namespace {

// The handle must hold a QObject pointer; qobject_cast then gives null if that object is not a
// TWidget.
template <class TWidget, class TThing>
TWidget* WidgetOf(const TThing& AThing) {
    return qobject_cast<TWidget*>(reinterpret_cast<QObject*>(AThing.Handle()));
}

// Where QLineEdit draws its text: a line of the font's height, centred in
// the style's contents rectangle less the edit's text margins, 2 pixels in
// from its sides (as QLineEdit::paintEvent lays it out).
QRect TextArea(QLineEdit& AEdit) {
    QStyleOptionFrame Panel;
    Panel.initFrom(&AEdit);
    Panel.rect = AEdit.rect();
    // The style works out the contents rectangle from this width, so an edit without a frame has
    // to say 0.
    Panel.lineWidth = AEdit.hasFrame()
                          ? AEdit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &Panel, &AEdit)
                          : 0;
    Panel.features = QStyleOptionFrame::None;
    const QRect Contents = AEdit.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &Panel, &AEdit)
                               .marginsRemoved(AEdit.textMargins());
    constexpr int Margin = 2;
    const int Line = AEdit.fontMetrics().height();
    // The + 1 puts an odd spare pixel above the text: contents 20 high and a line of 15 leave 5,
    // so the text starts 3 down, with 2 below it.
    return QRect(Contents.x() + Margin, Contents.y() + (Contents.height() - Line + 1) / 2,
                 Contents.width() - 2 * Margin, Line);
}

void PrintBox(std::ostream& AOut, const std::string& AName, const QRect& ABox) {
    AOut << AName << "=(" << ABox.x() << ' ' << ABox.y() << ' ' << ABox.width() << ' '
         << ABox.height() << ")\n";
}

}  // namespace

void PrintLaidOut(TForm& AForm, std::ostream& AOut) {
    const std::string Prefix = AForm.Name() + '_';
    for (int I = 0; I < AForm.ComponentCount(); ++I) {
        TComponent* Component = AForm.Components(I);
        if (const auto* Item = dynamic_cast<const TMenuItem*>(Component)) {
            auto* Action = qobject_cast<QAction*>(reinterpret_cast<QObject*>(Item->Handle()));
            // An action in a drop-down is associated with a QMenu, not with the bar, so it prints
            // nothing.
            for (QObject* Bar : Action->associatedObjects())
                // The bar stands at the window's corner.
                if (auto* MenuBar = qobject_cast<QMenuBar*>(Bar))
                    PrintBox(AOut, Prefix + Item->Name() + "_Title",
                             MenuBar->actionGeometry(Action));
        } else if (const auto* Edit = dynamic_cast<const TEdit*>(Component)) {
            PrintBox(AOut, Prefix + Edit->Name() + "_TextArea",
                     TextArea(*WidgetOf<QLineEdit>(*Edit)));
        }
    }
}

std::string RgbAsGiven(TColor AColor) {
    const QColor Color(RedOf(AColor), GreenOf(AColor), BlueOf(AColor));
    return std::to_string(Color.red()) + ',' + std::to_string(Color.green()) + ',' +
           std::to_string(Color.blue());
}

std::vector<std::string> ToolkitStyles() {
    std::vector<std::string> Styles;
    for (const QString& Key : QStyleFactory::keys()) Styles.push_back(Key.toStdString());
    return Styles;
}

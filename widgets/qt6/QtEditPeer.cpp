// The one-line edit's peer: a QLineEdit.

#include <QApplication>
#include <QLineEdit>

#include "widgets/qt6/QtControlPeer.h"
#include "widgets/qt6/QtEditAccessible.h"

namespace {

class TQtEdit : public TQtControl<TEditPeer, TPeerEdit> {
public:
    // Each new edit asks for the installation itself, so the colours are told from the first edit
    // on without a separate start-up step.
    TQtEdit() : TQtControl(new TPeerEdit) { EditAccessible::Install(); }

    std::string Text() const override { return Widget()->text().toStdString(); }
    void SetText(const std::string& AText) override {
        Widget()->setText(QString::fromStdString(AText));
    }
    void SetReadOnly(bool AReadOnly) override { Widget()->setReadOnly(AReadOnly); }

    void ShowColors(TColor ABackground, TColor AText) override {
        // Read afresh from the application, not from the widget, whose own palette an earlier call
        // may have changed: a theme colour asked for after a fixed one brings the theme's back.
        const QPalette Theme = QApplication::palette(Widget());
        QPalette Palette = Widget()->palette();
        // The Disabled group is left out, so a disabled edit keeps the colours its palette already
        // had for that state.
        for (const auto& [Role, Color] :
             {std::pair{QPalette::Base, ABackground}, std::pair{QPalette::Text, AText}})
            for (const QPalette::ColorGroup Group : {QPalette::Active, QPalette::Inactive})
                Palette.setColor(
                    Group, Role,
                    IsThemeColor(Color) ? Theme.color(Group, Role) : Fonts::ToQColor(Color));
        Widget()->setPalette(Palette);
    }
};

}  // namespace

std::unique_ptr<TEditPeer> WidgetSet::NewEditPeer() {
    return std::make_unique<TQtEdit>();
}

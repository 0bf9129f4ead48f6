// The push button's peer: a QPushButton (QtButtonAccessible.h).

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "widgets/qt6/QtButtonAccessible.h"
#include "widgets/qt6/QtCaptions.h"
#include "widgets/qt6/QtControlPeer.h"

namespace {

class TQtButton : public TQtControl<TButtonPeer, TPeerButton> {
public:
    TQtButton() : TQtControl(new TPeerButton) {
        ButtonAccessible::Install();
        // Outside a dialog no button is a default one that Enter clicks.
        Widget()->setAutoDefault(false);
        QObject::connect(Widget(), &QPushButton::clicked, Widget(), [this] {
            AtCallbackEdge([this] {
                if (OnClick) OnClick();
            });
        });
    }

    std::string Caption() const override { return FCaption; }
    void SetCaption(const std::string& ACaption) override {
        FCaption = ACaption;
        Widget()->setText(Captions::WithoutMnemonic(ACaption));
    }

    void ShowFont(const TFont& AFont) override {
        TQtControl::ShowFont(AFont);
        FAskedFont = Widget()->font();
    }

    std::optional<TTextSize> ShowAskedTextSize() override {
        Widget()->setFont(FAskedFont);
        return Fonts::TextSizeOf(FAskedFont);
    }
    bool TextFitsAt(TTextSize ASize, TSize ARoom) override {
        // The caption's room is the button's less what the style draws
        // around it.
        const TSize Inset = CaptionInset();
        return Fonts::TextFits(Fonts::FontAt(FAskedFont, ASize, *Widget()),
                               QString::fromStdString(FCaption),
                               {ARoom.Width - Inset.Width, ARoom.Height - Inset.Height}, *Widget());
    }
    void ShowTextSize(TTextSize ASize) override {
        Widget()->setFont(Fonts::FontAt(FAskedFont, ASize, *Widget()));
    }

private:
    // What the style puts around the caption: across, the frame and the
    // margins; above and below the frame alone, the margins giving way to a
    // text that fits inside it, as the style centres it.
    TSize CaptionInset() const {
        QStyleOptionButton Option;
        Option.initFrom(Widget());
        Option.text = Widget()->text();
        const QSize Caption(1000, 100);
        const QSize Whole =
            Widget()->style()->sizeFromContents(QStyle::CT_PushButton, &Option, Caption, Widget());
        const int Frame =
            Widget()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &Option, Widget());
        return {Whole.width() - Caption.width(), 2 * Frame};
    }

    std::string FCaption;
    QFont FAskedFont;  // as ShowFont gave it, while its size is fitted
};

}  // namespace

std::unique_ptr<TButtonPeer> WidgetSet::NewButtonPeer() {
    return std::make_unique<TQtButton>();
}

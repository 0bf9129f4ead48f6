// The label's peer: a QLabel that is clicked with the left button, or by an
// assistive technology when it stands for a link (QtLabelAccessible.h).

#include <QMouseEvent>

#include "widgets/qt6/QtCaptions.h"
#include "widgets/qt6/QtControlPeer.h"
#include "widgets/qt6/QtLabelAccessible.h"

namespace {

class TQtLabel : public TQtControl<TLabelPeer, TClickLabel> {
public:
    TQtLabel() : TQtControl(new TClickLabel) {
        LabelAccessible::Install();
        Widget()->setTextFormat(Qt::PlainText);
        Widget()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Widget()->Clicked = [this] {
            if (OnClick) OnClick();
        };
    }

    std::string Caption() const override { return FCaption; }
    void SetCaption(const std::string& ACaption) override {
        FCaption = ACaption;
        ShowCaption();
    }

    void ShowFont(const TFont& AFont) override {
        TQtControl::ShowFont(AFont);
        FAskedFont = Widget()->font();
    }

    std::optional<TTextSize> ShowAskedTextSize() override {
        ShowFontAndFit(FAskedFont);
        return Fonts::TextSizeOf(FAskedFont);
    }
    bool TextFitsAt(TTextSize ASize, TSize ARoom) override {
        return Fonts::TextFits(Fonts::FontAt(FAskedFont, ASize, *Widget()),
                               QString::fromStdString(FCaption), ARoom, *Widget());
    }
    void ShowTextSize(TTextSize ASize) override {
        ShowFontAndFit(Fonts::FontAt(FAskedFont, ASize, *Widget()));
    }

    void SetFocusControl(TControlPeer* AControl) override {
        // Qt's bridge tells the buddy's label for it, and the label for its
        // buddy; no key is bound, since the caption holds no mnemonic.
        Widget()->setBuddy(AControl ? ToWidget(AControl->Handle()) : nullptr);
        ShowCaption();
    }

    void SetLinkAddress(const std::string& AAddress) override {
        // The address that a click opens, for a screen reader to read out.
        Widget()->setAccessibleDescription(QString::fromStdString(AAddress));
        Widget()->IsLink = !AAddress.empty();
    }

private:
    void ShowCaption() {
        // A label with a buddy takes an ampersand for a mnemonic.
        Widget()->setText(Widget()->buddy() ? Captions::WithoutMnemonic(FCaption)
                                            : QString::fromStdString(FCaption));
        if (AutoSized()) FitToContent();
    }

    void ShowFontAndFit(const QFont& AFont) {
        Widget()->setFont(AFont);
        if (AutoSized()) FitToContent();
    }

    std::string FCaption;
    QFont FAskedFont;  // as ShowFont gave it, while its size is fitted
};

}  // namespace

std::unique_ptr<TLabelPeer> WidgetSet::NewLabelPeer() {
    return std::make_unique<TQtLabel>();
}

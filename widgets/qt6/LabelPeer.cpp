// The label's peer: a QLabel that is clicked with the left button, or by an
// assistive technology when it stands for a link (LabelAccessible.h).

#include <QMouseEvent>

#include "widgets/qt6/Captions.h"
#include "widgets/qt6/ControlPeer.h"
#include "widgets/qt6/LabelAccessible.h"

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

    ~TQtLabel() override {
        if (Widget()) SetFocusControl(nullptr);
    }

    std::string Caption() const override { return FCaption; }
    void SetCaption(const std::string& ACaption) override {
        FCaption = ACaption;
        ShowCaption();
        NameFromLabels(FFocusControl);
    }

    void ShowFont(const TFont& AFont) override {
        TQtControl::ShowFont(AFont);
        FAskedFont = Widget()->font();
    }

    void FitText(std::optional<TSize> ARoom) override {
        Widget()->setFont(ARoom
                              ? Fonts::Fitted(FAskedFont, QString::fromStdString(FCaption), *ARoom)
                              : FAskedFont);
        if (AutoSized()) FitToContent();
    }

    void SetFocusControl(TControlPeer* AControl) override {
        QWidget* Control = AControl ? ToWidget(AControl->Handle()) : nullptr;
        if (Control == FFocusControl) return;
        QPointer<QWidget> Former = FFocusControl;
        FFocusControl = Control;
        // Qt's bridge tells the buddy's label for it, and the label for its
        // buddy; no key is bound, since the caption holds no mnemonic.
        Widget()->setBuddy(Control);
        Widget()->setProperty(NamedSinceKey, ++NamingCount);
        ShowCaption();
        NameFromLabels(Former);
        NameFromLabels(FFocusControl);
    }

    void SetLinkAddress(const std::string& AAddress) override {
        // The address that a click opens, for a screen reader to read out.
        Widget()->setAccessibleDescription(QString::fromStdString(AAddress));
        Widget()->IsLink = !AAddress.empty();
    }

private:
    void ShowCaption() {
        // A label with a buddy takes an ampersand for a mnemonic.
        Widget()->setText(FFocusControl ? Captions::WithoutMnemonic(FCaption)
                                        : QString::fromStdString(FCaption));
        if (AutoSized()) FitToContent();
    }

    // A control's accessible name: the caption of the first label that
    // names it, or none once no label is left.
    static void NameFromLabels(QWidget* AControl) {
        if (!AControl || !AControl->parentWidget()) return;
        const QLabel* First = nullptr;
        for (const QLabel* Label :
             AControl->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (Label->buddy() == AControl &&
                (!First || Label->property(NamedSinceKey).toLongLong() <
                               First->property(NamedSinceKey).toLongLong()))
                First = Label;
        AControl->setAccessibleName(
            First ? First->text().replace(QStringLiteral("&&"), QStringLiteral("&")) : QString());
    }

    static constexpr const char* NamedSinceKey = "sumvero-named-since";
    static inline long long NamingCount = 0;

    std::string FCaption;
    QFont FAskedFont;
    QPointer<QWidget> FFocusControl;
};

}  // namespace

std::unique_ptr<TLabelPeer> WidgetSet::NewLabelPeer() {
    return std::make_unique<TQtLabel>();
}

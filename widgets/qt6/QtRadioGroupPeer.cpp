// The radio group's peer: a QGroupBox with a grid of QRadioButtons.

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <vector>

#include "widgets/qt6/QtCaptions.h"
#include "widgets/qt6/QtControlPeer.h"

namespace {

// Spacing between the frame and the buttons, left and right, designed at 96
// pixels per inch.
constexpr int GroupPadding = 6;

class TQtRadioGroup : public TQtControl<TRadioGroupPeer, QGroupBox> {
public:
    TQtRadioGroup() : TQtControl(new QGroupBox), FGrid(new QGridLayout(Widget())) {
        ShowScale(TScale{});
        FGrid->setSpacing(0);
        FButtons.setExclusive(true);
    }

    void ShowScale(const TScale& AScale) override {
        const int Padding = AScale.ShownLength(GroupPadding);
        FGrid->setContentsMargins(Padding, 0, Padding, 0);
    }

    std::string Caption() const override { return FCaption; }
    void SetCaption(const std::string& ACaption) override {
        FCaption = ACaption;
        Widget()->setTitle(Captions::WithoutMnemonic(ACaption));
    }

    void SetItems(const std::vector<std::string>& AItems, int AColumns) override {
        Widget()->setFocusProxy(nullptr);
        Widget()->setFocusPolicy(Qt::NoFocus);
        for (QAbstractButton* Button : FButtons.buttons()) {
            FButtons.removeButton(Button);
            delete Button;
        }
        const int Count = static_cast<int>(AItems.size());
        const int Rows = std::max(1, (Count + AColumns - 1) / AColumns);
        for (int I = 0; I < Count; ++I) {
            auto* Button =
                new QRadioButton(Captions::WithoutMnemonic(AItems[static_cast<std::size_t>(I)]));
            FButtons.addButton(Button, I);
            // Items fill the first column from the top, then the next.
            FGrid->addWidget(Button, I % Rows, I / Rows);
        }
        for (int Column = 0; Column < AColumns; ++Column) FGrid->setColumnStretch(Column, 1);
        // The group takes the focus for its buttons, and stands in the tab
        // order with them: Qt orders no widget that takes no focus.
        if (QAbstractButton* First = FButtons.button(0)) {
            Widget()->setFocusPolicy(Qt::TabFocus);
            Widget()->setFocusProxy(First);
        }
    }

    int ItemIndex() const override { return FButtons.checkedId(); }

    void SetItemIndex(int AIndex) override {
        if (QAbstractButton* Button = FButtons.button(AIndex)) {
            Button->setChecked(true);
            return;
        }
        // None: an exclusive group keeps one checked.
        FButtons.setExclusive(false);
        for (QAbstractButton* Button : FButtons.buttons()) Button->setChecked(false);
        FButtons.setExclusive(true);
    }

private:
    std::string FCaption;
    QGridLayout* FGrid;  // the group's
    QButtonGroup FButtons;
};

}  // namespace

std::unique_ptr<TRadioGroupPeer> WidgetSet::NewRadioGroupPeer() {
    return std::make_unique<TQtRadioGroup>();
}

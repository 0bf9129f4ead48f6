// The radio group's peer: a QGroupBox with a grid of QRadioButtons.

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <vector>

#include "widgets/qt6/ControlPeer.h"

namespace {

// Spacing between the frame and the buttons, left and right.
constexpr int GroupPadding = 6;

// A button's id in FButtons is its item's index, and ItemIndex and SetItemIndex both rest on that.
class TQtRadioGroup : public TQtControl<TRadioGroupPeer, QGroupBox> {
public:
    TQtRadioGroup() : TQtControl(new QGroupBox), FGrid(new QGridLayout(Widget())) {
        FGrid->setContentsMargins(GroupPadding, 0, GroupPadding, 0);
        FGrid->setSpacing(0);
        FButtons.setExclusive(true);
    }

    std::string Caption() const override { return FCaption; }
    void SetCaption(const std::string& ACaption) override {
        FCaption = ACaption;
        // Doubled so that Qt draws the ampersand instead of taking it as a mnemonic: "R&D" is
        // passed as "R&&D". FCaption keeps the caption as given.
        Widget()->setTitle(QString::fromStdString(ACaption).replace('&', QStringLiteral("&&")));
    }

    void SetItems(const std::vector<std::string>& AItems, int AColumns) override {
        // buttons() returns a list of its own, so removing from the group inside the loop is
        // sound.
        for (QAbstractButton* Button : FButtons.buttons()) {
            FButtons.removeButton(Button);
            delete Button;
        }
        const int Count = static_cast<int>(AItems.size());
        // Rounded up: 5 items in 2 columns give (5 + 1) / 2 = 3 rows, so items 0 to 2 fill the
        // first column and 3 and 4 the second. AColumns is the divisor and must be at least 1.
        const int Rows = std::max(1, (Count + AColumns - 1) / AColumns);
        for (int I = 0; I < Count; ++I) {
            auto* Button = new QRadioButton(
                QString::fromStdString(AItems[static_cast<std::size_t>(I)]).replace('&', "&&"));
            FButtons.addButton(Button, I);
            // Items fill the first column from the top, then the next.
            FGrid->addWidget(Button, I % Rows, I / Rows);
        }
        // Equal stretch shares spare width evenly among the columns.
        for (int Column = 0; Column < AColumns; ++Column) FGrid->setColumnStretch(Column, 1);
    }

    // Gives -1 while no button is checked.
    int ItemIndex() const override { return FButtons.checkedId(); }

    void SetItemIndex(int AIndex) override {
        // An index without a button, such as -1, falls through to clearing the choice.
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
    // Only tracks the buttons; the group box owns them as their parent through the layout.
    QButtonGroup FButtons;
};

}  // namespace

std::unique_ptr<TRadioGroupPeer> WidgetSet::NewRadioGroupPeer() {
    return std::make_unique<TQtRadioGroup>();
}

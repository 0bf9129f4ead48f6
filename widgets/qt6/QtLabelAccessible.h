#pragma once
// The label as assistive technology meets it. Qt's own labels offer no
// action, and a link label is clicked with the pointer alone: a screen
// reader, or a test driving the program natively on Wayland where no
// pointer can be aimed from outside, could not follow it. A label of the
// window library offers its click ("Press") when it stands for a link, and
// the click follows from the event loop, as a button's does; it tells its
// text by character, as GTK's labels do.

#include <QLabel>
#include <functional>

// A label clicked when the left button is pressed and released over it.
class TClickLabel : public QLabel {
public:
    std::function<void()> Clicked;
    bool IsLink = false;

    // The click as an assistive technology asks for it: from the event loop.
    void ClickLater();

protected:
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;

private:
    bool FPressed = false;
};

namespace LabelAccessible {

// Makes every TClickLabel's accessible the window library's own; once is enough.
void Install();

}  // namespace LabelAccessible

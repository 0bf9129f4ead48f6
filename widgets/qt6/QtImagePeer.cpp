// The image's peer: a QLabel showing a pixmap from its top-left corner.

#include <QLabel>
#include <QPixmap>

#include "widgets/qt6/QtControlPeer.h"
#include "widgets/qt6/QtPictures.h"

namespace {

class TQtImage : public TQtControl<TImagePeer, QLabel> {
public:
    TQtImage() : TQtControl(new QLabel) { Widget()->setAlignment(Qt::AlignLeft | Qt::AlignTop); }

    void ShowPicture(const TPicture* APicture, TSize ASize) override {
        if (!APicture) {
            Widget()->clear();
            return;
        }
        // Drawn from the picture in the device's pixels, so that Qt's own
        // scale does not blur it.
        const qreal Ratio = Widget()->devicePixelRatioF();
        QPixmap Picture = QPixmap::fromImage(
            ToQImage(*APicture).scaled(QSize(ASize.Width, ASize.Height) * Ratio,
                                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        Picture.setDevicePixelRatio(Ratio);
        Widget()->setPixmap(Picture);
    }
};

}  // namespace

std::unique_ptr<TImagePeer> WidgetSet::NewImagePeer() {
    return std::make_unique<TQtImage>();
}

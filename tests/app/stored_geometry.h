#pragma once
#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QRect>

namespace kvorn::test {

// A stored geometry as QWidget::saveGeometry writes it (format 3.0): the frame, the normal
// geometry, the screen's number, the maximised and full-screen flags, the screen's width and
// the geometry; a window without a frame has the same rectangle for all three. The screen is
// 1920 pixels wide unless `screenWidth` says otherwise.
inline QByteArray StoredGeometry(const QRect& geometry, bool maximized = false,
                                 int screenWidth = 1920) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_0);
    stream << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << geometry << geometry << qint32(0)
           << quint8(maximized ? 1 : 0) << quint8(0) << qint32(screenWidth) << geometry;
    return bytes;
}

}  // namespace kvorn::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PngFilesIcon.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace
{

// Serves an icon from a list of square PNG files, reading a file only when a pixmap is asked for.
// paint() turns its rectangle into device pixels and goes through pixmap(), which looks in the
// cache and calls read() on a miss; read() picks a file, scales it and restyles it for modes other
// than Normal. The on/off state never changes the picture. An empty list makes a null icon.
class PngFilesIconEngine final : public QIconEngine
{
public:
    explicit PngFilesIconEngine(std::vector<SizedPng> pictures) : pictures_(std::move(pictures))
    {
        // read() relies on this ascending order: its first match is the smallest that fits, and
        // back() is the largest.
        std::sort(pictures_.begin(), pictures_.end(),
                  [](const SizedPng& a, const SizedPng& b) { return a.edge < b.edge; });
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const int edge = std::min(size.width(), size.height());
        if (edge <= 0 || pictures_.empty())
            return {};
        // One entry per edge and mode; a failed read leaves it null, so the next request tries the
        // file again.
        QPixmap& shown = shown_[std::make_tuple(edge, int(mode))];
        if (shown.isNull())
            shown = read(edge, mode);
        return shown;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int edge = std::min(size.width(), size.height());
        return edge > 0 && !pictures_.empty() ? QSize(edge, edge) : QSize();
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const SizedPng& picture : pictures_)
            sizes.append(QSize(picture.edge, picture.edge));
        return sizes;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // On a screen with ratio 2, a 16 by 16 rectangle asks for a 32 pixel pixmap.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    bool isNull() override { return pictures_.empty(); }
    QString key() const override { return QStringLiteral("PngFilesIconEngine"); }
    QIconEngine* clone() const override { return new PngFilesIconEngine(pictures_); }

private:
    // The smallest picture at least `edge` wide (scaled down to it), else the largest.
    QPixmap read(int edge, QIcon::Mode mode) const
    {
        // With edges 16, 32 and 48, a request for 20 takes 32 and one for 64 takes 48, enlarged.
        const auto fits =
            std::find_if(pictures_.begin(), pictures_.end(),
                         [edge](const SizedPng& picture) { return picture.edge >= edge; });
        const SizedPng& picture = fits != pictures_.end() ? *fits : pictures_.back();
        QImageReader reader(picture.path, "png");
        reader.setAutoDetectImageFormat(false); // asking every plugin would load them all
        QImage image = reader.read();
        if (image.isNull())
            return {};
        // Checks the size really decoded, as `edge` in the list is only a declared one.
        if (image.width() != edge || image.height() != edge)
            image = image.scaled(edge, edge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPixmap pixmap = QPixmap::fromImage(std::move(image));
        if (mode != QIcon::Normal) {
            QStyleOption option;
            option.palette = QApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        return pixmap;
    }

    std::vector<SizedPng> pictures_;
    std::map<std::tuple<int, int>, QPixmap> shown_;
};

} // namespace

QIcon PngFilesIcon(std::vector<SizedPng> pictures)
{
    return QIcon(new PngFilesIconEngine(std::move(pictures)));
}

/*
 * An icon engine that draws an SVG file into pixmaps; toolbarPicture wraps one in a QIcon. The
 * renderer is made on the first size or pixmap request and kept. Every pixmap drawn is cached by
 * size and mode, so repeated paints reuse it. Normal pixmaps are rendered from the SVG; other
 * modes start from the normal one and go through the application style.
 */
#include "shell/toolbar_picture.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QHash>
#include <memory>

namespace surimaru {

namespace {

class SvgPictureEngine final : public QIconEngine {
public:
    explicit SvgPictureEngine(QString path)
        : m_path(std::move(path))
    {
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // An SVG that fails to load gives an empty size, which drawNormal turns into a null
        // pixmap.
        if (!renderer().isValid())
            return QSize();
        QSize fitted = renderer().defaultSize();
        // A default of 32x16 asked for 16x16 becomes 16x8; a null default size is returned
        // unscaled.
        if (!fitted.isNull())
            fitted.scale(size, Qt::KeepAspectRatio);
        return fitted;
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // The key holds size and mode, e.g. "32x32/1" for a disabled 32 by 32 pixmap; the state is
        // not part of it.
        const QString key = QStringLiteral("%1x%2/%3").arg(size.width()).arg(size.height()).arg(int(mode));
        if (const auto found = m_drawn.constFind(key); found != m_drawn.cend())
            return *found;
        // A non-normal mode first fetches the normal pixmap of the same size, which fills that
        // cache entry as well.
        QPixmap drawn = mode == QIcon::Normal ? drawNormal(size, state) : styled(mode, pixmap(size, QIcon::Normal, state));
        m_drawn.insert(key, drawn);
        return drawn;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device()->devicePixelRatioF();
        // A 16x16 rect at ratio 2 asks for 32x32 device pixels; marking the pixmap with ratio 2
        // makes it cover 16x16 logical pixels.
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), drawn);
    }

    // The clone starts with no renderer and an empty cache, so it reads the file again on its
    // first draw.
    QIconEngine *clone() const override { return new SvgPictureEngine(m_path); }
    QString key() const override { return QStringLiteral("SvgPictureEngine"); }

private:
    QSvgRenderer &renderer()
    {
        if (!m_renderer)
            m_renderer = std::make_unique<QSvgRenderer>(m_path);
        return *m_renderer;
    }

    QPixmap drawNormal(const QSize &size, QIcon::State state)
    {
        const QSize fitted = actualSize(size, QIcon::Normal, state);
        if (fitted.isEmpty())
            return QPixmap();
        QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Rendering without a target rect fills the whole image, which already has the fitted
        // proportions.
        renderer().render(&painter);
        painter.end();
        return QPixmap::fromImage(image);
    }

    // As QIcon makes the looks other than the normal one in a widget program.
    static QPixmap styled(QIcon::Mode mode, const QPixmap &normal)
    {
        if (normal.isNull())
            return normal;
        QStyleOption option(0);
        option.palette = QGuiApplication::palette();
        const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, normal, &option);
        // When the style returns a null pixmap, the normal look is used instead.
        return generated.isNull() ? normal : generated;
    }

    QString m_path;
    std::unique_ptr<QSvgRenderer> m_renderer;
    QHash<QString, QPixmap> m_drawn;
};

} // namespace

QIcon toolbarPicture(const QString &svgPath)
{
    // QIcon takes ownership of the engine.
    return QIcon(new SvgPictureEngine(svgPath));
}

} // namespace surimaru

#pragma once

#include <QHash>
#include <QImage>
#include <QQuickWindow>
#include <QRectF>
#include <QSGImageNode>
#include <QSGTexture>
#include <QSGTransformNode>

namespace tournel::attribution {

/// The root node of a map layer drawn as pictures (the crowded markers, the clusters): it owns
/// one texture per kind of picture and one image node per picture drawn, and reuses both from
/// frame to frame. A frame is `begin`, one `place` per picture in drawing order, then `end`.
///
/// It is a transform node (an identity one): the software renderer places nodes added after the
/// first frame from the recorded state of their transform, clip or opacity parent, and a plain
/// node records none.
class PictureLayerNode : public QSGTransformNode {
public:
    ~PictureLayerNode() override { _clear(); }

    /// Starts a frame; every picture is made again when the device pixel ratio changed or more
    /// than `maxTextures` kinds were kept.
    void begin(QQuickWindow* window, qsizetype maxTextures = 1024) {
        _window = window;
        const qreal dpr = window->effectiveDevicePixelRatio();
        if (_devicePixelRatio != dpr || _textures.size() > maxTextures) {
            _clear();
            _devicePixelRatio = dpr;
        }
        _next = firstChild();
    }
    qreal devicePixelRatio() const { return _devicePixelRatio; }

    /// The picture of a kind, made by `make()` (a QImage) the first time it is asked for.
    template <class Make>
    QSGTexture* texture(quint64 key, Make&& make) {
        QSGTexture*& texture = _textures[key];
        if (!texture)
            texture = _window->createTextureFromImage(make());
        return texture;
    }

    /// Draws the next picture at `rect` (whole pixels: copied as it is, never resampled).
    void place(QSGTexture* texture, const QRectF& rect) {
        if (_next) {
            auto* node = static_cast<QSGImageNode*>(_next);
            _next = _next->nextSibling();
            if (node->texture() != texture)
                node->setTexture(texture);
            node->setRect(rect);
            return;
        }
        // A node is complete before it joins the tree: the software renderer reads its texture
        // as soon as it is added.
        QSGImageNode* node = _window->createImageNode();
        node->setFiltering(QSGTexture::Linear);
        node->setTexture(texture);
        node->setRect(rect);
        appendChildNode(node);
    }

    /// Ends the frame: the nodes of pictures no longer drawn go.
    void end() {
        while (_next) {
            QSGNode* after = _next->nextSibling();
            removeChildNode(_next);
            delete _next;
            _next = after;
        }
    }

private:
    void _clear() {
        while (QSGNode* child = firstChild()) {
            removeChildNode(child);
            delete child;
        }
        qDeleteAll(_textures);
        _textures.clear();
        _next = nullptr;
    }

    QQuickWindow* _window = nullptr;
    QSGNode* _next = nullptr;
    QHash<quint64, QSGTexture*> _textures;
    qreal _devicePixelRatio = 0;
};

} // namespace tournel::attribution

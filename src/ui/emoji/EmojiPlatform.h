#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tournel {

/// The desktop families whose emoji facilities differ.
enum class EmojiHost { MacOS, Windows, Other };

/// The family the program was built for.
EmojiHost currentEmojiHost();

/// The system's own emoji-panel shortcut, shown under an emoji field: "⌘ + Ctrl + Space" on
/// macOS, "Win + ." on Windows, empty elsewhere (no common shortcut there).
QString emojiShortcutNote(EmojiHost host = currentEmojiHost());

/// The colour emoji font of the system: Apple Color Emoji, Segoe UI Emoji, Noto Color Emoji.
QString emojiFontFamily(EmojiHost host = currentEmojiHost());

/// The text to draw for an emoji: without emoji presentation selectors (U+FE0F). The colour
/// font has no glyph for the selector, so the text engine gives it to another font and splits
/// the sequence: "❤️‍🔥" would show as a heart and a fire. The emoji font needs no selector.
QString emojiDisplayText(QStringView emoji);

/// The three for QML: `EmojiPlatform.shortcutNote`, `EmojiPlatform.fontFamily`,
/// `EmojiPlatform.displayText(emoji)`.
class EmojiPlatform : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// The emoji-panel shortcut of the system, or "" (see `emojiShortcutNote`).
    Q_PROPERTY(QString shortcutNote READ shortcutNote CONSTANT)
    /// Font family for emoji text.
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
public:
    explicit EmojiPlatform(QObject* parent = nullptr) : QObject(parent) {}
    QString shortcutNote() const { return emojiShortcutNote(); }
    QString fontFamily() const { return emojiFontFamily(); }
    /// See `emojiDisplayText`; for drawing an emoji with `fontFamily` outside the picker.
    Q_INVOKABLE QString displayText(const QString& emoji) const { return emojiDisplayText(emoji); }
};

} // namespace tournel

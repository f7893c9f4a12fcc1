/*
 * Emoji platform facilities: the host is fixed at compile time from Qt's OS macros, and the
 * shortcut note and font family switch on it. Other falls through to an empty note and Noto Color
 * Emoji.
 */
#include "emoji/EmojiPlatform.h"

namespace tournel {

EmojiHost currentEmojiHost() {
#if defined(Q_OS_MACOS)
    return EmojiHost::MacOS;
#elif defined(Q_OS_WIN)
    return EmojiHost::Windows;
#else
    return EmojiHost::Other;
#endif
}

QString emojiShortcutNote(EmojiHost host) {
    switch (host) {
    case EmojiHost::MacOS:
        return QStringLiteral("⌘ + Ctrl + Space");
    case EmojiHost::Windows:
        return QStringLiteral("Win + .");
    case EmojiHost::Other:
        break;
    }
    return {};
}

QString emojiFontFamily(EmojiHost host) {
    switch (host) {
    case EmojiHost::MacOS:
        return QStringLiteral("Apple Color Emoji");
    case EmojiHost::Windows:
        return QStringLiteral("Segoe UI Emoji");
    case EmojiHost::Other:
        break;
    }
    return QStringLiteral("Noto Color Emoji");
}

QString emojiDisplayText(QStringView emoji) {
    QString text = emoji.toString();
    // Removes every U+FE0F in the sequence, not only a trailing one.
    text.remove(QChar(0xFE0F));
    return text;
}

} // namespace tournel

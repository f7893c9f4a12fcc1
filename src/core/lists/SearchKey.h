#pragma once

#include <QString>
#include <QStringMatcher>

namespace tournel {

/// A list search as typed, lower-cased once and matched against keys lower-cased at load
/// time. One character is looked for directly; a longer text through a matcher whose skip
/// table is made once per keystroke rather than once per row.
class SearchKey {
public:
    explicit SearchKey(const QString& typed) : _text(typed.toLower()) {
        if (_text.size() > 1)
            _matcher.setPattern(_text);
    }

    bool isEmpty() const { return _text.isEmpty(); }
    const QString& text() const { return _text; }

    /// Whether the lower-cased `key` contains the search (always true for an empty search).
    bool in(const QString& key) const {
        if (_text.size() == 1)
            return key.contains(_text.front());
        return _text.isEmpty() || _matcher.indexIn(key) >= 0;
    }

private:
    QString _text;
    QStringMatcher _matcher;
};

} // namespace tournel

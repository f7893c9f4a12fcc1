#pragma once

// Reading a JSON answer while it arrives, one array element at a time. The refills batch holds
// every week since the last one cached: hundreds of megabytes on a first synchronisation. Read
// whole, the text and its tree would have to fit in memory at once; read here, only the element
// being completed is held, and each one is parsed and handed over as soon as its last byte came.
//
// The document is held to the same rules as `json::parse` followed by `Object::list`: the same
// texts are accepted (simdjson checks every element, key and other member; the reader checks
// the punctuation between them and the nesting depth), and the same records come out. Only the
// failures may differ in their detail, since a fault is found where it is read.

#include "model/Json.h"

#include <QByteArrayView>

#include <cstddef>
#include <functional>
#include <string>

namespace tournel::json {

/// An element (or key, or other member) longer than the reader holds.
struct ElementTooLarge {
    size_t limitBytes;
};

/// Reads a JSON object given in pieces and hands over each element of its array member `key`
/// (the first member of that name; a missing or null member has no elements, any other value
/// is a format error, as for `Object::list`). Members of other names are checked and skipped.
class ArrayMemberReader {
public:
    /// Called with each element, parsed, and its path (`weeks[3]`). The element lives in the
    /// parser's buffer until the next call.
    using ElementFunction = std::function<void(simdjson::dom::element element, const Path& path)>;

    /// `parser` parses each element; `maxElementBytes` bounds what is held at once.
    ArrayMemberReader(simdjson::dom::parser& parser, std::string key, size_t maxElementBytes,
                      ElementFunction onElement);

    /// Reads the next piece of the text. Throws FormatError for invalid JSON or an element
    /// that its function refuses, ElementTooLarge for an element past the limit; the reader is
    /// not to be fed again after a throw.
    void feed(QByteArrayView bytes);
    /// The text is complete: throws FormatError when the document is not.
    void finish();

    /// Elements handed over so far.
    qsizetype elements() const { return _elements; }

private:
    enum class State {
        beforeRoot,
        rootValue, // the document is not an object: held whole, to be refused as `parse` does
        keyOrEnd,  // after "{"
        key,       // after ","
        colon,
        value,
        member,       // inside a member's value, a key or an element
        afterMember,  // "," or "}"
        elementOrEnd, // after "["
        element,      // after "," in the array
        afterElement, // "," or "]"
        end,
    };
    enum class Piece { none, key, skipped, target, element, root };

    bool _step();
    bool _scanPiece();
    void _startPiece(Piece piece, int depth);
    void _pieceDone();
    simdjson::dom::element _parsePiece();
    [[noreturn]] void _invalid(simdjson::error_code error = simdjson::TAPE_ERROR) const;

    simdjson::dom::parser& _parser;
    std::string _key;
    size_t _maxElementBytes;
    ElementFunction _onElement;

    std::string _buffer; // the text not yet consumed, from `_start`
    size_t _start = 0;   // first byte of the piece being held
    size_t _pos = 0;     // next byte to read
    State _state = State::beforeRoot;
    Piece _piece = Piece::none;
    int _depth = 0;      // nesting of the document at `_pos` (the root object is 1)
    int _pieceDepth = 0; // nesting at which the piece began
    bool _inString = false;
    bool _escaped = false;
    bool _scalar = false; // the piece is a number or a literal
    bool _targetSeen = false;
    bool _inTarget = false; // the current member is the array handed over
    qsizetype _elements = 0;
};

} // namespace tournel::json

#include "model/JsonStream.h"

namespace tournel::json {

namespace {

// The deepest nesting simdjson's parser takes by default (1024 levels, the root counting as
// one): the same bound as a whole answer read with `parse`.
constexpr int kMaxDepth = 1024;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool endsScalar(char c) {
    return isSpace(c) || c == ',' || c == '}' || c == ']';
}

} // namespace

ArrayMemberReader::ArrayMemberReader(simdjson::dom::parser& parser, std::string key,
                                     size_t maxElementBytes, ElementFunction onElement)
    : _parser(parser), _key(std::move(key)), _maxElementBytes(maxElementBytes),
      _onElement(std::move(onElement)) {}

void ArrayMemberReader::_invalid(simdjson::error_code error) const {
    throw FormatError(
        QString(),
        QStringLiteral("invalid JSON (%1)").arg(QLatin1String(simdjson::error_message(error))));
}

void ArrayMemberReader::feed(QByteArrayView bytes) {
    _buffer.append(bytes.data(), size_t(bytes.size()));
    while (_step()) {
    }
    // What was read is dropped once it is at least half the buffer: each byte is moved a
    // bounded number of times, however small the pieces of text.
    if (_start > 0 && _start * 2 >= _buffer.size()) {
        _buffer.erase(0, _start);
        _pos -= _start;
        _start = 0;
    }
}

void ArrayMemberReader::finish() {
    if (_state == State::rootValue) {
        // Not an object: parsed whole, it is refused as `Object::from` refuses it (or as
        // invalid JSON).
        _pos = _buffer.size();
        const Path root;
        (void)Object::from(_parsePiece(), root);
        _invalid();
    }
    if (_state == State::beforeRoot)
        _invalid(simdjson::EMPTY);
    if (_state != State::end)
        _invalid();
}

void ArrayMemberReader::_startPiece(Piece piece, int depth) {
    const char c = _buffer[_pos];
    if (c == ',' || c == ':' || c == ']' || c == '}')
        _invalid();
    _piece = piece;
    _start = _pos;
    _pieceDepth = depth;
    _depth = depth;
    _scalar = c != '{' && c != '[' && c != '"';
    _inString = false;
    _escaped = false;
    _state = piece == Piece::root ? State::rootValue : State::member;
}

bool ArrayMemberReader::_step() {
    if (_state == State::member)
        return _scanPiece();
    if (_state == State::rootValue) {
        _pos = _buffer.size();
        if (_pos - _start > _maxElementBytes)
            throw ElementTooLarge{_maxElementBytes};
        return false;
    }
    while (_pos < _buffer.size() && isSpace(_buffer[_pos]))
        ++_pos;
    _start = _pos;
    if (_pos == _buffer.size())
        return false;
    const char c = _buffer[_pos];
    switch (_state) {
    case State::beforeRoot:
        if (c == '{') {
            ++_pos;
            _depth = 1;
            _state = State::keyOrEnd;
            return true;
        }
        // Not an object. An array or a text is refused at once, however long it would be;
        // anything else is short or invalid, and is held whole to be refused as `parse` does.
        if (c == '[' || c == '"')
            fail(Path{}, QStringLiteral("expected object, got %1")
                             .arg(QLatin1String(c == '[' ? "array" : "string")));
        _startPiece(Piece::root, 0);
        return true;
    case State::keyOrEnd:
        if (c == '}') {
            ++_pos;
            _state = State::end;
            return true;
        }
        [[fallthrough]];
    case State::key:
        if (c != '"')
            _invalid();
        _startPiece(Piece::key, 1);
        return true;
    case State::colon:
        if (c != ':')
            _invalid();
        ++_pos;
        _state = State::value;
        return true;
    case State::value:
        if (_inTarget && c == '[') {
            ++_pos;
            _depth = 2;
            _state = State::elementOrEnd;
            return true;
        }
        _startPiece(_inTarget ? Piece::target : Piece::skipped, 1);
        return true;
    case State::afterMember:
        if (c == ',') {
            ++_pos;
            _state = State::key;
            return true;
        }
        if (c != '}')
            _invalid();
        ++_pos;
        _state = State::end;
        return true;
    case State::elementOrEnd:
        if (c == ']') {
            ++_pos;
            _inTarget = false;
            _state = State::afterMember;
            return true;
        }
        [[fallthrough]];
    case State::element:
        _startPiece(Piece::element, 2);
        return true;
    case State::afterElement:
        if (c == ',') {
            ++_pos;
            _state = State::element;
            return true;
        }
        if (c != ']')
            _invalid();
        ++_pos;
        _inTarget = false;
        _state = State::afterMember;
        return true;
    case State::end:
    case State::member:
    case State::rootValue:
        break;
    }
    _invalid();
}

bool ArrayMemberReader::_scanPiece() {
    const char* b = _buffer.data();
    const size_t size = _buffer.size();
    size_t p = _pos;
    bool complete = false;
    if (_scalar) {
        // A number or a literal ends at the first separator; at the very end of the text the
        // document is incomplete anyway (a member's value is followed by "}" at least).
        while (p < size && !endsScalar(b[p]))
            ++p;
        complete = p < size;
    } else {
        while (p < size) {
            if (_inString) {
                if (_escaped) {
                    _escaped = false;
                    ++p;
                    continue;
                }
                while (p < size && b[p] != '"' && b[p] != '\\')
                    ++p;
                if (p == size)
                    break;
                if (b[p] == '\\') {
                    _escaped = true;
                    ++p;
                    continue;
                }
                _inString = false;
                ++p;
                if (_depth == _pieceDepth) { // the piece was a text
                    complete = true;
                    break;
                }
                continue;
            }
            const char c = b[p++];
            if (c == '"') {
                _inString = true;
            } else if (c == '{' || c == '[') {
                if (++_depth > kMaxDepth)
                    _invalid(simdjson::DEPTH_ERROR);
            } else if (c == '}' || c == ']') {
                if (--_depth == _pieceDepth) {
                    complete = true;
                    break;
                }
            }
        }
    }
    _pos = p;
    if (_pos - _start > _maxElementBytes)
        throw ElementTooLarge{_maxElementBytes};
    if (!complete)
        return false;
    _pieceDone();
    return true;
}

simdjson::dom::element ArrayMemberReader::_parsePiece() {
    // simdjson reads up to SIMDJSON_PADDING bytes past the text (never using them): the buffer
    // has that room, so the piece is parsed where it lies, without a copy.
    if (_buffer.capacity() < _pos + simdjson::SIMDJSON_PADDING)
        _buffer.reserve(_pos + simdjson::SIMDJSON_PADDING);
    simdjson::dom::element element;
    const auto error = _parser.parse(_buffer.data() + _start, _pos - _start, false).get(element);
    if (error)
        _invalid(error);
    return element;
}

void ArrayMemberReader::_pieceDone() {
    const simdjson::dom::element element = _parsePiece();
    const Path root;
    const Path member = root.child(_key);
    switch (_piece) {
    case Piece::key: {
        // The key as the DOM compares it: unescaped.
        std::string_view name;
        if (element.get_string().get(name) != simdjson::SUCCESS)
            name = {};
        _inTarget = !_targetSeen && name == _key;
        _targetSeen = _targetSeen || _inTarget;
        _state = State::colon;
        break;
    }
    case Piece::skipped:
        _state = State::afterMember;
        break;
    case Piece::target:
        if (!element.is_null())
            wrongType(member, "array", element);
        _inTarget = false;
        _state = State::afterMember;
        break;
    case Piece::element:
        _onElement(element, member.at(_elements));
        ++_elements;
        _state = State::afterElement;
        break;
    case Piece::none:
    case Piece::root:
        break;
    }
    _piece = Piece::none;
    _start = _pos;
}

} // namespace tournel::json

/*
 * Turns the program's arguments into an optional screenshot request before any application object
 * exists, and later prints the help, the version, the screen list or the error. parse() records
 * only the first problem in _error and returns false both for wrong arguments and for --help,
 * --version, --help-all and --list-screens. answerOnConsole() then tells these cases apart by
 * which option is set, so it must follow a false parse and needs a QCoreApplication alive. A true
 * parse with none of --screenshot, --route or --index leaves the request empty.
 */
#include "CommandLine.h"

#include "app/AppInfo.h"
#include "navigation/Navigator.h"
#include "navigation/Routes.h"

#include "ScreenTable.h"
#include "navigation/Screen.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <cstdio>

namespace tournel::app {

// The options are built in the initializer list in member declaration order; addHelpOption and
// addVersionOption register theirs as they are created, the others are registered in the body.
// --route has the dashboard as default, so isSet(_route) is true only when it was typed, while
// value(_route) always yields a route.
CommandLine::CommandLine()
    : _help(_parser.addHelpOption()),
      _version(_parser.addVersionOption()),
      _screenshotFile(QStringLiteral("screenshot"), QStringLiteral("Write a PNG of a route and quit."),
                      QStringLiteral("file")),
      _route(QStringLiteral("route"), QStringLiteral("Route to show (default /dashboard)."),
             QStringLiteral("name"), tournel::routes::dashboard),
      _index(QStringLiteral("index"), QStringLiteral("Screen index of the main frame."), QStringLiteral("n")),
      _hideSidebar(QStringLiteral("hide-sidebar"), QStringLiteral("Main frame with the sidebar hidden.")),
      _size(QStringLiteral("size"), QStringLiteral("Window size (default 1280x800)."), QStringLiteral("WxH"),
            QStringLiteral("1280x800")),
      _listScreens(QStringLiteral("list-screens"),
                   QStringLiteral("Print the screens of the main frame (index, name, route) and quit.")) {
    _parser.setApplicationDescription(
        QStringLiteral("Tournel %1: clients, machines and weekly routes of a coffee and vending machine "
                       "service.\nWithout options it opens its window; the screenshot options write a "
                       "PNG of one screen instead (offscreen, no display needed).")
            .arg(appVersion()));
    _parser.addOptions({_screenshotFile, _route, _index, _hideSidebar, _size, _listScreens});
}

bool CommandLine::parse(const QStringList& arguments) {
    if (!_parser.parse(arguments)) {
        _error = _parser.errorText();
        return false;
    }
    // help-all is tested by name because addHelpOption registers it without handing back an option
    // object.
    if (_parser.isSet(_help) || _parser.isSet(_version) || _parser.isSet(QStringLiteral("help-all"))
        || _parser.isSet(_listScreens))
        return false;
    if (!_parser.positionalArguments().isEmpty()) {
        _error = QStringLiteral("Unexpected argument '%1'.").arg(_parser.positionalArguments().constFirst());
        return false;
    }
    // --hide-sidebar or --size on their own do not produce a request: the window opens as usual.
    if (!_parser.isSet(_screenshotFile) && !_parser.isSet(_route) && !_parser.isSet(_index))
        return true;

    ScreenshotRequest request;
    request.file = _parser.value(_screenshotFile);
    request.route = _parser.value(_route);
    // When only --screenshot or --index was given, value() falls back to the dashboard default,
    // which is validated like any typed route.
    if (!tournel::Navigator::isKnownRoute(request.route)) {
        _error = QStringLiteral("Unknown route '%1'.").arg(request.route);
        return false;
    }
    if (_parser.isSet(_index)) {
        bool ok = false;
        // Any integer, negative ones included, passes here; main clamps the index with qMax(index,
        // 0) before using it for the dashboard.
        request.index = _parser.value(_index).toInt(&ok);
        if (!ok) {
            _error = QStringLiteral("The screen index must be a number: '%1'.").arg(_parser.value(_index));
            return false;
        }
    }
    request.sidebarShown = !_parser.isSet(_hideSidebar);
    // Example: "1280x800" splits into two parts and gives 1280 by 800. "1280" or "1x2x3" give the
    // wrong number of parts; "0x800" or "abcx800" give a zero width, since toInt returns 0 on
    // failure, and isEmpty rejects it. Only a lower-case x separates.
    const QStringList wh = _parser.value(_size).split(QLatin1Char('x'));
    if (wh.size() == 2)
        request.size = QSize(wh[0].toInt(), wh[1].toInt());
    if (wh.size() != 2 || !request.size.isValid() || request.size.isEmpty()) {
        _error = QStringLiteral("The size must read WIDTHxHEIGHT: '%1'.").arg(_parser.value(_size));
        return false;
    }
    _screenshot = request;
    return true;
}

// The order matters: help-all, help and version each end the process inside Qt, so a later branch
// runs only when the earlier options are unset. --list-screens prints the index, the Screen enum
// key of that index and the first route or "-", and returns 0. Anything else here is the error
// that parse kept, printed under the lower-cased application name, with exit code 2.
int CommandLine::answerOnConsole() {
    if (_parser.isSet(QStringLiteral("help-all")))
        _parser.process(*QCoreApplication::instance());  // shows the help with Qt's options; exits
    if (_parser.isSet(_help))
        _parser.showHelp(0);  // exits
    if (_parser.isSet(_version))
        _parser.showVersion();  // exits
    if (_parser.isSet(_listScreens)) {
        const QMetaEnum names = QMetaEnum::fromType<tournel::Screen>();
        for (const ScreenInfo& info : screenTable()) {
            const int index = tournel::screenIndex(info.screen);
            std::printf("%d %s %s\n", index, names.valueToKey(index),
                        info.routes.isEmpty() ? "-" : qPrintable(info.routes.constFirst()));
        }
        return 0;
    }
    std::fprintf(stderr, "%s: %s\nSee --help.\n", qPrintable(QCoreApplication::applicationName().toLower()),
                 qPrintable(_error));
    return 2;
}

} // namespace tournel::app

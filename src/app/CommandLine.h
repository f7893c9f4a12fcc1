#pragma once

#include "Screenshot.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <optional>

namespace tournel::app {

/// The program's options, read before the application object exists so that --help,
/// --version and a wrong argument are answered on the console without a display:
///   tournel [--screenshot FILE] [--route NAME] [--index N] [--hide-sidebar] [--size WxH]
///   tournel --list-screens
/// The screenshot command writes a PNG of a route and quits; language and theme follow the
/// environment. Without --screenshot, --route, --index and --hide-sidebar open the window on
/// that screen instead of the splash screen. --list-screens prints one line a screen of the
/// main frame, "INDEX NAME ROUTE" (the route "-" for the home panels), and needs no display.
class CommandLine {
public:
    CommandLine();

    /// Reads the arguments (the program's name first). False when they ask for help or the
    /// version, or are wrong: `answerOnConsole` then answers.
    bool parse(const QStringList& arguments);
    /// Prints the help, the version or what is wrong, and returns the exit code (0 for help
    /// and version, 2 for a wrong argument). Needs a QCoreApplication.
    int answerOnConsole();

    /// What the screenshot command, or a window opened on one screen, asks for (the file empty
    /// for the window).
    const std::optional<ScreenshotRequest>& screenshot() const { return _screenshot; }

private:
    QCommandLineParser _parser;
    QCommandLineOption _help;
    QCommandLineOption _version;
    QCommandLineOption _screenshotFile;
    QCommandLineOption _route;
    QCommandLineOption _index;
    QCommandLineOption _hideSidebar;
    QCommandLineOption _size;
    QCommandLineOption _listScreens;
    std::optional<ScreenshotRequest> _screenshot;
    QString _error;
};

} // namespace tournel::app

/*
 * Picks the first route once: start reads whether the API service holds a key, and the single-shot
 * timer later replaces every route by that choice.
 */
#include "SplashScreenState.h"

#include "navigation/Navigator.h"
#include "navigation/Routes.h"
#include "api/ApiService.h"
#include "services/Services.h"

namespace tournel {

SplashScreenState::SplashScreenState(QObject* parent) : QObject(parent) {
    _timer.setSingleShot(true);
    _timer.setInterval(defaultDelay);
    // Reads _target when the timer fires, so the target from the latest start is used.
    connect(&_timer, &QTimer::timeout, this, [this] { Navigator::instance().replaceAll(_target); });
}

void SplashScreenState::setDelay(int ms) {
    if (ms == _timer.interval())
        return;
    _timer.setInterval(ms);
    emit delayChanged();
}

void SplashScreenState::start() {
    const auto* api = Services::instance().find<ApiService>();
    // With no ApiService registered the target is the pairing route, as with no key.
    _target = api && api->hasApiKey() ? routes::dashboard : routes::pairing;
    // Screenshots of the splash screen itself keep it on screen.
    if (qEnvironmentVariableIsSet("TOURNEL_SCREENSHOT_HOLD_SPLASH"))
        return;
    _timer.start();
}

} // namespace tournel

#pragma once

#include <QString>

class QNetworkReply;

namespace tournel {

/// Text of a transport failure (no HTTP answer), beginning with the standard phrase that the
/// connection-error rule recognises: "Connection refused", "Failed host lookup",
/// "Network is unreachable", "No route to host", "Connection reset by peer", ...
QString transportFailureText(const QNetworkReply& reply);

} // namespace tournel

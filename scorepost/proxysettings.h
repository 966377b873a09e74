#pragma once

#include "httpclient.h"

#include <QString>

#include <optional>

class T7KQRegistry;

// Names of the proxy values in the per-user settings. All three are strings.
inline constexpr char ProxyValue[] = "Proxy";
inline constexpr char ProxyPortValue[] = "Proxy port";
inline constexpr char UseProxyValue[] = "Use proxy";

// The proxy the HTTP client starts with: the stored host and port when a host
// is stored and "Use proxy" is exactly "1", otherwise none. A stored port
// that is not a number counts as 0.
[[nodiscard]] THttpProxy StoredProxy(const T7KQRegistry& registry);

// A port as typed: a decimal integer, possibly signed; nothing when the text
// is not one.
[[nodiscard]] std::optional<int> ParsePortText(const QString& text);
// "'<text>' is not a valid integer value"
[[nodiscard]] QString NotAnIntegerMessage(const QString& text);

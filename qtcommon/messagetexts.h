#pragma once

#include <QString>

#include <string>

// The rules and the parsers (no Qt) report in English; the windows show
// their messages through this, which puts a message in the player's
// language when its pattern is one of the known messages' (with "%1".."%9"
// standing for the parts the message fills in: names, numbers, reasons).
// A message of several lines is translated line by line; a line no pattern
// matches stays English.
[[nodiscard]] QString TranslatedMessage(const std::string& english);
[[nodiscard]] QString TranslatedMessage(const QString& english);

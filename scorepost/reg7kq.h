#pragma once

#include <QString>

// The product under which ScorePost and the game keep their values.
inline constexpr char BrikavoProduct[] = "Brikavo";

// String values kept per user under "7kq/<product>". On Windows QSettings
// stores them at HKEY_CURRENT_USER\Software\7kq\<product>; on Linux in the
// user's configuration folder. A value that is absent reads as empty.
//
// Each user constructs one, reads or writes what it needs and lets it go at
// once; no instance outlives a handler.
class T7KQRegistry {
public:
    explicit T7KQRegistry(QString productName);

    // Writes `value` as the string value `name`. False when the store could
    // not be opened or written; nothing is reported to the user.
    [[nodiscard]] bool WriteValue(const QString& name, const QString& value);
    // The string value `name`, or empty when it is absent or the store cannot
    // be read.
    [[nodiscard]] QString ReadValue(const QString& name) const;

    [[nodiscard]] const QString& ProductName() const { return ProductName_; }
    // "\Software\7kq\" followed by the product name: where the values live on
    // Windows, kept for messages and logs.
    [[nodiscard]] const QString& KeyPath() const { return KeyPath_; }

private:
    QString ProductName_;
    QString KeyPath_;
};

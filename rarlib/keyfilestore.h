// TKeyFileStore: derived keys kept in a file between runs, for the process's
// key cache (rar5::TKeyCache).
#pragma once

#include "rar5.h"

#include <mutex>
#include <string>

class TKeyFileStore final : public rar5::IKeyStore {
public:
    explicit TKeyFileStore(std::string path);

    // The file is read at the first look and kept in memory.
    [[nodiscard]] std::optional<rar5::TDerivedKeys> Find(const rar5::TKeyId& id) override;
    // Reads the file again (another run may have added to it), puts the entry
    // last and writes the file anew: atomically, readable by its owner alone,
    // in a folder created for the owner alone where missing. A file or folder
    // that cannot be written is left as it is, without a word.
    void Keep(const rar5::TKeyId& id, const rar5::TDerivedKeys& keys) override;

private:
    void Load();

    std::string Path;
    std::mutex Lock;
    bool Loaded = false;
    std::vector<rar5::TStoredKeys> Entries;
};

#pragma once

// Fakes for the file side of the field. They live with the tests only.

#include "settingsstartup.h"
#include "testfiles.h"

#include <filesystem>
#include <string>
#include <vector>

// Unpacking a picture set "unpacks" one picture into the program folder, or
// fails on purpose; every call is recorded.
class TFakeUnpacker final : public IPictureSetUnpacker {
public:
    explicit TFakeUnpacker(std::filesystem::path appDir)
        : AppDir(std::move(appDir))
    {
    }
    void DeletePictureFiles() override { Calls.push_back("delete"); }
    TPictureChoice UnpackPictureSet(const std::string& path) override
    {
        Calls.push_back("unpack " + path);
        if (Fail)
            return { TResult::Failure("Can`t open archive: " + path), {}, {} };
        WriteRaw((AppDir / "2.jpg").string(), "jpeg");
        return { TResult::Success(), "2.jpg", {} };
    }
    TResult ReadPictureCount() override
    {
        Calls.push_back("count");
        return TResult::Success();
    }
    std::filesystem::path AppDir;
    std::vector<std::string> Calls;
    bool Fail = false;
};

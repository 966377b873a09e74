#pragma once

#include <string>
#include <vector>

namespace datagen {

// Runs one generator command (see main.cpp for the list); 0 on success, and a
// message on stderr naming the file that could not be made otherwise.
[[nodiscard]] int RunCommand(const std::string& command, const std::vector<std::string>& args);

} // namespace datagen

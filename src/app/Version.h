#pragma once

// The version line of the About box and of --version.
inline constexpr const char* kVersionLine = "Roamwise V1.7 (b5038)";

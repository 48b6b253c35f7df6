#pragma once

// Menu ids: the menus and accelerator tables of resources/Menus.cpp.
namespace menu {
constexpr int Main = 128;  // the Tools menu, and the main window's accelerators
constexpr int Empty = 228; // defined nowhere: asking for it leaves the command bar empty
} // namespace menu

#pragma once

#include <QIcon>

// A picture of the planner's image list (bmp::PlannerImages); an empty icon for an index outside
// it.
QIcon PlannerIcon(int image);

/*
 * Turns a page index into a new view on the heap: an installed factory answers for every index,
 * otherwise 0 to 4 each pick a fixed class and any other value, negatives included, gets an empty
 * page.
 */
#include "app/PageFactory.h"

#include "converter/ui/ConverterView.h"
#include "expenses/ui/ExpenseListView.h"
#include "home/ui/RoamView.h"
#include "planner/ui/CheckTreeView.h"
#include "world/ui/WorldCityView.h"

namespace {
CPageView* (*pageViewFactory)(int) = nullptr;
}

CPageView* CreatePageView(int index) {
    if (pageViewFactory)
        return pageViewFactory(index);
    if (index == 0)
        return new CRoamView;
    if (index == 1)
        return new CWorldCityView;
    if (index == 2)
        return new CConverterView;
    if (index == 3)
        return new CCheckTreeView;
    if (index == 4)
        return new CExpenseListView;
    return new CEmptyPageView(index);
}

void SetPageViewFactory(CPageView* (*factory)(int index)) {
    pageViewFactory = factory;
}

#pragma once

class CPageView;

// The one place that knows which class shows which page.
CPageView* CreatePageView(int index);
// Replaces that knowledge, for example to watch the frame's protocol; nullptr restores it.
void SetPageViewFactory(CPageView* (*factory)(int index));

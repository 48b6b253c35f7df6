#include "pagekit/SettingsSheet.h"

#include "base/Settings.h"
#include "base/TravelUtil.h"
#include "pagekit/CommandBar.h"
#include "platform/Dialog.h"
#include "platform/PropertySheet.h"
#include "resources/Strings.h"
#include "resources/TemplateIds.h"

namespace {

// Ends itself while it initialises: closing it makes the window active again, so the
// expense page reloads what a settings sheet changed.
class CReactivateDlg : public Dialog {
public:
    CReactivateDlg() : Dialog(tmpl::Reactivate) {}

protected:
    void onInitDialog() override { endDialog(0); }
};

} // namespace

int RunSettingsSheet(QWidget* parent, const QList<PropertyPage*>& pages, bool saveSettings) {
    EmptyCommandBar();
    PropertySheet sheet(loadString(strid::OptionCaption), parent);
    for (PropertyPage* page : pages)
        sheet.addPage(page);
    const int result = sheet.doModal(); // OK or Cancel: what the pages changed stays changed
    if (saveSettings)
        CTravelUtil().Save();
    shellState().dataChanged = 1;
    BuildPageCommandBar(shellState().currentPage);
    if (shellState().currentPage == 4)
        CReactivateDlg().doModal();
    return result;
}

/*
 * Shows the database's MSG after a write, as information or warning depending on accepted().
 */
#include "answerbox.h"
#include "dialogs.h"
#include "procanswer.h"

namespace Dlg {

void answer(const ProcAnswer &a)
{
    if (!a.ran || a.msg.trimmed().isEmpty())
        return;
    if (a.accepted())
        info(a.msg);
    else
        warning(a.msg);
}

} // namespace Dlg

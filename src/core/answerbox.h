#pragma once
// The box after a write: the database's MSG, as information when the write
// was accepted, as a warning when refused.
struct ProcAnswer;

namespace Dlg {
// Nothing when the statement failed (its error box was shown) or MSG is empty.
void answer(const ProcAnswer &a);
} // namespace Dlg

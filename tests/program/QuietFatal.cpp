// Linked into every test program: a fatal error there, expected by a death test or not, ends the
// process at once instead of opening a message box on whatever display the tests run beside.
#include "Fatal.h"

namespace
{
const bool ourBoxDisabled = (platform::SetMessageBoxEnabled(false), true);
} // namespace

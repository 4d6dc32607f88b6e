#include "framework/kernel/observable/Semaphore.h"

#include "framework/kernel/Exceptions.h"
#include "framework/kernel/InvalidOperationException.h"

namespace Vantrel {

void Semaphore::Raise() {
    if (_value++ == 0) Locked();
}

void Semaphore::Release() {
    if (_value == 0) {
        Exceptions::Throw(
            InvalidOperationException("Semaphore exception: Value is 0 when trying to release"));
        return;
    }
    if (--_value == 0) Unlocked();
}

} // namespace Vantrel

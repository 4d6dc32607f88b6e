#include "framework/data/DictionaryContainerFormatter.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Data {

void DictionaryContainerFormatter::DeleteKey(const std::string& key) {
    if (cache.Remove(key)) KeysToRemove().push_back(key);
}

ENGINE_REFLECT_INTERFACE(IDictionaryContainerFormatter, "Vantrel.Data.IDictionaryContainerFormatter",
                         BASES(IFormatter));
ENGINE_REFLECT_BASES(DictionaryContainerFormatter, "Vantrel.Data.DictionaryContainerFormatter",
                     BASES(DictionaryProviderFormatter, IDictionaryContainerFormatter));

} // namespace Vantrel::Data

/*
 * Registers the node of the older namespace for reflection, with the Configuration node as its
 * base.
 */
#include "framework/data/config/DataConfigNode.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Data::Config {

ENGINE_REFLECT_BASES(DataConfigNode, "Vantrel.Data.Config.DataConfigNode",
                     BASES(::Vantrel::Data::Configuration::DataConfigNode));

} // namespace Vantrel::Data::Config

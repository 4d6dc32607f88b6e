#pragma once

#include "framework/data/configuration/DataConfigNode.h"

namespace Vantrel::Data::Config {

// The node under its older namespace; configuration that names it still reads.
class DataConfigNode final : public ::Vantrel::Data::Configuration::DataConfigNode {};

} // namespace Vantrel::Data::Config

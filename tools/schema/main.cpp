// racer-schema <type name>: writes the JSON schema of a registered configuration class to standard
// output. The name is a full or qualified name, current or former ("Vantrel.Input.InputConfig").
#include "framework/kernel/json/schema/JsonSchemaDocument.h"
#include "framework/kernel/json/schema/JsonSchemaGenerator.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: racer-schema <type name>\n"
                     "Prints the JSON schema of a registered configuration class.\n";
        return 2;
    }
    const std::string name = argv[1];
    const Engine::TypeInfo* type = Vantrel::Utility::ReflectionUtility::GetTypeIncludingFormerNames(name);
    if (!type) {
        std::cerr << "racer-schema: no registered type is named '" << name << "'\n";
        return 1;
    }
    using namespace Vantrel::Serialization::Json;
    std::cout << JsonSchemaDocument::Write(JsonSchemaGenerator::Generate(*type)) << '\n';
    return 0;
}

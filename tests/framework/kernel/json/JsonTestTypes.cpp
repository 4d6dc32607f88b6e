/*
 * Registers the test structs and enums with the reflection macros, pairing each with a registered
 * name, the fields that take part and the attributes on them. The JSON writer, reader and schema
 * tests reach the types through these entries, so a member left out here is unknown to reflection
 * even though the struct declares it. Bases are named separately from fields, and a derived type
 * lists only the fields it adds.
 */
#include "framework/kernel/json/JsonTestTypes.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/GenericObjectAttribute.h"
#include "framework/kernel/json/DontSerializeToJsonAttribute.h"
#include "framework/kernel/json/SerializeToJsonAsAttribute.h"
#include "framework/kernel/json/SerializeToJsonAsStringAttribute.h"
#include "framework/kernel/json/SerializeToJsonAttribute.h"

namespace JsonTests {

using namespace Vantrel::Serialization::Json;

ENGINE_REFLECT_ENUM(Gear, "JsonTests.Gear", VALUE(Park), VALUE(First), VALUE(Second));
// The attribute sits on the enum itself, so Record's mood needs none of its own. Gear has no such
// mark, which is why namedGear carries it on the field.
ENGINE_REFLECT_ENUM(Mood, "JsonTests.Mood", ATTR(SerializeToJsonAsStringAttribute()), VALUE(Calm),
                    VALUE(Angry));

ENGINE_REFLECT(Plain, "JsonTests.Plain", FIELD(a), FIELD(b), PRIVATE_FIELD(c));
// Same shape as Plain; only the attribute on c differs, so a difference in output between the two
// comes from that mark.
ENGINE_REFLECT(Marked, "JsonTests.Marked", FIELD(a), FIELD(b), PRIVATE_FIELD(c, SerializeToJsonAttribute()));
ENGINE_REFLECT(Hidden, "JsonTests.Hidden", FIELD(a), FIELD_ATTR(b, DontSerializeToJsonAttribute()));
ENGINE_REFLECT(BaseRecord, "JsonTests.BaseRecord", FIELD(base1));
ENGINE_REFLECT_BASES(DerivedRecord, "JsonTests.DerivedRecord", BASES(BaseRecord), FIELD(own1));

// The two private members take part by different routes: _secret through SERIALIZED_FIELD, _marked
// through an attribute on a PRIVATE_FIELD.
ENGINE_REFLECT(Record, "JsonTests.Record", FIELD(count), FIELD(name), FIELD(tenth), FIELD(third),
               FIELD(notANumber), FIELD(thirdDouble), FIELD(large), FIELD(small), FIELD(gear),
               FIELD_ATTR(namedGear, SerializeToJsonAsStringAttribute()), FIELD(mood),
               FIELD_ATTR(aliased, SerializeToJsonAsAttribute("n")), FIELD(flag),
               FIELD_ATTR(quotedFlag, SerializeToJsonAsStringAttribute()), FIELD(letter), FIELD(when),
               FIELD(span), FIELD(grid), FIELD(empty), FIELD(scores), FIELD(names), SERIALIZED_FIELD(_secret),
               PRIVATE_FIELD(_marked, SerializeToJsonAttribute()));

ENGINE_REFLECT(Motor, "JsonTests.Motor", FIELD(weight));
// The schema tests expect Electric and Petrol as the possible types of a Motor pointer;
// registering another concrete Motor changes that list.
ENGINE_REFLECT_BASES(Electric, "JsonTests.Electric", BASES(Motor), FIELD(cells));
ENGINE_REFLECT_BASES(Petrol, "JsonTests.Petrol", BASES(Motor), FIELD(cylinders));
ENGINE_REFLECT(Vehicle, "JsonTests.Vehicle", FIELD(motor), FIELD(spares), FIELD(shared));
ENGINE_REFLECT(Link, "JsonTests.Link", FIELD(id), FIELD(next));

ENGINE_REFLECT(Numbers, "JsonTests.Numbers", FIELD(a), FIELD(d), FIELD(f), FIELD(s), FIELD(gear),
               FIELD(maybe), FIELD(flag), FIELD(letter), FIELD(small), FIELD(when));
// The alias of first equals the name of the next field, so the key "second" has two candidates.
ENGINE_REFLECT(Aliases, "JsonTests.Aliases", FIELD_ATTR(first, SerializeToJsonAsAttribute("second")),
               FIELD(second), FIELD_ATTR(third, SerializeToJsonAsAttribute("x")));
ENGINE_REFLECT(Collections, "JsonTests.Collections", FIELD(list), FIELD(array), FIELD(grid), FIELD(jagged),
               FIELD(untyped), FIELD(byNumber), FIELD(lists));
// Only value is registered; callbacks and valueSeen are bookkeeping of OnDeserialization and stay
// outside the JSON.
ENGINE_REFLECT_BASES(Finished, "JsonTests.Finished", BASES(Engine::IDeserializationCallback), FIELD(value));
ENGINE_REFLECT_BASES(Custom, "JsonTests.Custom", BASES(ICustomJsonSerialization), FIELD(text));
ENGINE_REFLECT(Holder, "JsonTests.Holder", FIELD(data), FIELD(custom));
ENGINE_REFLECT(Unprovided, "JsonTests.Unprovided", FIELD_ATTR(lead, Vantrel::GenericObjectAttribute()),
               FIELD(middle), FIELD_ATTR(tail, Vantrel::GenericObjectAttribute()));
ENGINE_REFLECT(OddNames, "JsonTests.OddNames", FIELD_ATTR(quoted, SerializeToJsonAsAttribute("say \"hi\"")),
               FIELD_ATTR(slashed, SerializeToJsonAsAttribute("back\\slash")));
ENGINE_REFLECT_BASES(Node, "JsonTests.Node", BASES(IGenericDataProvider), FIELD(plain), FIELD(motor),
                     FIELD_ATTR(generic, Vantrel::GenericObjectAttribute()));

} // namespace JsonTests

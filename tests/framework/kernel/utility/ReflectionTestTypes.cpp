/*
 * Registers the test types with the reflection registry under the names, modules, former names,
 * bases and fields that the reflection tests look up. Class templates are registered once for each
 * instantiation, under a shared open name and told apart by their generic arguments. Changing a
 * name, module or base here changes the results those tests expect.
 */
#include "framework/kernel/utility/ReflectionTestTypes.h"

#include "engine/core/FormerlyKnownAsAttribute.h"
#include "engine/core/Reflect.h"

namespace A::C {
ENGINE_REFLECT(Item, "A.C.Item", MODULE("Game"), ATTR(Engine::FormerlyKnownAsAttribute("A.B.Item, Game")),
               FIELD(id));
// The two markers differ in kind: the first carries a module and the second does not, so each
// matches a different form of stored name.
ENGINE_REFLECT(Renamed, "A.C.Renamed", MODULE("Game"),
               ATTR(Engine::FormerlyKnownAsAttribute("A.B.Old, Game"),
                    Engine::FormerlyKnownAsAttribute("A.B.Plain")),
               FIELD(label));
} // namespace A::C

namespace A::B {
using BoxOfRenamed = Box<A::C::Renamed>;
ENGINE_REFLECT(BoxOfRenamed, "A.B.Box`1", GENERIC_ARGS(A::C::Renamed), MODULE("Core"), FIELD(content));
using BoxOfInt = Box<int>;
ENGINE_REFLECT(BoxOfInt, "A.B.Box`1", GENERIC_ARGS(int), MODULE("Core"), FIELD(content));
using BinOfItem = Bin<A::C::Item>;
// The marker leaves out the `1 and the arguments, which a stored name such as
// A.B.Crate`1[[System.Int32, mscorlib]], Core does carry.
ENGINE_REFLECT(BinOfItem, "A.B.Bin`1", GENERIC_ARGS(A::C::Item), MODULE("Core"),
               ATTR(Engine::FormerlyKnownAsAttribute("A.B.Crate, Core")), FIELD(content));
using BinOfInt = Bin<int>;
ENGINE_REFLECT(BinOfInt, "A.B.Bin`1", GENERIC_ARGS(int), MODULE("Core"),
               ATTR(Engine::FormerlyKnownAsAttribute("A.B.Crate, Core")), FIELD(content));
using LabelledBoxOfInt = LabelledBox<int>;
ENGINE_REFLECT_BASES(LabelledBoxOfInt, "A.B.LabelledBox`1", GENERIC_ARGS(int), MODULE("Core"),
                     BASES(BoxOfInt), FIELD(tag));
ENGINE_REFLECT(Holder, "A.B.Holder", MODULE("Game"), FIELD(renamedArray), FIELD(items));
} // namespace A::B

namespace Shapes {
ENGINE_REFLECT_INTERFACE(IShape, "Shapes.IShape", MODULE("Game"));
ENGINE_REFLECT_INTERFACE(IRounded, "Shapes.IRounded", MODULE("Game"));
ENGINE_REFLECT_BASES(Shape, "Shapes.Shape", BASES(IShape), MODULE("Game"), FIELD(layer));
ENGINE_REFLECT_BASES(Polygon, "Shapes.Polygon", BASES(Shape), MODULE("Game"));
ENGINE_REFLECT_BASES(Circle, "Shapes.Circle", BASES(Shape, IRounded), MODULE("Game"), FIELD(radius));
ENGINE_REFLECT_BASES(Square, "Shapes.Square", BASES(Polygon), MODULE("Game"), FIELD(side));
// Triangle is the one shape outside the module Game, which gives the module filter something to
// single out.
ENGINE_REFLECT_BASES(Triangle, "Shapes.Triangle", BASES(Polygon), MODULE("Shapes"));
} // namespace Shapes

/*
 * Checks a pool that hands out copies of a template component and takes them back for reuse. Get
 * takes a waiting copy of the same template or makes a new one, puts it under the given parent and
 * can append it to a list; Release switches the copy off and leaves it under its old parent. The
 * pool is reached through static functions, so each test makes its own template and never meets
 * copies from another test.
 */
#include "game/core/pools/PrefabPool.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace PrefabPoolTest {

class PlayerCard final : public Engine::Component {
public:
    int style = 0;
};

} // namespace PrefabPoolTest

// The style is a reflected field. The tests expect a copy to carry its template's value and use it
// to tell which template a card came from.
ENGINE_REFLECT_BASES(PrefabPoolTest::PlayerCard, "Tests.PrefabPool.PlayerCard", BASES(Engine::Component),
                     FIELD(style));

namespace {

using Card = PrefabPoolTest::PlayerCard;
using Pool = Game::PrefabPool<Card>;
using Cards = std::vector<Engine::Ref<Card>>;

class PrefabPool : public ::testing::Test {
protected:
    Card* MakeTemplate(int style) {
        auto* object = Engine::GameObject::Create("Card" + std::to_string(style));
        auto* card = object->AddComponent<Card>();
        card->style = style;
        return card;
    }

    // Declared before the two parents, because members are initialised in this order and the
    // parents need a world to be created in.
    Engine::World world;
    Engine::GameObject* firstParent = Engine::GameObject::Create("First");
    Engine::GameObject* secondParent = Engine::GameObject::Create("Second");
};

TEST_F(PrefabPool, ReleasedCardsComeBackInReverseOrderUnderTheNewParent) {
    Card* cardTemplate = MakeTemplate(1);
    Cards cards;
    for (int i = 0; i < 3; ++i)
        Pool::Get(cardTemplate, firstParent->transform(), &cards);
    ASSERT_EQ(cards.size(), 3u);
    // Release empties the list it is given, so the cards are copied first to check them
    // afterwards.
    const Cards released = cards;
    for (const auto& card : cards) {
        // Position and scale are changed so that the zero and one checked after reuse can only
        // come from a reset by the pool.
        card->transform()->SetLocalPosition({1, 2, 3});
        card->transform()->SetLocalScale({4, 4, 4});
    }

    Pool::Release(cards);
    EXPECT_TRUE(cards.empty());
    for (const auto& card : released) {
        EXPECT_FALSE(card->gameObject()->activeSelf());
        EXPECT_EQ(card->transform()->parent(), firstParent->transform());
    }

    // This child takes index 0 under the second parent, so the reused cards must follow at 1, 2
    // and 3.
    Engine::GameObject::Create("Other")->transform()->SetParent(secondParent->transform());
    Cards again;
    for (int i = 0; i < 3; ++i)
        Pool::Get(cardTemplate, secondParent->transform(), &again);
    ASSERT_EQ(again.size(), 3u);
    // The cards went back in the order 0, 1, 2 and come out as 2, 1, 0.
    EXPECT_EQ(again[0], released[2]);
    EXPECT_EQ(again[1], released[1]);
    EXPECT_EQ(again[2], released[0]);
    for (int i = 0; i < 3; ++i) {
        Engine::Transform* transform = again[i]->transform();
        EXPECT_EQ(transform->parent(), secondParent->transform());
        EXPECT_EQ(transform->localPosition(), Engine::Vector3::zero());
        EXPECT_EQ(transform->localScale(), Engine::Vector3::one());
        EXPECT_FALSE(again[i]->gameObject()->activeSelf()) << "the caller shows a reused card";
        EXPECT_EQ(transform->GetSiblingIndex(), i + 1); // after the other child, in taking order
    }
}

TEST_F(PrefabPool, EachTemplateHasItsOwnPool) {
    Card* blue = MakeTemplate(1);
    Card* red = MakeTemplate(2);
    Engine::Ref<Card> blueCard = Pool::Get(blue, firstParent->transform());
    EXPECT_EQ(blueCard->style, 1);
    Pool::Release(blueCard.get());
    // A blue card is waiting at this point, yet the red template must get a new one.
    Engine::Ref<Card> redCard = Pool::Get(red, firstParent->transform());
    EXPECT_NE(redCard, blueCard);
    EXPECT_EQ(redCard->style, 2);
    EXPECT_EQ(Pool::Get(blue, firstParent->transform()), blueCard);
}

TEST_F(PrefabPool, ReleasingAnEntryTwiceOrADestroyedOneIsIgnored) {
    Card* cardTemplate = MakeTemplate(3);
    Engine::Ref<Card> kept = Pool::Get(cardTemplate, firstParent->transform());
    Engine::Ref<Card> destroyed = Pool::Get(cardTemplate, firstParent->transform());
    Pool::Release(kept.get());
    Pool::Release(kept.get());
    Pool::Release(nullptr);
    EXPECT_EQ(Pool::Get(cardTemplate, firstParent->transform()), kept);
    EXPECT_NE(Pool::Get(cardTemplate, firstParent->transform()), kept);

    Card* destroyedCard = destroyed.get();
    // A reference to a destroyed object reads as empty, so the release below gets nothing to put
    // back.
    Engine::Object::DestroyImmediate(destroyedCard->gameObject());
    Pool::Release(destroyed.get());
    EXPECT_FALSE(destroyed);
}

TEST_F(PrefabPool, EntriesDestroyedWhileWaitingAreSkipped) {
    Card* cardTemplate = MakeTemplate(4);
    Engine::Ref<Card> first = Pool::Get(cardTemplate, firstParent->transform());
    Engine::Ref<Card> second = Pool::Get(cardTemplate, firstParent->transform());
    Pool::Release(first.get());
    Pool::Release(second.get());
    Engine::Object::DestroyImmediate(second->gameObject());
    // The second card was released last and would be next, but it is destroyed. Get passes over it
    // to the first, and the call after that finds nothing waiting and makes a new card.
    EXPECT_EQ(Pool::Get(cardTemplate, secondParent->transform()), first);
    Engine::Ref<Card> fresh = Pool::Get(cardTemplate, secondParent->transform());
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, first);
}

TEST_F(PrefabPool, ReleaseAtAnIndexRemovesThatPosition) {
    Card* cardTemplate = MakeTemplate(5);
    Cards cards;
    for (int i = 0; i < 3; ++i)
        Pool::Get(cardTemplate, firstParent->transform(), &cards);
    const Engine::Ref<Card> last = cards[2];
    Pool::Release(cards, 2);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_FALSE(last->gameObject()->activeSelf());
    EXPECT_TRUE(cards[0]->gameObject()->activeSelf());
    // Index 7 is past the end of the two cards left, so the call does nothing.
    Pool::Release(cards, 7);
    EXPECT_EQ(cards.size(), 2u);
}

} // namespace

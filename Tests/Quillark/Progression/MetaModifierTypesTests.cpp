/*
 * Checks which fields make a combination event count as having an effect, and which numbers and
 * defaults the enumerations and small structs carry. The first test walks a table whose rows each
 * hold a function that edits a fresh default event, then compares HasEffect with the expected
 * answer. The second compares against literals, so an enumerator inserted ahead of a checked one
 * shifts its value and fails.
 */
#include "Game/Components/MetaModifierTypes.h"
#include "gtest/gtest.h"

// An event has an effect when it changes the owner, spawns, destroys or consumes; its other
// fields (type, chance, tags, damage, effect container) do not count.
TEST(MetaModifierTypesTest, ACombinationEventHasAnEffectOnlyThroughItsEffectFields)
{
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(FMetaModifierCombinationEvent&)> Set;
		bool bEffect;
	};
	const FCase Cases[] = {
		{TEXT("all defaults"), [](FMetaModifierCombinationEvent&) {}, false},
		{TEXT("a type, a chance, tags and damage"),
			[](FMetaModifierCombinationEvent& E) {
				// All the fields that must not count are set together, so this one row turns true
				// if HasEffect looks at any of them.
				E.Type = EMetaModifierEventType::EnemyKill;
				E.Probability = 0.5f;
				E.RequiredTags = {TEXT("Tag")};
				E.Damage = 10.f;
			},
			false},
		{TEXT("child names"), [](FMetaModifierCombinationEvent& E) { E.ChildNames = {TEXT("Child")}; }, true},
		{TEXT("health"), [](FMetaModifierCombinationEvent& E) { E.ModifyHealth = -1.f; }, true},
		{TEXT("maximum health"), [](FMetaModifierCombinationEvent& E) { E.ModifyMaxHealth = 1.f; }, true},
		{TEXT("sanity"), [](FMetaModifierCombinationEvent& E) { E.ModifySanity = 1.f; }, true},
		{TEXT("maximum sanity"), [](FMetaModifierCombinationEvent& E) { E.ModifyMaxSanity = 1.f; }, true},
		{TEXT("proficiency"), [](FMetaModifierCombinationEvent& E) { E.ModifyProficiency = 1.f; }, true},
		{TEXT("random modifiers of a type"), [](FMetaModifierCombinationEvent& E) { E.SpawnRandomMetaModifierModType = EMetaModifierType::Artefact; }, true},
		{TEXT("a destroy chance"), [](FMetaModifierCombinationEvent& E) { E.DestroyThingEventProbability = 0.1f; }, true},
		{TEXT("a consumed activation"), [](FMetaModifierCombinationEvent& E) { E.bConsumeActivation = true; }, true},
	};
	for (const FCase& Case : Cases)
	{
		// A new event for each row keeps one row's change out of the next. The health row sets -1,
		// so a HasEffect that looked for values above zero would fail there.
		FMetaModifierCombinationEvent Event;
		Case.Set(Event);
		EXPECT_EQ(Event.HasEffect(), Case.bEffect) << Case.Name;
	}
}

// The enumerations' values are content's: None is 17 among the types, the level is spelled as
// content spells it.
TEST(MetaModifierTypesTest, TheEnumerationsKeepTheirContentValues)
{
	EXPECT_EQ(static_cast<uint8>(EMetaModifierType::None), 17);
	EXPECT_EQ(static_cast<uint8>(EMetaModifierType::COUNT), 24);
	// Found by name through reflection, so this fails on a changed spelling as well as on a
	// changed value.
	EXPECT_EQ(StaticEnum<EMetaModifierModifyPropertyType>()->GetValueByNameString(TEXT("ProcifiencyLevel")), 5);
	EXPECT_EQ(static_cast<uint8>(EMetaModifierValueDataType::RoomActivation), 7);
	EXPECT_EQ(static_cast<uint8>(EMetaModifierBulletEventDirType::PlayerRevenge), 2);
	EXPECT_EQ(static_cast<uint8>(EMetaModifierEventType::AdrenalineReset), 28);
	const FMetaModifierValueData Value;
	EXPECT_EQ(Value.Divisor, 1);
	EXPECT_EQ(Value.Min, 0.f);
	EXPECT_EQ(Value.Max, 1.f);
	const FMetaModifierBulletEvent Bullets;
	// -1 lies outside the 0 to 1 of a probability, so an untouched event can be told from one
	// whose chance is 0.
	EXPECT_EQ(Bullets.CurrentProbability, -1.f);
	EXPECT_EQ(Bullets.ProbabilityBoostExpiry, -1.f);
}

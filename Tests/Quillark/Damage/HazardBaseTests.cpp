/*
 * Tests how a hazard puts gameplay effects on a player, keeps account of them and takes them off
 * again, in a standalone world. SetUp makes a new player and hazard for each test, and the tests
 * call the hazard directly instead of moving the player into it. The effect tests compare the
 * player's number of active effects with a count taken at the start, so effects from elsewhere do
 * not disturb them. The last two tests cover the camera preset and the ways in which a hazard
 * ends.
 */
#include "AbilitySystemComponent.h"
#include "CameraModifier_ZRNPreset.h"
#include "Camera/PlayerCameraManager.h"
#include "Damage/DamageTestTypes.h"
#include "DamageWorldTest.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "GameplayTagContainer.h"
#include "GameplayTagsManager.h"
#include "ZRNCameraPreset.h"

#include <gtest/gtest.h>

namespace
{
	// A hazard that holds one effect and one always-effect, and a player it acts on.
	class FHazardBaseTest : public FDamageWorldTest
	{
	protected:
		static void SetUpTestSuite()
		{
			LoadDamageTestConfig();
			// The tests ask for tags by name, so the tag tree has to be built before the first of
			// them runs.
			UGameplayTagsManager::Get().ConstructGameplayTagTree();
		}

		void SetUp() override
		{
			FDamageWorldTest::SetUp();
			Player = World->SpawnActor<APlayerCharacter>();
			Hazard = SpawnHazard();
		}

		ADamageTestHazard* SpawnHazard(AActor* Owner = nullptr, float Timer = 0.f)
		{
			FActorSpawnParameters Params;
			Params.bDeferConstruction = true;
			Params.Owner = Owner;
			ADamageTestHazard* Spawned = World->SpawnActor<ADamageTestHazard>(Params);
			Spawned->Effects() = {UDamageTestHeldEffect::StaticClass()};
			Spawned->AlwaysEffects() = {UDamageTestAlwaysEffect::StaticClass()};
			// Like the effect lists, this is set before FinishSpawning so that begin play sees it.
			// A timer of 0 sets no limit on the hazard's life.
			Spawned->Timer() = Timer;
			Spawned->FinishSpawning(FTransform::Identity);
			Spawned->Listen();
			return Spawned;
		}

		int32 Effects() const { return Player->GetAbilitySystemComponent()->GetNumActiveGameplayEffects(); }

		APlayerCharacter* Player = nullptr;
		ADamageTestHazard* Hazard = nullptr;
	};
}

TEST_F(FHazardBaseTest, AProtectedPlayerGetsOnlyTheAlwaysEffectsAndStillCounts)
{
	const FGameplayTag Tag = FGameplayTag::RequestGameplayTag(TEXT("Player.Abilities.EnvResistanceSuit"));
	Hazard->ProtectingTags().AddTag(Tag);
	// A loose tag comes without a gameplay effect, so it protects the player without changing the
	// count that Effects returns.
	Player->GetAbilitySystemComponent()->AddLooseGameplayTag(Tag);
	const int32 Before = Effects();
	EXPECT_TRUE(Hazard->Apply(Player));
	EXPECT_EQ(Effects() - Before, 1) << "the always-effect alone";
	EXPECT_EQ(Hazard->NumAddedEffects(), 0);
	EXPECT_TRUE(Hazard->Added.IsEmpty());
	EXPECT_TRUE(Hazard->Holds(Player));

	Hazard->AlwaysEffects().Reset();
	// The list is already empty here, yet the always-effect comes off: removal goes by what was
	// put on, not by what the list says now.
	Hazard->Remove(Player);
	EXPECT_EQ(Effects(), Before);
	EXPECT_TRUE(Hazard->Apply(Player));
	EXPECT_FALSE(Hazard->Holds(Player)) << "nothing applied, nothing held";
	EXPECT_FALSE(Hazard->Apply(Hazard)) << "not a player";
}

TEST_F(FHazardBaseTest, ApplyingTwiceStacksTheEffectsButNotTheAlwaysEffectsAndOneRemovalTakesAll)
{
	const int32 Before = Effects();
	ASSERT_TRUE(Hazard->Apply(Player));
	ASSERT_TRUE(Hazard->Apply(Player));
	EXPECT_EQ(Effects() - Before, 3) << "the effect twice, the always-effect once";
	EXPECT_EQ(Hazard->NumAddedEffects(), 2);
	// One number for each application, the count of ordinary effects it put on. The always-effect
	// is not counted, which is why the protected player above leaves this list empty.
	EXPECT_EQ(Hazard->Added, (TArray<int32>{1, 1}));
	Hazard->Remove(Player);
	EXPECT_EQ(Effects(), Before);
	EXPECT_EQ(Hazard->NumAddedEffects(), 0);
	EXPECT_EQ(Hazard->Removed, 1);
	EXPECT_FALSE(Hazard->Holds(Player));

	// With both lists empty no effect goes on, but an unprotected player still gets an entry, and
	// that entry is enough to be held. A protected player gets none.
	Hazard->Effects().Reset();
	Hazard->AlwaysEffects().Reset();
	ASSERT_TRUE(Hazard->Apply(Player));
	EXPECT_EQ(Hazard->NumAddedEffects(), 1) << "an empty effect list is still an entry";
	EXPECT_EQ(Hazard->Added.Last(), 0);
	EXPECT_TRUE(Hazard->Holds(Player));
}

TEST_F(FHazardBaseTest, SwitchingOffTakesTheEffectsOffUnlessToldNotTo)
{
	const int32 Before = Effects();
	Hazard->Apply(Player);
	Hazard->SetHazardActive(false);
	EXPECT_EQ(Effects(), Before);
	EXPECT_FALSE(Hazard->Holds(Player));

	Hazard->SetHazardActive(true);
	Hazard->RemoveOnDeactivation() = false;
	Hazard->Apply(Player);
	Hazard->SetHazardActive(false);
	// The two are the ordinary effect and the always-effect.
	EXPECT_EQ(Effects() - Before, 2) << "kept with their bookkeeping";
	EXPECT_TRUE(Hazard->Holds(Player));
}

TEST_F(FHazardBaseTest, ADisabledHazardRefusesNewEffectsButItsTeardownTakesTheHeldOnesOff)
{
	const int32 Before = Effects();
	// With this off, disabling leaves both effects in place, so the test can tell the refused
	// Remove from the PopAll that works.
	Hazard->RemoveOnDeactivation() = false;
	Hazard->Apply(Player);
	Hazard->DisableHazardEntirely(true);
	EXPECT_FALSE(Hazard->Apply(Player));
	Hazard->Remove(Player);
	EXPECT_EQ(Effects() - Before, 2) << "removal refuses while disabled";
	Hazard->PopAll();
	EXPECT_EQ(Effects(), Before) << "the teardown does not";

	ADamageTestHazard* Other = SpawnHazard();
	Other->RemoveOnDeactivation() = false;
	Other->Apply(Player);
	Other->DisableHazardEntirely(true);
	// Destroy ends the actor's play at once, so the count can be checked without a step.
	Other->Destroy();
	EXPECT_EQ(Effects(), Before) << "nor does the end of play";
}

TEST_F(FHazardBaseTest, LeavingAHazardTakesItsCameraPresetOff)
{
	APlayerController* Controller = World->SpawnActor<APlayerController>();
	// The camera manager belongs to the controller, so the player must be possessed before the
	// hazard can reach one through it.
	Controller->Possess(Player);
	ASSERT_NE(Controller->PlayerCameraManager, nullptr);
	Hazard->Preset() = NewObject<UZRNCameraPreset>();
	auto Presets = [Controller] {
		int32 Count = 0;
		for (const UCameraModifier* Modifier : Controller->PlayerCameraManager->GetModifierList())
		{
			// Only preset modifiers count, since the camera manager may hold others.
			Count += Cast<UCameraModifier_ZRNPreset>(Modifier) != nullptr ? 1 : 0;
		}
		return Count;
	};
	Hazard->Apply(Player);
	Hazard->Apply(Player);
	EXPECT_EQ(Presets(), 2);
	// Each application added a modifier of its own, and one removal has to take both off.
	Hazard->Remove(Player);
	EXPECT_EQ(Presets(), 0);
}

TEST_F(FHazardBaseTest, AHazardGoesWithItsOwnerOrItsTimerAndEndsPlayAsItsClassDefault)
{
	ADamageTestCharacter* Owner = SpawnCharacter();
	ADamageTestHazard* Owned = SpawnHazard(Owner);
	Owner->Destroy();
	EXPECT_FALSE(IsValid(Owned)) << "destroyed with its owner";

	ADamageTestCharacter* Dying = SpawnCharacter();
	// Destroyed before the hazard is spawned, so the hazard gets an owner whose end has already
	// passed.
	Dying->Destroy();
	ADamageTestHazard* Orphan = SpawnHazard(Dying);
	EXPECT_TRUE(IsValid(Orphan)) << "an owner already going is not followed";

	ADamageTestHazard* Timed = SpawnHazard(nullptr, 2.f);
	ADamageTestHazard* Untimed = SpawnHazard(nullptr, 0.f);
	// The checks stand 0.1 s to each side of the 2 s timer: at 1.9 s the hazard must still be
	// there, at 2.1 s it must be gone.
	AdvanceTime(1.9f);
	EXPECT_TRUE(IsValid(Timed));
	AdvanceTime(0.2f);
	EXPECT_FALSE(IsValid(Timed));
	EXPECT_TRUE(IsValid(Untimed));

	Untimed->DisableHazardEntirely(true);
	// Called directly rather than through Destroy, so that the actor stays valid and its flags can
	// be read afterwards. The end of play has to undo the disabling above.
	Untimed->EndPlay(EEndPlayReason::RemovedFromWorld);
	EXPECT_FALSE(Untimed->IsHazardDisabled());
	EXPECT_TRUE(Untimed->IsHazardActive());
}

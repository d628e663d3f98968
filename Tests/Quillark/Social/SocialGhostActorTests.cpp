// The ghost actor on its own machine: its modes and what entering each does, the chase's speed
// control, the zombie roll, its texts and the check of where it stands.
#include "CoreMinimal.h"
#include "Analytics.h"
#include "AnalyticsProviderRecording.h"
#include "CorvainHelperLibrary.h"
#include "Components/PoseableMeshComponent.h"
#include "Curves/CurveFloat.h"
#include "Engine/World.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Components/RoomLockdownControlComponent.h"
#include "Game/LevelGen/Radud/RoomActivationEventType.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/SocialGhost.h"
#include "Game/Social/SocialGhostPlaybackComponent.h"
#include "Game/Social/SocialGhostRoomSpawner.h"
#include "Game/Social/SocialGhostTrap_Ambush.h"
#include "Game/Social/SocialGhostTrap_Bile.h"
#include "Game/Social/SocialGhostTrap_Infestation.h"
#include "Game/Social/SocialGhostTweakables.h"
#include "GhostManagerTestTypes.h"
#include "GhostWorldTest.h"
#include "UI/Map/MinimapObject.h"

#include <gtest/gtest.h>

namespace
{
	// A snapshot without this flag counts as mid-air, where the figure keeps running however far
	// away the player is.
	constexpr uint16 Grounded = FSocialGhostReplaySnapshot::FlagOnMovementBase;

	// A walk of 4 s from the origin to (1000, 0, 0), grounded unless told otherwise.
	FSocialGhostReplay MakeWalk(uint16 Flags = Grounded)
	{
		// Two snapshots are enough for a walk: index 0 stands at 0 s and X 0, index 1 at 4 s and X
		// 1000, which is 250 units a second. Each snapshot carries one bone transform for the one
		// bone name, and the two counts have to stay equal if bones are added.
		FSocialGhostReplay Replay;
		Replay.Version = FSocialGhostReplay::CurrentVersion;
		Replay.BoneNames = {TEXT("spine")};
		for (int32 Index = 0; Index < 2; ++Index)
		{
			FSocialGhostReplaySnapshot& Snapshot = Replay.Snapshots.AddDefaulted_GetRef();
			Snapshot.Timestamp = 4.0 * Index;
			Snapshot.RootTransform.SetTranslation(FVector(1000.f * Index, 0.f, 0.f));
			Snapshot.BoneTransforms.Add(FTransform(FVector(0.f, 0.f, 20.f)));
			Snapshot.Flags = Flags;
		}
		return Replay;
	}

	class FSocialGhostActorTest : public FGhostWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FGhostWorldTest::SetUp();
			Social->UseGhostManager(Ghosts);
			// The walk ends at X 1000, well inside this block, so a ghost spawned from MakeWalk
			// has ground under both its start and its end.
			SpawnBlock(FVector::ZeroVector, FVector(4000.f, 4000.f, 50.f));
		}

		virtual void TearDown() override
		{
			// The tweakables are global and outlive the test's world, so a value changed in one
			// test would otherwise leak into the next. They are put back here because this also
			// runs after a failed ASSERT has left the test early.
			SocialGhostTweakables::AvengeProbability.GetMutable() = SocialGhostTweakables::AvengeProbability.GetDefault();
			SocialGhostTweakables::DisappearEnabled.GetMutable() = SocialGhostTweakables::DisappearEnabled.GetDefault();
			FGhostWorldTest::TearDown();
		}

		// Spawns a ghost the way the tests need it: construction is deferred, the fields and the
		// replay are filled in, and only then does FinishSpawning complete it. Anything decided at
		// that point, such as the zombie roll that depends on bFirstGhost, already sees its input.
		ASocialGhost* Spawn(FSocialGhostReplay Replay, bool bFirstGhost = false, int32 Room = 2)
		{
			FActorSpawnParameters Params;
			Params.bDeferConstruction = true;
			ASocialGhost* Ghost = World->SpawnActor<ASocialGhost>(ASocialGhost::StaticClass(), FTransform::Identity, Params);
			Ghost->RoomIndex = Room;
			Ghost->CorpseId = TEXT("corpse-1");
			Ghost->bFirstGhost = bFirstGhost;
			Ghost->SetReplay(Replay.GetSerializedData(), FTransform(FVector(0.f, 0.f, 50.f)), false);
			Ghost->FinishSpawning(FTransform::Identity);
			return Ghost;
		}

		// Puts the player Distance units from the figure, along Y.
		void StandAway(const ASocialGhost* Ghost, float Distance)
		{
			// Measured from the figure, which moves with the playback, and not from the actor. The
			// offset lies across the walk, so a step of the figure hardly changes it: at most 25
			// units in a 0.1 s tick turns 399 into about 399.8, still under 400.
			Player->SetActorLocation(Ghost->GetGhostLocation() + FVector(0.f, Distance, 0.f));
		}
	};
}

TEST_F(FSocialGhostActorTest, EachModeIsEnteredFromItsEventWithItsEntryActions)
{
	// One row is a transition: the ghost is put into From, Event is fired, and Check looks at the
	// side effects once the mode has become To.
	struct FCase
	{
		const TCHAR* Name;
		ESocialGhostMode From;
		TFunction<void(ASocialGhost*)> Event;
		ESocialGhostMode To;
		TFunction<void(ASocialGhost*)> Check;
	};
	const FCase Cases[] = {
		{TEXT("analysed by interaction"), ESocialGhostMode::WaitingForAnalyze, [](ASocialGhost* G) { G->OnInteract(nullptr); }, ESocialGhostMode::Chasing,
			[](ASocialGhost* G) {
				EXPECT_FALSE(G->IsHidden());
				EXPECT_FALSE(G->CorpseMeshComponent->IsHiddenInGame()) << "no zombie: the body lies there";
				// No tick has run since the interaction, so the playback has not yet begun to ease
				// up from zero.
				EXPECT_EQ(G->CurrentPlayRate, 0.f);
				EXPECT_FALSE(G->Interactable->IsLocalInteractionsEnabled());
			}},
		{TEXT("the chase ends, avenging always offered"), ESocialGhostMode::Chasing, [](ASocialGhost* G) { G->CompleteChase(); }, ESocialGhostMode::WaitingForAvengeChoice,
			[](ASocialGhost* G) {
				EXPECT_TRUE(G->CorpseMeshComponent->IsHiddenInGame());
				EXPECT_TRUE(G->Interactable->IsLocalInteractionsEnabled());
			}},
		{TEXT("the chase ends, avenging never offered"), ESocialGhostMode::Chasing,
			[](ASocialGhost* G) {
				// A negative chance leaves no roll that could succeed. The row above depends on
				// the opposite, that the default value always offers the choice.
				SocialGhostTweakables::AvengeProbability.GetMutable() = -1.f;
				G->CompleteChase();
			},
			ESocialGhostMode::WaitingForLoot, [](ASocialGhost* G) { EXPECT_TRUE(G->Interactable->IsLocalInteractionsEnabled()); }},
		{TEXT("the avenge fight ends"), ESocialGhostMode::WaitingForAvengeEnemyKilled, [](ASocialGhost* G) { G->ChangeMode(ESocialGhostMode::Complete); },
			ESocialGhostMode::Complete,
			[](ASocialGhost* G) {
				EXPECT_FALSE(G->LockdownComponent->bAutoLockdown) << "leaving the fight ends the lockdown";
				EXPECT_FALSE(G->Interactable->IsLocalInteractionsEnabled());
				EXPECT_EQ(G->MinimapObject->VisibilityUpdateMode, EMinimapIconVisibilitySetting::NeverVisible);
			}},
		{TEXT("the zombie rises"), ESocialGhostMode::Chasing, [](ASocialGhost* G) { G->ChangeMode(ESocialGhostMode::WaitingForZombieKilled); },
			ESocialGhostMode::WaitingForZombieKilled,
			[](ASocialGhost* G) {
				EXPECT_TRUE(G->MeshComponent->IsHiddenInGame());
				EXPECT_FALSE(G->PlaybackComponent->bPlaying);
				EXPECT_EQ(G->MinimapObject->VisibilityUpdateMode, EMinimapIconVisibilitySetting::NeverVisible);
			}},
	};
	for (const FCase& Case : Cases)
	{
		ASocialGhost* Ghost = Spawn(MakeWalk());
		ASSERT_EQ(Ghost->GetMode(), ESocialGhostMode::WaitingForAnalyze) << Case.Name;
		// A fresh ghost already waits to be analysed, so the first row needs no mode change and
		// meets the state that spawning itself left behind.
		if (Ghost->GetMode() != Case.From)
		{
			Ghost->ChangeMode(Case.From);
		}
		Case.Event(Ghost);
		EXPECT_EQ(Ghost->GetMode(), Case.To) << Case.Name;
		// The replicated copy has to move together with the local mode, or clients would stay in
		// the old one.
		EXPECT_EQ(Ghost->ReplicatedMode, Case.To) << Case.Name;
		Case.Check(Ghost);
		// Reset inside the loop as well as in TearDown, because the rows after the one that sets
		// -1 run in the same test.
		SocialGhostTweakables::AvengeProbability.GetMutable() = SocialGhostTweakables::AvengeProbability.GetDefault();
		Ghost->Destroy();
	}
}

TEST_F(FSocialGhostActorTest, TheFigureRunsWhileThePlayerKeepsUpAndWaitsWhenTheyFallBehind)
{
	// The rows sit just inside the near radius (399), just outside the far one (601) and between
	// them (500). The last row is far beyond both but has no Grounded flag, so only being in
	// mid-air can keep its target at 1.
	struct FCase
	{
		float Distance;
		float PreviousTarget;
		uint16 Flags;
		float Target;
	};
	// Between the radii the target stays as it was; in mid-air it never stops.
	const FCase Cases[] = {
		{399.f, 0.f, Grounded, 1.f},
		{500.f, 0.f, Grounded, 0.f},
		{500.f, 1.f, Grounded, 1.f},
		{601.f, 1.f, Grounded, 0.f},
		{5000.f, 0.f, 0, 1.f},
	};
	for (const FCase& Case : Cases)
	{
		ASocialGhost* Ghost = Spawn(MakeWalk(Case.Flags));
		Ghost->ChangeMode(ESocialGhostMode::Chasing);
		// Written after the mode change so that entering the chase cannot overwrite it. The two
		// rows at 500 units differ in this value alone: 0 stays 0 and 1 stays 1, which keeps the
		// figure from flickering between running and waiting at a single boundary.
		Ghost->TargetPlayRate = Case.PreviousTarget;
		StandAway(Ghost, Case.Distance);
		Ghost->Tick(0.1f);
		EXPECT_EQ(Ghost->TargetPlayRate, Case.Target) << Case.Distance;
		EXPECT_EQ(Ghost->PlaybackComponent->PlayRate, Ghost->CurrentPlayRate) << Case.Distance;
		// The rate starts at 0, so after one tick it is above 0 only if the target is 1. It need
		// not have reached the target yet; the next check only forbids overshooting it.
		EXPECT_EQ(Ghost->CurrentPlayRate > 0.f, Case.Target > 0.f) << Case.Distance << ": eased towards the target";
		EXPECT_LT(Ghost->CurrentPlayRate, Case.Target + 0.001f) << Case.Distance;
		Ghost->Destroy();
	}
}

TEST_F(FSocialGhostActorTest, OnlyAChaseThatOnceRanDisappearsOnceLeftAloneLongEnough)
{
	SocialGhostTweakables::DisappearEnabled.GetMutable() = true;
	ASocialGhost* Slow = Spawn(MakeWalk());
	Slow->ChangeMode(ESocialGhostMode::Chasing);
	// Set by hand to lie under the 0.5 threshold, which spares the test from playing a slow chase.
	Slow->MaxPlayRateReached = 0.4f;
	StandAway(Slow, 5000.f);
	// 120 frames of 1/30 s make 4 s, far more than the 0.6 s after which the second ghost is gone.
	// Only the low peak rate can be what keeps this one chasing.
	for (int32 Frame = 0; Frame < 120; ++Frame)
	{
		Slow->Tick(1.f / 30.f);
	}
	EXPECT_EQ(Slow->GetMode(), ESocialGhostMode::Chasing) << "a chase that never ran faster than 0.5 waits for ever";

	// Recording starts only now, and the slow ghost is not ticked again, so whatever is found
	// below comes from the second ghost.
	const TSharedPtr<FAnalyticsProviderRecording> Provider = MakeShared<FAnalyticsProviderRecording>();
	FAnalytics::Get().SetDefaultConfiguredProvider(Provider);
	ASocialGhost* Ran = Spawn(MakeWalk());
	Ran->ChangeMode(ESocialGhostMode::Chasing);
	Ran->MaxPlayRateReached = 1.f;
	StandAway(Ran, 5000.f);
	// The two ticks add up: 0.4 s is still within the grace period and 0.6 s is past it, so the
	// limit lies between them.
	Ran->Tick(0.4f);
	EXPECT_EQ(Ran->GetMode(), ESocialGhostMode::Chasing) << "stopped less than the grace period";
	Ran->Tick(0.2f);
	EXPECT_EQ(Ran->GetMode(), ESocialGhostMode::Disappeared);
	const TArray<const FAnalyticsProviderRecording::FRecordedEvent*> Events = Provider->FindEvents(TEXT("social_ghost_disappear"));
	// Removed before the first ASSERT, so that a failure cannot leave the recorder installed for
	// other tests. The events stay readable because the local pointer still holds the provider.
	FAnalytics::Get().ResetDefaultConfiguredProvider();
	ASSERT_EQ(Events.Num(), 1);
	EXPECT_EQ(Events[0]->GetAttribute(TEXT("corpse_id")), Ran->CorpseId);
	EXPECT_EQ(Events[0]->GetAttribute(TEXT("{}:world_pos")), UCorvainHelperLibrary::ConvertCoordinateForAnalytics(Ran->GetActorLocation())) << "where the ghost vanished";
	EXPECT_FALSE(Events[0]->GetAttribute(TEXT("{}:level_pos")).IsEmpty());
}

TEST_F(FSocialGhostActorTest, TheFirstGhostNeverBringsAZombieAndEveryGhostHasANumber)
{
	// The override gives the later ghost its zombie, which shows that the first ghost is exempt
	// even when a zombie is forced.
	Ghosts->ZombieSpawnOverride = 2;
	ASocialGhost* First = Spawn(MakeWalk(), true);
	EXPECT_FALSE(First->HasZombie());
	EXPECT_FALSE(First->bHasZombie) << "the flag clients see agrees with the host";
	EXPECT_FALSE(First->CorpseMeshComponent->IsHiddenInGame());
	ASocialGhost* Later = Spawn(MakeWalk(), false);
	EXPECT_TRUE(Later->HasZombie());
	EXPECT_TRUE(Later->CorpseMeshComponent->IsHiddenInGame()) << "the zombie's body is not shown before it rises";
	// The number is drawn at random, so fifty ghosts sample its range from 1 to 99999; they do not
	// prove it.
	for (int32 Index = 0; Index < 50; ++Index)
	{
		const ASocialGhost* Ghost = Spawn(MakeWalk());
		EXPECT_GE(Ghost->GhostNumber, 1);
		EXPECT_LE(Ghost->GhostNumber, 99999);
	}
}

TEST_F(FSocialGhostActorTest, AnUnknownCauseOfDeathReadsAsTheGenericOne)
{
	// The texts need no spawned actor, so the class default object is enough. The comparison is
	// exact, down to the full stop that only the second text ends with.
	const ASocialGhost* Ghost = GetDefault<ASocialGhost>();
	EXPECT_EQ(Ghost->GetCauseOfDeathDescription(ESocialGhostCauseOfDeath::None).ToString(), TEXT("Killed by an unknown source"));
	EXPECT_EQ(Ghost->GetCauseOfDeathDescription(ESocialGhostCauseOfDeath::Falling).ToString(), TEXT("Killed by a fall from an unreasonable height."));
}

TEST_F(FSocialGhostActorTest, AGhostStandingWhereNoGhostMayIsRemovedWhenItsRoomActivatesAndFreesTheRoom)
{
	// Both rooms are entered as taken, so the end of the test can tell freeing one room from
	// clearing the list.
	Ghosts->SpawnedGhostRoomIndices = {2, 3};
	ASocialGhost* Fine = Spawn(MakeWalk(), false, 3);
	Fine->OnRoomActivated(3, ERoomActivationEventType{});
	EXPECT_TRUE(IsValid(Fine));
	// Its walk ends over nothing: the body would lie in the air.
	FSocialGhostReplay OffTheEdge = MakeWalk();
	// Only the last snapshot moves, to X 9000 and past the block. The start still has ground, so
	// it is the end of the walk that condemns this ghost.
	OffTheEdge.Snapshots.Last().RootTransform.SetTranslation(FVector(9000.f, 0.f, 0.f));
	ASocialGhost* Bad = Spawn(OffTheEdge, false, 2);
	Bad->OnRoomActivated(5, ERoomActivationEventType{});
	EXPECT_TRUE(IsValid(Bad)) << "another room's activation";
	Bad->OnRoomActivated(2, ERoomActivationEventType{});
	EXPECT_FALSE(IsValid(Bad));
	// Room 3 must stay taken, since its ghost passed the same check and still stands.
	EXPECT_EQ(Ghosts->SpawnedGhostRoomIndices, TArray<int32>{3});
}

TEST_F(FSocialGhostActorTest, TheGameSpawnsAGhostInThePlayersBodyWithItsFightTrapsCurveAndZombie)
{
	UClass* Manager = LoadClass<USocialGhostManager>(nullptr, TEXT("/Game/Social/BP_SocialGhostManager.BP_SocialGhostManager_C"));
	ASSERT_NE(Manager, nullptr);
	// A soft reference can be compared by its path without loading the class; the load below then
	// proves that the path leads to a real one.
	const TSoftClassPtr<AActor>& Named = GetDefault<USocialGhostManager>(Manager)->GhostActorClassReference;
	EXPECT_EQ(Named.ToString(), TEXT("/Game/Social/BP_SocialGhost.BP_SocialGhost_C"));
	UClass* GhostClass = LoadClass<ASocialGhost>(nullptr, TEXT("/Game/Social/BP_SocialGhost.BP_SocialGhost_C"));
	ASSERT_NE(GhostClass, nullptr);
	ASSERT_TRUE(GhostClass->IsChildOf(ASocialGhost::StaticClass()));
	FActorSpawnParameters Params;
	Params.bDeferConstruction = true;
	ASocialGhost* Ghost = World->SpawnActor<ASocialGhost>(GhostClass, FTransform::Identity, Params);
	Ghost->SetReplay(MakeWalk().GetSerializedData(), FTransform::Identity, false);
	Ghost->FinishSpawning(FTransform::Identity);
	EXPECT_NE(Ghost->MeshComponent->GetSkinnedAsset(), nullptr);
	EXPECT_NE(Ghost->CorpseMeshComponent->GetSkinnedAsset(), nullptr);
	EXPECT_EQ(Ghost->GetMode(), ESocialGhostMode::WaitingForAnalyze);
	// One trap of each kind, one of them drawn.
	const UClass* TrapKinds[] = {ASocialGhostTrap_Ambush::StaticClass(), ASocialGhostTrap_Bile::StaticClass(), ASocialGhostTrap_Infestation::StaticClass()};
	// An ASSERT, because the loop indexes the list. The order counts too: the trap at each index
	// must be of the kind at the same index in TrapKinds.
	ASSERT_EQ(Ghost->PotentialTraps.Num(), 3);
	for (int32 Index = 0; Index < 3; ++Index)
	{
		UClass* Trap = LoadClass<ASocialGhostTrap>(nullptr, *Ghost->PotentialTraps[Index].ToString());
		ASSERT_NE(Trap, nullptr) << Index;
		EXPECT_TRUE(Trap->IsChildOf(TrapKinds[Index])) << Index;
	}
	EXPECT_TRUE(Ghost->PotentialTraps.IsValidIndex(Ghost->TrapRandomIndex));
	UClass* Fight = LoadClass<ASocialGhostRoomSpawner>(nullptr, *Ghost->AvengeEnemyRoomSpawner.ToString());
	ASSERT_NE(Fight, nullptr);
	EXPECT_TRUE(Fight->IsChildOf(ASocialGhostRoomSpawner::StaticClass()));
	EXPECT_EQ(Fight->GetName(), TEXT("BP_SocialGhostRoomSpawner_C"));
	UClass* Zombie = LoadClass<AEnemyBase>(nullptr, *Ghost->ZombieActor.ToString());
	ASSERT_NE(Zombie, nullptr);
	EXPECT_TRUE(Zombie->IsChildOf(AEnemyBase::StaticClass()));
	ASSERT_NE(Ghost->ClarityLootDropProbabilityCurve, nullptr);
	EXPECT_FLOAT_EQ(Ghost->ClarityLootDropProbabilityCurve->GetFloatValue(5.f), 1.f);

	// A forced trap the list does not hold springs none.
	SocialGhostTweakables::ForceTrapIndex.GetMutable() = 3;
	// The list holds indices 0 to 2, so 3 is the first one outside it. The value is set before
	// spawning because the trap is picked while the ghost is being set up.
	ASocialGhost* Forced = World->SpawnActor<ASocialGhost>(GhostClass, FTransform::Identity, Params);
	Forced->FinishSpawning(FTransform::Identity);
	// Put back here, before the check, because TearDown does not reset this tweakable.
	SocialGhostTweakables::ForceTrapIndex.GetMutable() = SocialGhostTweakables::ForceTrapIndex.GetDefault();
	EXPECT_EQ(Forced->TrapRandomIndex, INDEX_NONE);
}

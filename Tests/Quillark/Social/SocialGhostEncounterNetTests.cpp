// A ghost's encounter in co-op: the host decides, and its outcomes reach the client's machine,
// profile and save game.
#include "CoreMinimal.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Components/WeaponCollectible.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/SocialGhost.h"
#include "Game/Social/SocialGhostManager.h"
#include "Game/Social/SocialGhostRoomSpawner.h"
#include "Game/Social/SocialGhostTrap_Bile.h"
#include "Game/Social/SocialGhostTrap_Infestation.h"
#include "Game/Social/SocialGhostTweakables.h"
#include "Game/Weapons/PlayerGun.h"
#include "GameFramework/PlayerController.h"
#include "Logging/CapturedLog.h"
#include "SocialNetTest.h"

#include <gtest/gtest.h>

namespace
{
	// A walk of 4 s along X on the ground carrying the player's gun, ten snapshots.
	TArray<uint8> MakeReplayBytes()
	{
		FSocialGhostReplay Replay;
		Replay.Version = FSocialGhostReplay::CurrentVersion;
		// The fraction matters: a reply names the corpse by this time cut to a whole number, so
		// 1234.5 becomes 1234.
		Replay.TimeOfDeath = 1234.5;
		// One bone name, so each snapshot below adds exactly one bone transform to match it.
		Replay.BoneNames = {TEXT("spine")};
		// The weapon that ALootedWeaponIsTheDeadPlayersGun expects to get back as loot.
		Replay.InventoryState.MainWeapon = APlayerGun::StaticClass();
		for (int32 Index = 0; Index < 10; ++Index)
		{
			FSocialGhostReplaySnapshot& Snapshot = Replay.Snapshots.AddDefaulted_GetRef();
			// Stamps and positions rise together, from 0 s at X 0 to 3.6 s at X 450.
			Snapshot.Timestamp = 0.4 * Index;
			Snapshot.RootTransform.SetTranslation(FVector(50.f * Index, 0.f, 0.f));
			Snapshot.BoneTransforms.Add(FTransform(FVector(0.f, 0.f, 20.f)));
			Snapshot.Flags = 2;
		}
		return Replay.GetSerializedData();
	}

	class FSocialGhostEncounterNetTest : public FSocialNetTest
	{
	protected:
		virtual void TearDown() override
		{
			using namespace SocialGhostTweakables;
			// Tweakables and class defaults outlive the test's worlds, so whatever a test in this
			// fixture overrides is put back here, even after a failed ASSERT in its body.
			for (auto* Tweakable : {&NeverSpawnTrap, &AlwaysSpawnTrap})
			{
				Tweakable->GetMutable() = Tweakable->GetDefault();
			}
			ForceTrapIndex.GetMutable() = ForceTrapIndex.GetDefault();
			LootWeaponProbability.GetMutable() = LootWeaponProbability.GetDefault();
			GetMutableDefault<APlayerGun>()->CollectibleClass = SavedGunPickup;
			FSocialNetTest::TearDown();
		}

		// The host's ghost and its copy on the client, both waiting in Mode, both with the traps
		// (content gives every machine the same list).
		void SpawnGhost(ESocialGhostMode Mode, TArray<TSoftClassPtr<ASocialGhostTrap>> Traps = {})
		{
			// Deferred, so that the account, traps and replay are in place before FinishSpawning
			// completes the actor and play begins for it.
			FActorSpawnParameters Params;
			Params.bDeferConstruction = true;
			Ghost = ServerWorld->SpawnActor<ASocialGhost>(ASocialGhost::StaticClass(), FTransform::Identity, Params);
			Ghost->AccountId = TEXT("owner-account");
			Ghost->PotentialTraps = Traps;
			Ghost->SetReplay(MakeReplayBytes(), FTransform(FVector(0.f, 0.f, 100.f)), false);
			Ghost->FinishSpawning(FTransform::Identity);
			Copy = ReplicateToClient<ASocialGhost>(Ghost);
			// The ASSERTs here end only this helper. A test that goes on after such a failure
			// would find Copy null or in the wrong mode.
			ASSERT_NE(Copy, nullptr);
			// The list is set on the instance by the test, not by content, so the copy has to be
			// given it by hand.
			Copy->PotentialTraps = Traps;
			// The copy must first reach its waiting state. Only then does the host change mode, so
			// the second wait sees that change arrive over the network.
			ASSERT_TRUE(StepUntil([&] { return Copy->GetMode() == ESocialGhostMode::WaitingForAnalyze; }));
			Ghost->ChangeMode(Mode);
			ASSERT_TRUE(StepUntil([&] { return Copy->GetMode() == Mode; }));
		}

		APlayerCharacter* HostPlayer() const { return Cast<APlayerCharacter>(HostPC()->GetPawn()); }
		APlayerCharacter* ClientPlayerOnHost() const
		{
			// Takes the first character that is not the host's own pawn, which is the client's as
			// long as one client is joined. Null if there is none.
			for (TActorIterator<APlayerCharacter> It(ServerWorld); It; ++It)
			{
				if (*It != HostPlayer())
				{
					return *It;
				}
			}
			return nullptr;
		}
		USocialGhostManager* HostGhosts() const { return HostSocial()->GetGhostManager(); }

		ASocialGhost* Ghost = nullptr;
		ASocialGhost* Copy = nullptr;
		// Read when the fixture is constructed, before the test body can replace the class
		// default, so TearDown has the real value to restore.
		TSubclassOf<AWeaponCollectible> SavedGunPickup = GetDefault<APlayerGun>()->CollectibleClass;
	};
}

TEST_F(FSocialGhostEncounterNetTest, AWonFightPaysBothMachinesSetsBothFlagsAndRepliesOnce)
{
	SpawnGhost(ESocialGhostMode::WaitingForAvengeChoice);
	// Without a spawner class the choice to avenge would end the encounter at once, with no fight
	// to win.
	Ghost->AvengeEnemyRoomSpawner = ASocialGhostRoomSpawner::StaticClass();
	// Different starting values show that each machine adds 1 to its own: 2 becomes 3 and 5
	// becomes 6. A copied host value would give 3 on both.
	HostSocial()->SetClarity(2.f);
	ClientSocial()->SetClarity(5.f);
	Ghost->OnInteract(HostPC());
	ASSERT_EQ(Ghost->GetMode(), ESocialGhostMode::WaitingForAvengeEnemyKilled);
	int32 Spawners = 0;
	for (TActorIterator<ASocialGhostRoomSpawner> It(ServerWorld); It; ++It)
	{
		Spawners += It->InitiatingGhost == Ghost ? 1 : 0;
	}
	EXPECT_EQ(Spawners, 1);

	Ghost->OnAvengeEnemyDied(nullptr);
	ASSERT_TRUE(StepUntil([&] { return Copy->GetMode() == ESocialGhostMode::Complete; }));
	// The mode can reach the client ahead of the other outcomes, so a few more steps let clarity
	// and the flag arrive.
	Step(5);
	EXPECT_FLOAT_EQ(HostSocial()->GetClarity(), 3.f);
	EXPECT_FLOAT_EQ(ClientSocial()->GetClarity(), 6.f) << "a gain reaches every player's own profile";
	EXPECT_TRUE(UCorvainGameplayStatics::GetPersistentGameplayFlag(ServerWorld, TEXT("avenged_ghost")));
	EXPECT_TRUE(UCorvainGameplayStatics::GetPersistentGameplayFlag(ClientWorld, TEXT("avenged_ghost")));
	ASSERT_EQ(HostGhosts()->PendingReplies.Num(), 1);
	EXPECT_EQ(HostGhosts()->PendingReplies[0].Reply.CorpseID, 1234);
	EXPECT_TRUE(ClientSocial()->GetGhostManager()->PendingReplies.IsEmpty()) << "only the host replies";
}

TEST_F(FSocialGhostEncounterNetTest, TheTrapAClientLootsIntoIsTheOneTheHostDrew)
{
	using namespace SocialGhostTweakables;
	// Forced before the spawn, because the host's index is already expected on the copy once
	// SpawnGhost returns.
	ForceTrapIndex.GetMutable() = 1;
	// Has to be off, since it wins over AlwaysSpawnTrap.
	NeverSpawnTrap.GetMutable() = false;
	AlwaysSpawnTrap.GetMutable() = true;
	SpawnGhost(ESocialGhostMode::WaitingForLoot, {ASocialGhostTrap_Bile::StaticClass(), ASocialGhostTrap_Infestation::StaticClass()});
	EXPECT_EQ(Copy->TrapRandomIndex, 1);
	FCapturedLog Log(TEXT("LogQuillark"));
	Ghost->SpawnReward(ClientPlayerOnHost());
	ASSERT_TRUE(StepUntil([&] { return Copy->GetMode() == ESocialGhostMode::Complete; }));
	Step(3);
	// Both worlds run in one process and write to the same log, so 2 means once per machine. A
	// client drawing for itself could have sprung the bile trap instead.
	EXPECT_EQ(Log.CountLinesWith("trap SocialGhostTrap_Infestation sprung"), 2) << "on the host and on the client";
	EXPECT_EQ(Log.CountLinesWith("trap SocialGhostTrap_Bile sprung"), 0);
}

TEST_F(FSocialGhostEncounterNetTest, ALootedWeaponIsTheDeadPlayersGun)
{
	using namespace SocialGhostTweakables;
	NeverSpawnTrap.GetMutable() = true;
	// Above any probability, so the weapon draw cannot miss.
	LootWeaponProbability.GetMutable() = 2.f;
	// Changes the gun's class default, from which the loot takes its pickup, so it must come
	// before SpawnReward. TearDown puts the old class back.
	GetMutableDefault<APlayerGun>()->CollectibleClass = AWeaponCollectible::StaticClass();
	SpawnGhost(ESocialGhostMode::WaitingForLoot);
	Ghost->SpawnReward(HostPlayer());
	ASSERT_TRUE(StepUntil([&] {
		// The iterator converts to true as soon as the client's world holds a pickup.
		TActorIterator<AWeaponCollectible> It(ClientWorld);
		return static_cast<bool>(It);
	}));
	int32 Drops = 0;
	for (TActorIterator<AWeaponCollectible> It(ServerWorld); It; ++It)
	{
		EXPECT_EQ(It->GetClass(), AWeaponCollectible::StaticClass());
		++Drops;
	}
	EXPECT_EQ(Drops, 1);
	EXPECT_EQ(Ghost->GetMode(), ESocialGhostMode::Complete);
}

// A reply shown at one of the player's own bodies: how its replay arrives and poses the body, and
// what interacting with it brings for each kind of reply.
#include "CoreMinimal.h"
#include "Components/PoseableMeshComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/InteractionArgs.h"
#include "Game/Components/WeaponCollectible.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/LevelGen/Radud/RoomActivationEventType.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/SocialGhostLabelExtendedData.h"
#include "Game/Social/SocialGhostPlaybackComponent.h"
#include "Game/Social/SocialGhostReply.h"
#include "Game/Social/SocialGhostRoomSpawner.h"
#include "Game/Social/SocialGhostTweakables.h"
#include "Game/Weapons/PlayerGun.h"
#include "GhostManagerTestTypes.h"
#include "GhostWorldTest.h"

#include <gtest/gtest.h>

namespace
{
	// A recorded death is serialized once in SetUp, and its bytes are handed to reply actors
	// spawned into the test world. There is no network here, so the tests call SetReplay and then
	// OnRep_ReplayData themselves, before or after begin play. From there they check the pose of
	// the body, the actors that an interaction spawns, and the text of the label. Two settings
	// shared by the whole process are changed on the way and put back in TearDown.
	class FSocialGhostReplyTest : public FGhostWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FGhostWorldTest::SetUp();
			FGhostTestDeath Death;
			Death.WalkSeconds = 1.0;
			// The walk starts at X 300 and the pose test expects the body near 1500, so the start
			// of the recording cannot pass for its end.
			Death.Start = FVector(300.f, 0.f, 0.f);
			Replay = Death.Make();
			// This is the gun the avenged reply drops. It has to be set before the bytes are made,
			// or the serialized replay would lack it.
			Replay.InventoryState.MainWeapon = APlayerGun::StaticClass();
			Bytes = Replay.GetSerializedData();
		}

		virtual void TearDown() override
		{
			// The tweakable and the gun's class default object outlive the test, so a changed
			// value would leak into the tests after it. Restoring is harmless where a test changed
			// neither.
			SocialGhostTweakables::ReplyLootWeaponProbability.GetMutable() = SocialGhostTweakables::ReplyLootWeaponProbability.GetDefault();
			GetMutableDefault<APlayerGun>()->CollectibleClass = SavedGunPickup;
			FGhostWorldTest::TearDown();
		}

		// A reply of Type; with bBytesFirst its replay is there before begin play, as the first
		// replication brings it.
		ASocialGhostReply* SpawnReply(ECorpseReplyType Type, bool bBytesFirst = true)
		{
			// Spawning is deferred so that the reply's kind, its account and, if wanted, its bytes
			// are in place before FinishSpawning lets the actor begin play.
			ASocialGhostReply* Reply = World->SpawnActorDeferred<ASocialGhostReply>(ASocialGhostReply::StaticClass(), FTransform::Identity);
			Reply->ReplyData.ReplyType = Type;
			Reply->AccountId = TEXT("own-account");
			if (bBytesFirst)
			{
				Reply->SetReplay(Bytes, FTransform::Identity, false);
				Reply->OnRep_ReplayData();
			}
			Reply->FinishSpawning(FTransform::Identity);
			return Reply;
		}

		// Collects actors of T and of classes derived from it across the whole world, including
		// those spawned earlier in the same test.
		template <typename T>
		TArray<T*> Actors() const
		{
			TArray<T*> Found;
			for (TActorIterator<T> It(World); It; ++It)
			{
				Found.Add(*It);
			}
			return Found;
		}

		// Posed means here that the playback component holds snapshots; refused bytes leave it
		// with none.
		static bool IsPosed(const ASocialGhostReply* Reply) { return !Reply->PlaybackComponent->GetReplay().Snapshots.IsEmpty(); }

		FSocialGhostReplay Replay;
		TArray<uint8> Bytes;
		// Read while the fixture is being constructed, before a test body can change the class
		// default, so it holds the value to restore.
		TSubclassOf<AWeaponCollectible> SavedGunPickup = GetDefault<APlayerGun>()->CollectibleClass;
	};
}

TEST_F(FSocialGhostReplyTest, TheBodyIsPosedWhicheverComesFirstItsBytesOrItsBeginPlay)
{
	ASocialGhostReply* Early = SpawnReply(ECorpseReplyType::Avenge, true);
	EXPECT_TRUE(IsPosed(Early)) << "bytes before begin play: posed there";
	EXPECT_EQ(Early->PlaybackComponent->PlayRate, 0.f) << "the figure never runs";
	EXPECT_NEAR(Early->CorpseMeshComponent->GetComponentLocation().X, 1500.f, 1.f) << "the body lies where the recording ends";

	ASocialGhostReply* Late = SpawnReply(ECorpseReplyType::Avenge, false);
	EXPECT_FALSE(IsPosed(Late));
	Late->SetReplay(Bytes, FTransform::Identity, false);
	Late->OnRep_ReplayData();
	EXPECT_TRUE(IsPosed(Late)) << "bytes after begin play: posed as they come";

	struct FCase
	{
		const TCHAR* Name;
		TArray<uint8> Data;
	};
	TArray<uint8> Oversized = Bytes;
	// Starts with the bytes of a good replay and is padded with zeros to one byte past the limit,
	// so it is the length that sets it apart from what the other replies get.
	Oversized.SetNumZeroed(ASocialGhostReply::MaxReplayDataLength + 1);
	const FCase Refused[] = {{TEXT("over 1 MiB"), Oversized}, {TEXT("not a replay"), {1, 2, 3, 4}}};
	for (const FCase& Case : Refused)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Name));
		// Spawned without bytes, so nothing but the refused data could pose it.
		ASocialGhostReply* Reply = SpawnReply(ECorpseReplyType::Avenge, false);
		Reply->SetReplay(Case.Data, FTransform::Identity, false);
		Reply->OnRep_ReplayData();
		EXPECT_FALSE(IsPosed(Reply));
	}
}

TEST_F(FSocialGhostReplyTest, InteractingBringsWhatTheReplyEarned)
{
	// Gives the gun a pickup class to drop. It is set on the class default object, because the
	// replay holds the gun's class and not an instance.
	GetMutableDefault<APlayerGun>()->CollectibleClass = AWeaponCollectible::StaticClass();
	// Above 1, so the drop does not hang on chance.
	SocialGhostTweakables::ReplyLootWeaponProbability.GetMutable() = 2.f;

	ASocialGhostReply* None = SpawnReply(ECorpseReplyType::None);
	// The spawner class is filled in, so that finding no spawner afterwards is not merely for want
	// of a class.
	None->AvengeEnemyRoomSpawner = ASocialGhostRoomSpawner::StaticClass();
	None->OnInteract(Player->GetController());
	EXPECT_TRUE(Actors<AWeaponCollectible>().IsEmpty());
	EXPECT_TRUE(Actors<ASocialGhostRoomSpawner>().IsEmpty()) << "a reply of no kind ignores interaction";

	// Avenged: the dead player's own gun flies out of the body.
	ASocialGhostReply* Avenged = SpawnReply(ECorpseReplyType::Avenge);
	Avenged->OnInteract(Player->GetController());
	const TArray<AWeaponCollectible*> Drops = Actors<AWeaponCollectible>();
	// The reply without a kind left no pickup behind, so the one found here is the avenged
	// reply's.
	ASSERT_EQ(Drops.Num(), 1);
	EXPECT_TRUE(Drops[0]->bShouldFlyOut);
	EXPECT_FLOAT_EQ(Drops[0]->FlyOutMaxDistance, 500.f);
	EXPECT_EQ(Drops[0]->GetOwner(), Avenged);

	// Looted: an enemy for the player, in the persistent level.
	ASocialGhostReply* Looted = SpawnReply(ECorpseReplyType::Loot);
	// Set after spawning but before the interaction, which is when the spawner is created.
	Looted->AvengeEnemyRoomSpawner = ASocialGhostRoomSpawner::StaticClass();
	Looted->OnInteract(Player->GetController());
	const TArray<ASocialGhostRoomSpawner*> Spawners = Actors<ASocialGhostRoomSpawner>();
	ASSERT_EQ(Spawners.Num(), 1);
	EXPECT_EQ(Spawners[0]->GetOwner(), Looted);
	// The spawner is tied to the reply through its owner; the ghost it could have been started by
	// stays empty.
	EXPECT_EQ(Spawners[0]->InitiatingGhost, nullptr);
	EXPECT_EQ(Spawners[0]->GetLevel(), World->PersistentLevel);
	EXPECT_TRUE(Spawners[0]->ActivationTypeWhitelist.Contains(ERoomActivationEventType::ManualActivation));
	// The controller is what interacts, but the pawn is what the reply remembers.
	EXPECT_EQ(Looted->InteractInstigator, Player);
	AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(FVector(500.f, 0.f, 100.f), FRotator::ZeroRotator);
	ASSERT_NE(Enemy, nullptr);
	// The test spawns the enemy itself and reports it to the spawner, so no room has to be
	// activated.
	Spawners[0]->ActorSpawned(Enemy);
	EXPECT_EQ(Enemy->GetAvengeForGhostName(), Looted->GetFName()) << "the enemy is the reply's";
	// Spawning the enemy does not complete the reply; its death does, which is reported by hand
	// below instead of by dealing damage.
	EXPECT_FALSE(Looted->Completed);
	Looted->OnAvengeEnemyDied(Enemy);
	EXPECT_TRUE(Looted->Completed);
}

TEST_F(FSocialGhostReplyTest, ThePromptIsEmptyAndTheLabelNamesTheDeath)
{
	ASocialGhostReply* Reply = SpawnReply(ECorpseReplyType::Avenge);
	// Two digits, to show the padding with zeros to five: 42 reads as 00042 in the title.
	Reply->GhostNumber = 42;
	Reply->OverrideUsername = TEXT("Someone");
	// Calls the native implementation directly, past the event dispatch that a Blueprint could
	// override.
	const FInteractionArgs Args = Reply->Interactable->GetInteractArgs_Implementation(Player->GetController());
	EXPECT_EQ(Args.Title.ToString(), TEXT("Marova #00042"));
	EXPECT_TRUE(Args.Prompt.IsEmpty());
	// The override flag goes with the empty prompt, marking the emptiness as intended and not as a
	// prompt left unset.
	EXPECT_TRUE(Args.bPromptOverride);
	EXPECT_TRUE(Args.Description.ToString().Contains(TEXT("Online ID - Someone")));
	EXPECT_TRUE(Args.Description.ToString().EndsWith(TEXT("Killed by an unknown source"))) << TCHAR_TO_UTF8(*Args.Description.ToString());
	EXPECT_FALSE(Reply->LabelExtendedData->bShowClarity);
	EXPECT_TRUE(Reply->bLabelHasName);
}

// The ghost recorder on a body in a plain (not generated) level: which bones it keeps, the ring's
// length, the floor under the head, and each way the recording starts over.
#include "CoreMinimal.h"
#include "Engine/CollisionProfile.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "EngineUtils.h"
#include "Game/Social/SocialGhost.h"
#include "Game/Social/SocialGhostBlockingVolume.h"
#include "Game/Social/SocialGhostReplaySnapshot.h"
#include "Game/Social/SocialGhostTweakables.h"
#include "GhostRecorderTestTypes.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "HAL/FileManager.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "SocialOnlineTestTypes.h"
#include "World/GameWorldTest.h"

#include <gtest/gtest.h>

namespace
{
	// Runs the recorder on a test pawn of three bones, 500 above the origin, in a stepped world.
	// The tests change the pawn, then either Step the world or tick the recorder alone, and read
	// the result back through Replay().
	class FSocialGhostRecorderTest : public FGameWorldTest
	{
	protected:
		// The order matters: the engine ini supplies the collision profiles, and they are loaded
		// before the base makes the world, so bodies spawned into it find their profiles. The pawn
		// comes last because it needs World.
		virtual void SetUp() override
		{
			ProcessNewlyLoadedUObjects();
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			FGameWorldTest::SetUp();
			Body = World->SpawnActor<ARecorderTestPawn>(FVector(0.f, 0.f, 500.f), FRotator::ZeroRotator);
			Body->Mesh->SetSkeletalMesh(MakeMesh({TEXT("root"), TEXT("spine"), TEXT("head")}));
		}

		virtual UClass* GameInstanceClass() const override { return USocialTestGameInstance::StaticClass(); }
		virtual UClass* GameModeClass() const override { return ASocialTestGameMode::StaticClass(); }
		virtual const TCHAR* MapName() const override { return TEXT("GhostRecorderTest"); }

		// Builds one straight chain: bone 0 has parent -1, the mark of a root, and bone i hangs on
		// bone i - 1. The offset 10 * i is from the parent, so root, spine and head lie at 0, 10
		// and 10 + 20 = 30 above the mesh's origin.
		static USkeletalMesh* MakeMesh(const TArray<const TCHAR*>& Names)
		{
			USkeletalMesh* Asset = NewObject<USkeletalMesh>();
			for (int32 Index = 0; Index < Names.Num(); ++Index)
			{
				Asset->Bones.Add(FMeshBoneInfo{Names[Index], Index - 1, FTransform(FVector(0.f, 0.f, 10.f * Index))});
			}
			return Asset;
		}

		// The box is 100 thick with its centre 50 under TopZ, so its upper face is at TopZ: for 0
		// it spans -100 to 0. Spawning is deferred so that the extent is set before FinishSpawning
		// completes the actor.
		void SpawnFloor(float TopZ)
		{
			FActorSpawnParameters Params;
			Params.bDeferConstruction = true;
			const FTransform Where(FVector(0.f, 0.f, TopZ - 50.f));
			ARecorderTestFloor* Floor = World->SpawnActor<ARecorderTestFloor>(ARecorderTestFloor::StaticClass(), Where, Params);
			Floor->Box->InitBoxExtent(FVector(2000.f, 2000.f, 50.f));
			Floor->FinishSpawning(Where);
		}

		// A shown weapon with a static mesh, its root attached to the socket of Holder's root.
		template <typename TWeapon>
		TWeapon* SpawnWeapon(AActor* Holder, FName Socket, const FVector& Offset)
		{
			TWeapon* Weapon = World->SpawnActor<TWeapon>();
			UStaticMeshComponent* Mesh = NewObject<UStaticMeshComponent>(Weapon);
			Mesh->SetStaticMesh(NewObject<UStaticMesh>(Weapon, TEXT("WeaponMesh")));
			Mesh->RegisterComponent();
			// A weapon without a root takes the mesh as its root; otherwise the mesh hangs under
			// the existing one. AttachToActor below moves the root, so there has to be one by
			// then.
			if (Weapon->GetRootComponent() == nullptr)
			{
				Weapon->SetRootComponent(Mesh);
			}
			else
			{
				Mesh->AttachToComponent(Weapon->GetRootComponent(), FAttachmentTransformRules::KeepRelativeTransform);
			}
			Weapon->AttachToActor(Holder, FAttachmentTransformRules::KeepRelativeTransform, Socket);
			// Set after the attachment: where the mesh is the root, the offset counts from the
			// holder's socket, otherwise from the weapon's root.
			Mesh->SetRelativeLocation(Offset);
			Weapon->SetActorHiddenInGame(false);
			return Weapon;
		}

		// A reference to the live recording. Keep a count, not a reference to a snapshot, across a
		// tick: adding a sample may move the array's elements.
		const FSocialGhostReplay& Replay() const { return Body->Recorder->GetReplay(); }
		int32 Snapshots() const { return Replay().Snapshots.Num(); }
		// Samples without a world step, so movement does not run between a test's change and the
		// sample. With a Delta of 0 a jump has no speed either and does not start the recording
		// over.
		void TickAlone(float Delta) { Body->Recorder->TickComponent(Delta, LEVELTICK_All, nullptr); }

		ARecorderTestPawn* Body = nullptr;
	};
}

TEST_F(FSocialGhostRecorderTest, CableChainAndCameraBonesInAnyCaseAndExcludedIndicesAreNeverRecorded)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bRecorded;
	};
	// tube_chain is kept while tube_chain_01 is dropped: the chain rule wants something after the
	// word. Camera drops a bone whether it starts or ends the name, and the mixed case shows that
	// neither rule looks at case.
	const FCase Cases[] = {
		{TEXT("pelvis"), true},
		{TEXT("tube_chain_01"), false},
		{TEXT("Left_Wire_Chain_2"), false},
		{TEXT("STRAP_CHAIN_a"), false},
		{TEXT("camera_root"), false},
		{TEXT("FirstPersonCAMERA"), false},
		{TEXT("tube_chain"), true},
		{TEXT("hand_r"), true},
		{TEXT("excluded_by_index"), false},
	};
	TArray<const TCHAR*> Names;
	TArray<FName> Expected;
	for (const FCase& Case : Cases)
	{
		Names.Add(Case.Name);
		if (Case.bRecorded)
		{
			Expected.Add(Case.Name);
		}
	}
	USkeletalMesh* Asset = MakeMesh(Names);
	Asset->ExcludedBoneIndices.Add(static_cast<uint16>(Names.Num() - 1));
	Body->Mesh->SetSkeletalMesh(Asset);
	Step();
	ASSERT_GT(Snapshots(), 0);
	EXPECT_EQ(Replay().BoneNames, Expected);
	for (const FSocialGhostReplaySnapshot& Snapshot : Replay().Snapshots)
	{
		EXPECT_EQ(Snapshot.BoneTransforms.Num(), Expected.Num()) << "one transform a recorded bone";
	}
	// Kept bone 1 is bone 6 of the mesh, since the five before it are dropped. Its offset from its
	// parent is 6 * 10 = 60; summed from the root it would be 10 + 20 + ... + 60 = 210.
	EXPECT_TRUE(Replay().Snapshots.Last().BoneTransforms[1].GetTranslation().Equals(FVector(0.f, 0.f, 60.f), 1e-3f))
		<< "hand_r, bone space: its own pose, not the walk from the root";

	// Another mesh (another bone count) builds the list again.
	Body->Mesh->SetSkeletalMesh(MakeMesh({TEXT("root"), TEXT("Camera")}));
	TickAlone(0.f);
	EXPECT_EQ(Replay().Snapshots.Last().BoneTransforms.Num(), 1);
}

TEST_F(FSocialGhostRecorderTest, TheRingHoldsTheLastTenSecondsAndTheNewestFlags)
{
	EXPECT_EQ(Body->Recorder->GetCurrentSnapshotFlags(), 0) << "nothing recorded yet";
	Step(60 * 12);
	EXPECT_LE(Body->Recorder->GetReplayLength(), SocialGhostTweakables::ReplayLength.Get());
	EXPECT_GT(Body->Recorder->GetReplayLength(), SocialGhostTweakables::ReplayLength.Get() - 2.f * DeltaSeconds);
	// The 12 s overfill the ring by 2 s. What stays is 600 gaps of a 60th and so 601 samples, one
	// at either end; rounding in the times may move that by one.
	EXPECT_NEAR(Snapshots(), 601, 1) << "one a frame";
	EXPECT_EQ(Replay().Version, FSocialGhostReplay::CurrentVersion);
	EXPECT_EQ(Replay().RoomId, Body->Recorder->GetCurrentRoomId());

	FSocialGhostReplay Copy;
	EXPECT_TRUE(Body->Recorder->SaveReplay(Copy));
	EXPECT_EQ(Copy.Snapshots.Num(), Snapshots());
	EXPECT_TRUE(Copy.Snapshots.Last().RootTransform.Equals(Body->Recorder->GetRootTransform(), 1e-3f)) << "an identity room: the world transform";
}

TEST_F(FSocialGhostRecorderTest, AFullBufferIsShownByPreviewGhostsThinnedAndAsRecordedThenStartsOver)
{
	Body->Recorder->DebugVisualizerActor = ASocialGhost::StaticClass();
	SocialGhostTweakables::SpawnDebugVisualizer.GetMutable() = true;
	SocialGhostTweakables::SpawnDebugVisualizerUnquantized.GetMutable() = true;
	// 610 frames: the buffer is full after about 601, which spawns the ghosts and empties it, and
	// the few frames left give the small count checked at the end.
	Step(60 * 10 + 10);
	// The tweakables are shared by the whole process. They go off before the first ASSERT, which
	// could leave the test early and keep them on for the next one.
	SocialGhostTweakables::SpawnDebugVisualizer.GetMutable() = false;
	SocialGhostTweakables::SpawnDebugVisualizerUnquantized.GetMutable() = false;
	TArray<ASocialGhost*> Ghosts;
	for (TActorIterator<ASocialGhost> It(World); It; ++It)
	{
		Ghosts.Add(*It);
	}
	ASSERT_EQ(Ghosts.Num(), 2) << "one full buffer, an unquantised pair";
	TArray<int32> Counts;
	for (const ASocialGhost* Ghost : Ghosts)
	{
		EXPECT_TRUE(Ghost->bPreviewPlayback);
		EXPECT_TRUE(Ghost->CorpseId.IsEmpty());
		FSocialGhostReplay Shown;
		ASSERT_TRUE(Shown.SetSerializedData(Ghost->ReplayData));
		Counts.Add(Shown.Snapshots.Num());
	}
	// The actor iterator promises no order, so the smaller count is taken as the thinned ghost's.
	Counts.Sort();
	EXPECT_LT(Counts[0], Counts[1]) << "a still body thins to a few snapshots";
	EXPECT_GT(Counts[1], 590);
	EXPECT_LT(Snapshots(), 20) << "the buffer started over";
}

TEST_F(FSocialGhostRecorderTest, TheFloorUnderTheHeadGivesTheOffsetAndCloseUnderItTheFlag)
{
	SpawnFloor(0.f);
	// The head 10 above the mesh's origin: the trace starts there, the offset is the origin's.
	Body->Mesh->SetSkeletalMesh(MakeMesh({TEXT("root"), TEXT("head")}));
	struct FCase
	{
		float MeshZ;
		float Offset;
		bool bCloseFlag;
	};
	// The trace starts at the head, at MeshZ + 10. The flag changes between 14 and 16, with the
	// head 24 and 26 above the floor. At 985 the trace from 995 still finds the floor; at 995 it
	// would have to reach down 1005, finds none, and the offset is 0.
	const FCase Cases[] = {
		{5.f, 5.f, true},
		{14.f, 14.f, true},
		{16.f, 16.f, false},
		{900.f, 900.f, false},
		{985.f, 985.f, false},
		{995.f, 0.f, false},
	};
	for (const FCase& Case : Cases)
	{
		// Away from the host's own player, whose capsule stands at the origin.
		Body->SetActorLocation(FVector(1500.f, 1500.f, Case.MeshZ));
		TickAlone(0.f);
		const FSocialGhostReplaySnapshot& Newest = Replay().Snapshots.Last();
		EXPECT_NEAR(Newest.FloorOffset, Case.Offset, 1e-2f) << Case.MeshZ;
		EXPECT_EQ((Newest.Flags & FSocialGhostReplaySnapshot::FlagFloorBelowHead) != 0, Case.bCloseFlag) << Case.MeshZ;
		EXPECT_EQ(Newest.Flags & FSocialGhostReplaySnapshot::FlagOnMovementBase, 0) << "a pawn without a base";
	}
	// Physics on the mesh is what marks a ragdoll; no world step follows, so the sample is taken
	// before the body can fall.
	Body->Mesh->SetSimulatePhysics(true);
	TickAlone(0.f);
	EXPECT_EQ(Body->Recorder->GetCurrentSnapshotFlags() & FSocialGhostReplaySnapshot::FlagRagdoll, FSocialGhostReplaySnapshot::FlagRagdoll);
}

TEST_F(FSocialGhostRecorderTest, ShownWeaponsAttachedToTheBodyAreRecordedOnTheirSocket)
{
	ARecorderTestGun* Gun = SpawnWeapon<ARecorderTestGun>(Body, TEXT("spine"), FVector(0.f, 5.f, 0.f));
	ARecorderTestSword* Hidden = SpawnWeapon<ARecorderTestSword>(Body, TEXT("head"), FVector::ZeroVector);
	Hidden->SetActorHiddenInGame(true);
	// Attached like the gun, but of a class that is no weapon: being attached is not enough.
	AActor* Prop = World->SpawnActor<ARecorderTestFloor>();
	Prop->AttachToActor(Body, FAttachmentTransformRules::KeepRelativeTransform);
	Body->SetActorLocation(FVector(300.f, 0.f, 500.f));
	TickAlone(0.f);

	const TArray<FSocialGhostReplaySnapshotAttachedMesh>& Meshes = Replay().Snapshots.Last().AttachedMeshes;
	ASSERT_EQ(Meshes.Num(), 1) << "the hidden sword and the plain actor are left out";
	EXPECT_EQ(Meshes[0].SocketName, TEXT("spine"));
	EXPECT_TRUE(Meshes[0].MeshName.EndsWith(TEXT("WeaponMesh"))) << *Meshes[0].MeshName;
	EXPECT_FALSE(Meshes[0].bSkeletalMesh);
	const FTransform Expected = Gun->FindComponentByClass<UStaticMeshComponent>()->GetComponentTransform().GetRelativeTransform(Body->Mesh->GetSocketTransform(TEXT("spine")));
	EXPECT_TRUE(Meshes[0].Transform.Equals(Expected, 1e-3f)) << "relative to the socket, not the body";
	// Without the weapon's offset of 5 both sides above could be the identity, and a recorder that
	// left the transform at its default would pass.
	EXPECT_FALSE(Meshes[0].Transform.Equals(FTransform::Identity, 1e-3f));

	Hidden->SetActorHiddenInGame(false);
	TickAlone(0.f);
	EXPECT_EQ(Replay().Snapshots.Last().AttachedMeshes.Num(), 2) << "shown now";
	Gun->SetActorHiddenInGame(true);
	Hidden->SetActorHiddenInGame(true);
	TickAlone(0.f);
	EXPECT_EQ(Replay().Snapshots.Last().AttachedMeshes.Num(), 0);
}

TEST_F(FSocialGhostRecorderTest, ATeleportABlockingVolumeOrNoGameStateStartTheRecordingOver)
{
	Step(30);
	const int32 Before = Snapshots();
	ASSERT_GT(Before, 20);

	// 300 units in a 60th of a second is 18,000 units/s: still a run.
	Body->SetActorLocation(Body->GetActorLocation() + FVector(300.f, 0.f, 0.f));
	Step();
	EXPECT_EQ(Snapshots(), Before + 1);
	// 340 is 20,400 units/s: a teleport, the frame's sample begins a new recording.
	Body->SetActorLocation(Body->GetActorLocation() + FVector(340.f, 0.f, 0.f));
	Step();
	EXPECT_EQ(Snapshots(), 1);
	// A frame of no length moves nothing in time: no speed to judge, it just samples.
	Body->SetActorLocation(Body->GetActorLocation() + FVector(5000.f, 0.f, 0.f));
	TickAlone(0.f);
	EXPECT_EQ(Snapshots(), 2);

	ASocialGhostBlockingVolume* Volume = World->SpawnActor<ASocialGhostBlockingVolume>();
	AActor* Other = World->SpawnActor<ARecorderTestFloor>();
	Body->Recorder->OnOwnerBeginOverlap(Body, Other);
	EXPECT_EQ(Snapshots(), 2) << "another actor changes nothing";
	// Two begins stand for two overlapping volumes. They are counted, so a single end still leaves
	// the body inside.
	Body->Recorder->OnOwnerBeginOverlap(Body, Volume);
	Body->Recorder->OnOwnerBeginOverlap(Body, Volume);
	EXPECT_EQ(Snapshots(), 0);
	Body->Recorder->OnOwnerEndOverlap(Body, Volume);
	Step(5);
	EXPECT_EQ(Snapshots(), 0) << "still inside one";
	EXPECT_EQ(Body->Recorder->GetCurrentRoomId(), -1);
	Body->Recorder->OnOwnerEndOverlap(Body, Volume);
	// One end too many: the count goes from 1 to 0 and stays there. At -1 the next begin would
	// just bring it back to 0, and recording would go on inside a volume.
	Body->Recorder->OnOwnerEndOverlap(Body, Volume);
	Step(5);
	EXPECT_EQ(Snapshots(), 5) << "out of both; an end without its begin does not block the next volume";
	Body->Recorder->OnOwnerBeginOverlap(Body, Volume);
	EXPECT_EQ(Snapshots(), 0);
	Body->Recorder->OnOwnerEndOverlap(Body, Volume);
	Step(2);
	EXPECT_EQ(Snapshots(), 2);

	// Without a game state there is no run to record.
	AGameStateBase* GameState = World->GetGameState();
	World->SetGameState(nullptr);
	Step(3);
	EXPECT_EQ(Snapshots(), 0);
	World->SetGameState(GameState);
}

namespace
{
	// The recorder on the host's player character, which tells it the room and the death.
	class FSocialGhostRecorderPlayerTest : public FSocialGhostRecorderTest
	{
	protected:
		// The base goes first, as it makes the world and the Host. A failed ASSERT here keeps
		// gtest from running the test body, so the tests need not check Player. The mesh is set
		// before the recorder begins, so its first sample has these bones.
		virtual void SetUp() override
		{
			FSocialGhostRecorderTest::SetUp();
			Player = Cast<APlayerCharacter>(Host->GetPawn());
			ASSERT_NE(Player, nullptr);
			Player->GetMesh()->SetSkeletalMesh(MakeMesh({TEXT("root"), TEXT("spine"), TEXT("head")}));
			Recorder = NewObject<USocialGhostRecorderComponent>(Player);
			Recorder->RegisterComponent();
			Recorder->BeginPlay();
		}

		// Runs even when an ASSERT has left the test body early, which is why the shared settings
		// are put back here. An empty PreviousContentDir means the test did not redirect the
		// content directory.
		virtual void TearDown() override
		{
			SocialGhostTweakables::RecordFallenCorpseLocations.GetMutable() = SocialGhostTweakables::RecordFallenCorpseLocations.GetDefault();
			if (!PreviousContentDir.IsEmpty())
			{
				FPaths::SetProjectContentDir(PreviousContentDir);
			}
			FSocialGhostRecorderTest::TearDown();
		}

		APlayerCharacter* Player = nullptr;
		// Separate from the recorder on Body, which is still spawned: the base's Replay(),
		// Snapshots() and TickAlone() go on meaning Body's.
		USocialGhostRecorderComponent* Recorder = nullptr;
		FString PreviousContentDir;
	};
}

TEST_F(FSocialGhostRecorderPlayerTest, TheRecordingIsOfThePlayersRoomAndTheDeadMarkIsFlagged)
{
	Step(10);
	const FSocialGhostReplay& Replay = Recorder->GetReplay();
	ASSERT_GT(Replay.Snapshots.Num(), 5);
	UCorvainSocialManager* Social = UCorvainSocialManager::Get(World);
	ASSERT_NE(Social, nullptr);
	EXPECT_EQ(Recorder->GetCurrentRoomId(), Social->GetRoomId(Player->GetCurrentRoomIndex()));
	EXPECT_EQ(Replay.RoomId, Recorder->GetCurrentRoomId());
	EXPECT_EQ(Replay.BoneNames, (TArray<FName>{TEXT("root"), TEXT("spine"), TEXT("head")}));

	// A plain level is one room to the service: another index there keeps the recording.
	const int32 Before = Replay.Snapshots.Num();
	Player->EnteredRoom(Player->GetCurrentRoomIndex() + 1);
	Step();
	EXPECT_EQ(Replay.Snapshots.Num(), Before + 1);
	EXPECT_EQ(Recorder->GetCurrentSnapshotFlags() & FSocialGhostReplaySnapshot::FlagDead, 0);
	// The mark the death handling leaves (the player's own tick derives it again from its health).
	Player->CurrentPlayerStatus.bIsAlive = false;
	Recorder->TickComponent(0.f, LEVELTICK_All, nullptr);
	EXPECT_EQ(Recorder->GetCurrentSnapshotFlags() & FSocialGhostReplaySnapshot::FlagDead, FSocialGhostReplaySnapshot::FlagDead);
}

TEST_F(FSocialGhostRecorderPlayerTest, ThePlayersCurrentGunAndSwordAreRecordedAndFollowAChange)
{
	// The three weapons are attached and shown, on different sockets, so the socket names tell
	// which were sampled. On the player, CurrentGun and CurrentMeleeWeapon choose the weapons; on
	// the plain pawn the attachment does.
	ARecorderTestGun* First = SpawnWeapon<ARecorderTestGun>(Player, TEXT("spine"), FVector::ZeroVector);
	ARecorderTestGun* Second = SpawnWeapon<ARecorderTestGun>(Player, TEXT("head"), FVector::ZeroVector);
	ARecorderTestSword* Sword = SpawnWeapon<ARecorderTestSword>(Player, TEXT("root"), FVector::ZeroVector);
	auto Sockets = [&] {
		TArray<FString> Out;
		for (const FSocialGhostReplaySnapshotAttachedMesh& Mesh : Recorder->GetReplay().Snapshots.Last().AttachedMeshes)
		{
			Out.Add(Mesh.SocketName);
		}
		return Out;
	};
	Player->CurrentGun = First;
	Player->CurrentMeleeWeapon = Sword;
	Recorder->TickComponent(0.f, LEVELTICK_All, nullptr);
	EXPECT_EQ(Sockets(), (TArray<FString>{TEXT("spine"), TEXT("root")})) << "the gun, then the sword; the other gun is not held";
	Player->CurrentGun = Second;
	Recorder->TickComponent(0.f, LEVELTICK_All, nullptr);
	EXPECT_EQ(Sockets(), (TArray<FString>{TEXT("head"), TEXT("root")})) << "a new gun's meshes are gathered";
	// The meshes gathered for Second go with it, so the next sample must not read the old list.
	Second->Destroy();
	Player->CurrentGun = nullptr;
	Recorder->TickComponent(0.f, LEVELTICK_All, nullptr);
	EXPECT_EQ(Sockets(), (TArray<FString>{TEXT("root")})) << "a destroyed gun is no longer recorded";
}

TEST_F(FSocialGhostRecorderPlayerTest, TheFloorLogAddsALineOnlyWhenStandingSomewhereNew)
{
	PreviousContentDir = FPaths::ProjectContentDir();
	const FString Content = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("GhostRecorderFloorLog/"));
	// Lines left by an earlier run would add to the counts below.
	IFileManager::Get().DeleteDirectory(*Content, false, true);
	FPaths::SetProjectContentDir(Content);
	SocialGhostTweakables::RecordFallenCorpseLocations.GetMutable() = true;
	Player->GetCharacterMovement()->SetMovementMode(MOVE_Walking);
	// The floor is 200 under the player's location, so the first 3 s must hold both the fall and
	// more than 2 s of standing.
	SpawnFloor(Player->GetActorLocation().Z - 200.f);
	Player->EnteredRoom(1);

	// Reads the file of the recorder's current room, named by its id as an unsigned number.
	// ParseIntoArrayLines drops empty lines, so a final line break does not count.
	auto Lines = [&] {
		FString Text;
		FFileHelper::LoadFileToString(Text, *FPaths::Combine(Content, TEXT("RawData/Social/Dummy/FallenCorpses"), FString::Printf(TEXT("%llu.dat"), static_cast<unsigned long long>(Recorder->GetCurrentRoomId()))));
		TArray<FString> Out;
		Text.ParseIntoArrayLines(Out);
		return Out;
	};
	Step(60 * 3);
	ASSERT_NE(Player->GetMovementBase(), nullptr) << "landed on the floor";
	ASSERT_EQ(Lines().Num(), 1) << "the first time past 2 s on the ground";
	EXPECT_TRUE(Lines()[0].StartsWith(TEXT("X="))) << *Lines()[0];
	// Long enough for the 2 s wait to pass twice more: the place, not the time, decides on a
	// second line.
	Step(60 * 5);
	EXPECT_EQ(Lines().Num(), 1) << "standing still writes nothing";

	Player->SetActorLocation(Player->GetActorLocation() + FVector(100.f, 0.f, 0.f));
	Step(60 * 3);
	EXPECT_EQ(Lines().Num(), 2) << "somewhere new";

	// Flying has no gravity, so the player stays up for the 3 s instead of landing and standing
	// again.
	Player->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
	Player->SetActorLocation(Player->GetActorLocation() + FVector(0.f, 0.f, 300.f));
	Step(60 * 3);
	EXPECT_EQ(Lines().Num(), 2) << "in the air, nothing";
	TArray<FString> Temps;
	IFileManager::Get().FindFiles(Temps, *FPaths::Combine(Content, TEXT("RawData/Social/Dummy/FallenCorpses/*.tmp")), true, false);
	EXPECT_EQ(Temps.Num(), 0) << "written aside and renamed";
	IFileManager::Get().DeleteDirectory(*Content, false, true);
}

/*
 * Builds a game world wired for ghost tests and makes artificial death replays to feed them. SetUp
 * loads the collision settings, lets the base fixture create the world, then starts the game
 * instance and hangs a ghost manager on its social manager. The class overrides choose the game
 * instance that SetUp casts to, so the two have to change together. Tests place blocks, queue
 * requests and run them with PollRequests.
 */
#include "GhostWorldTest.h"

#include "Engine/CollisionProfile.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "GhostManagerTestTypes.h"
#include "GhostRecorderTestTypes.h"
#include "Math/RandomStream.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "SocialOnlineTestTypes.h"

void FGhostWorldTest::SetUp()
{
	ProcessNewlyLoadedUObjects();
	// The project directory comes first because the config is found through it, and the profiles
	// are reloaded from that config before the world exists, so its bodies collide by them.
	FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
	FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
	UCollisionProfile::Get()->LoadProfileConfig();
	FGameWorldTest::SetUp();
	// The social layer reaches the world through its game instance's world context.
	GameInstance->InitializeStandalone();
	GameInstance->GetWorldContext()->SetCurrentWorld(World);
	Social = static_cast<UGhostTestGameInstance*>(GameInstance)->Social();
	Ghosts = NewObject<UGhostTestManager>(Social);
	Ghosts->AddToRoot();
	Ghosts->Initialize(Social);
	Player = Cast<APlayerCharacter>(Host->GetPawn());
	ASSERT_NE(Player, nullptr);
	Ghosts->RegisteredPlayer = Player;
}

void FGhostWorldTest::TearDown()
{
	Ghosts->RemoveFromRoot();
	// The world's actors end their play asking the game instance's world context, so the context
	// goes after the world.
	UWorld* Ended = World;
	World->DestroyWorld(false);
	// Cleared so that the base tear-down does not meet the destroyed world; Ended keeps the
	// pointer by which the context is found.
	World = nullptr;
	GEngine->DestroyWorldContext(Ended);
	FGameWorldTest::TearDown();
}

UClass* FGhostWorldTest::GameInstanceClass() const
{
	return UGhostTestGameInstance::StaticClass();
}

UClass* FGhostWorldTest::GameModeClass() const
{
	return ASocialTestGameMode::StaticClass();
}

AActor* FGhostWorldTest::SpawnBlock(const FVector& Top, const FVector& HalfExtent, const FRotator& Rotation)
{
	FActorSpawnParameters Params;
	Params.bDeferConstruction = true;
	const FQuat Turn = Rotation.Quaternion();
	// Top is the centre of the upper face, while the actor sits at the box's centre, half a height
	// down its own turned Z axis. Unturned, a top at Z 100 with a half height of 50 puts the
	// centre at Z 50.
	const FTransform Where(Turn, Top - Turn.RotateVector(FVector(0.f, 0.f, HalfExtent.Z)));
	ARecorderTestFloor* Block = World->SpawnActor<ARecorderTestFloor>(ARecorderTestFloor::StaticClass(), Where, Params);
	// Sized before the spawn finishes, so the collision body is created with this extent.
	Block->Box->InitBoxExtent(HalfExtent);
	Block->FinishSpawning(Where);
	return Block;
}

void FGhostWorldTest::PollRequests()
{
	Social->PollTasks(0.f);
	Social->PollTasks(0.f);
}

FSocialGhostReplay FGhostTestDeath::Make() const
{
	constexpr double Fps = 30.0;
	FRandomStream Random(7);
	FSocialGhostReplay Replay;
	Replay.Version = FSocialGhostReplay::CurrentVersion;
	Replay.RoomId = 1234;
	// Both ends of the walk get a snapshot: 6 s gives 181, and index 180 stands at the full
	// distance. Six dead ones follow.
	const int32 Walking = FMath::RoundToInt(WalkSeconds * Fps) + 1;
	for (int32 Index = 0; Index < Walking + 6; ++Index)
	{
		FSocialGhostReplaySnapshot& Snapshot = Replay.Snapshots.AddDefaulted_GetRef();
		Snapshot.Timestamp = 100.0 + Index / Fps;
		const bool bDead = Index >= Walking;
		const float Along = FMath::Min(1.f, static_cast<float>(Index) / static_cast<float>(Walking - 1));
		Snapshot.RootTransform.SetTranslation(Start + FVector(Distance * Along, 0.f, 0.f));
		Snapshot.Flags = bDead ? FSocialGhostReplaySnapshot::FlagDead | FSocialGhostReplaySnapshot::FlagFloorBelowHead : FSocialGhostReplaySnapshot::FlagOnMovementBase;
		for (int32 Bone = 0; Bone < Bones; ++Bone)
		{
			Snapshot.BoneTransforms.Add(bRandomBones ? FTransform(FQuat(Random.VRand(), Random.FRandRange(0.f, PI)), Random.VRand() * 40.f) : FTransform(FVector(0.f, 0.f, 10.f * Bone)));
		}
	}
	if (!bEndsOnFloor)
	{
		// Only the final snapshot loses the flag; the dead ones before it keep theirs.
		Replay.Snapshots.Last().Flags &= ~FSocialGhostReplaySnapshot::FlagFloorBelowHead;
	}
	return Replay;
}

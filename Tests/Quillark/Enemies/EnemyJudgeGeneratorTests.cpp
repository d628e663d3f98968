// The Judge's platform generator: spawning from the pool inside the arena, the rise with its
// boosts and its slow-down under a player, landing and leaving, the height warning, occluders
// and the pool on a co-op client. The arena's grid lies at the origin along the world's axes
// (cells of 2,500 units; the grid's origin half a cell to -Y).
#include "EnemyBossTestTypes.h"
#include "EnemyWorldTest.h"
#include "Net/NetPairTest.h"

#include "Game/Components/JudgeBossPlatformComponent.h"
#include "Game/Components/JudgeBossPlatformOscillationComponent.h"
#include "Game/Components/JudgeBossTweakables.h"
#include "Game/Player/PlayerCharacter.h"
#include "EnemyTestTypes.h"
#include "GameFramework/CharacterMovementComponent.h"

#include <gtest/gtest.h>

namespace
{
constexpr float GeneratorFrame = 1.f / 60.f;

class FJudgeGeneratorTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		Arena = World->SpawnActor<AEnemyTestJudgeArena>();
		Generator = Arena->Generator;
		Player = PlaceHost(CellCentre(5, 0, 100.f));
		Recorder = NewObject<UEnemyTestJudgeRecorder>(World);
		Recorder->Listen(Generator);
	}

	static FVector CellCentre(int32 X, int32 Y, float Z) { return FVector((X + 0.5f) * 2500.f, (Y + 0.5f) * 2500.f - 1250.f, Z); }

	AEnemyTestJudgePlatform* AddPlatforms(int32 Count)
	{
		AEnemyTestJudgePlatform* Last = nullptr;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			Last = World->SpawnActor<AEnemyTestJudgePlatform>(AEnemyTestJudgePlatform::StaticClass(), FTransform(FVector(0.f, 0.f, -50000.f - Index * 1000.f)), Params);
			Generator->AddPlatformToPool(Last);
		}
		return Last;
	}

	void Tick(float DeltaTime = GeneratorFrame) { Generator->TickComponent(DeltaTime, LEVELTICK_All, nullptr); }

	FJudgeBossPlatformData* EntryOf(const AActor* Platform)
	{
		return Generator->ActivePlatforms.FindByPredicate([Platform](const FJudgeBossPlatformData& Entry) { return Entry.Platform == Platform; });
	}

	AEnemyTestJudgeArena* Arena = nullptr;
	UJudgeBossPlatformComponent* Generator = nullptr;
	APlayerCharacter* Player = nullptr;
	UEnemyTestJudgeRecorder* Recorder = nullptr;
};
}

// Random cells round the players are drawn wider than the arena: only those inside it get a
// platform. An empty pool spawns nothing until a platform is returned; an actor that cannot be
// moved is not pooled.
TEST_F(FJudgeGeneratorTest, PlatformsSpawnOnlyInsideTheArenaAndOnlyWhileThePoolHasSome)
{
	AActor* Bare = World->SpawnActor<AActor>();
	Generator->AddPlatformToPool(Bare);
	EXPECT_FALSE(Generator->GetPlatformsPool().Contains(Bare)) << "no oscillation component";
	Generator->PlatformsSpawnMinExtent = FIntVector(-12, -12, 0);
	Generator->PlatformsSpawnMaxExtent = FIntVector(12, 12, 0);
	Generator->MaxDecoratingPlatforms = 0;
	Generator->PlatformsSpawnDelay = 0.f;
	Generator->PlatformsSpawnDelayVariance = 0.f;
	Generator->MaxPlatforms = 100;
	AddPlatforms(40);
	Generator->StartPlatformGeneration();
	FMath::RandInit(11);
	for (int32 Frame = 0; Frame < 300; ++Frame)
	{
		Tick();
	}
	ASSERT_GT(Generator->GetActivePlatforms().Num(), 5);
	for (const FJudgeBossPlatformData& Entry : Generator->GetActivePlatforms())
	{
		EXPECT_GE(Entry.GridIndex.X, Generator->MinAreaExtent.X);
		EXPECT_LE(Entry.GridIndex.X, Generator->MaxAreaExtent.X);
		EXPECT_GE(Entry.GridIndex.Y, Generator->MinAreaExtent.Y);
		EXPECT_LE(Entry.GridIndex.Y, Generator->MaxAreaExtent.Y);
		const FIntVector At = Generator->GetCell(Generator->WorldToGrid(Entry.Platform->GetActorLocation()));
		EXPECT_EQ(At.X, Entry.GridIndex.X) << "the platform stands in its cell";
		EXPECT_EQ(At.Y, Entry.GridIndex.Y);
	}

	// Three in the pool, room for them all: three spawn, then none until one is returned.
	Generator->ClearPool();
	Generator->MaxPlatforms = 25;
	Generator->PlatformsSpawnMinExtent = FIntVector(-2, -2, 0);
	Generator->PlatformsSpawnMaxExtent = FIntVector(2, 2, 0);
	AddPlatforms(3);
	for (int32 Frame = 0; Frame < 300 && Generator->GetActivePlatforms().Num() < 3; ++Frame)
	{
		Tick();
	}
	ASSERT_EQ(Generator->GetActivePlatforms().Num(), 3);
	EXPECT_TRUE(Generator->GetPlatformsPool().IsEmpty());
	Tick();
	EXPECT_EQ(Generator->GetActivePlatforms().Num(), 3);
	Generator->ForceDeactivatePlatform(Generator->GetActivePlatforms()[0].Platform);
	EXPECT_EQ(Generator->GetPlatformsPool().Num(), 1);
	for (int32 Frame = 0; Frame < 300 && Generator->GetActivePlatforms().Num() < 3; ++Frame)
	{
		Tick();
	}
	EXPECT_EQ(Generator->GetActivePlatforms().Num(), 3) << "spawning resumed";
}

// With the defaults: 500 a second at the spawn height; the platform in front of the player, far
// below it, reaches 2.5 times that after a second of boost, another far below 2.3 times; under a
// player a platform stops at the spawn height and sinks at 200 a second a blend distance higher.
TEST_F(FJudgeGeneratorTest, PlatformsRiseByHeightBoostInFrontOfThePlayerAndSlowUnderOne)
{
	AddPlatforms(3);
	Generator->SpawnPlatform(false, FIntVector(20, 3, 0));
	Generator->SpawnPlatform(false, FIntVector(4, 0, 0));
	ASSERT_EQ(Generator->GetActivePlatforms().Num(), 2);
	AActor* Far = Generator->GetActivePlatforms()[0].Platform;
	AActor* Front = Generator->GetActivePlatforms()[1].Platform;
	const float SpawnZ = Generator->PlatformsSpawnZ;
	EXPECT_NEAR(Front->GetActorLocation().Z, SpawnZ, 0.01f);
	Player->SetActorLocation(CellCentre(5, 0, SpawnZ + 2500.f));
	const auto Speed = [](AActor* Platform) { return Platform->FindComponentByClass<UJudgeBossPlatformOscillationComponent>()->SyncedVerticalSpeed; };

	Tick(1e-4f);
	EXPECT_NEAR(Speed(Far), 500.f, 1.f) << "at the spawn height, no boost yet";
	for (int32 Frame = 0; Frame < 61; ++Frame)
	{
		Tick();
	}
	EXPECT_NEAR(Speed(Front), 2.5f * 500.f, 1.f) << "a second of the target boost";
	EXPECT_NEAR(Speed(Far), 2.3f * 500.f, 1.f) << "not in front, but more than 2,000 below the player: the general boost";

	Far->SetActorLocation(Far->GetActorLocation() + FVector(0.f, 0.f, 1000.f));
	for (AActor* Platform : {Far, Front})
	{
		EntryOf(Platform)->PlayerOnPlatformAlpha = 1.f;
		EntryOf(Platform)->BoostAlpha = 0.f;
		EntryOf(Platform)->GeneralBoostAlpha = 0.f;
	}
	Player->SetActorLocation(CellCentre(5, 0, SpawnZ - 5000.f));
	Tick(1e-4f);
	EXPECT_NEAR(Speed(Far), -200.f, 1.f) << "a player on it, one blend distance up";
	EXPECT_NEAR(Speed(Front), 0.f, 1.f) << "a player on it at the spawn height";
}

// A player stepping from A onto B between two ticks: left A, then landed on B; staying fires
// nothing; jumping off fires left. A platform crossing the top warns once per activation.
TEST_F(FJudgeGeneratorTest, LandingLeavingAndTheHeightWarningAreToldOnceEach)
{
	AddPlatforms(2);
	Generator->SpawnPlatform(false, FIntVector(2, 0, 0));
	Generator->SpawnPlatform(false, FIntVector(3, 0, 0));
	AActor* A = Generator->GetActivePlatforms()[0].Platform;
	AActor* B = Generator->GetActivePlatforms()[1].Platform;
	Player->SetActorLocation(A->GetActorLocation() + FVector(0.f, 0.f, 300.f));
	Tick();
	Tick();
	Player->SetActorLocation(B->GetActorLocation() + FVector(0.f, 0.f, 300.f));
	Tick();
	Player->SetActorLocation(B->GetActorLocation() + FVector(5000.f, 0.f, 300.f));
	Tick();
	const FString NameA = A->GetName();
	const FString NameB = B->GetName();
	EXPECT_EQ(Recorder->Heard, (TArray<FString>{TEXT("landed ") + NameA, TEXT("left ") + NameA, TEXT("landed ") + NameB, TEXT("left ") + NameB}));

	Recorder->Heard.Reset();
	A->SetActorLocation(A->GetActorLocation() + FVector(0.f, 0.f, 16001.f));
	Tick();
	Tick();
	EXPECT_EQ(Recorder->Heard, (TArray<FString>{TEXT("high ") + NameA}));
	Generator->ForceDeactivatePlatform(A);
	Generator->SpawnPlatform(false, FIntVector(2, 0, 0));
	A->SetActorLocation(A->GetActorLocation() + FVector(0.f, 0.f, 16001.f));
	Tick();
	EXPECT_EQ(Recorder->Heard.Num(), 2) << "a new activation warns again";
}

// The pool's controls: a platform already pooled is not pooled again, one that is not active is
// not deactivated, the last active one just leaves the list; occluders are kept as given.
TEST_F(FJudgeGeneratorTest, PoolControlsIgnoreRepeatsAndOccludersKeepEveryEntry)
{
	AEnemyTestJudgePlatform* Pooled = AddPlatforms(3);
	UEnemyTestJudgeRecorder* Pooling = NewObject<UEnemyTestJudgeRecorder>(World);
	Pooling->ListenToPooling(Generator);
	Generator->AddPlatformToPool(Pooled);
	Generator->ForceDeactivatePlatform(Pooled);
	EXPECT_EQ(Generator->GetPlatformsPool().Num(), 3);
	EXPECT_TRUE(Pooling->Heard.IsEmpty()) << "a repeat and an inactive platform change nothing";

	Generator->SpawnPlatform(false, FIntVector(2, 0, 0));
	Generator->SpawnPlatform(false, FIntVector(3, 0, 0));
	ASSERT_EQ(Generator->GetActivePlatforms().Num(), 2);
	AActor* First = Generator->GetActivePlatforms()[0].Platform;
	AActor* Last = Generator->GetActivePlatforms()[1].Platform;
	Generator->ForceDeactivatePlatform(Last);
	ASSERT_EQ(Generator->GetActivePlatforms().Num(), 1);
	EXPECT_EQ(Generator->GetActivePlatforms()[0].Platform, First);
	EXPECT_EQ(Pooling->Heard, TArray<FString>{TEXT("pooled ") + Last->GetName()});
	EXPECT_EQ(Last->GetActorLocation(), Generator->GetComponentLocation() + Generator->OffsetForNotActivePlatforms) << "parked";
	Generator->SetPlayerHookshottingToPlatform(true, First);
	Generator->SetPlayerHookshottingToPlatform(true, Last);
	EXPECT_TRUE(Generator->GetActivePlatforms()[0].bHookshotTarget);
	Generator->SetPlayerHookshottingToPlatform(false, First);
	EXPECT_FALSE(Generator->GetActivePlatforms()[0].bHookshotTarget);

	AActor* Post = World->SpawnActor<AActor>();
	Generator->AddOccluder(Post, FVector::ZeroVector, 100.f);
	Generator->AddOccluder(Post, FVector(0.f, 0.f, 50.f), 200.f);
	Generator->AddOccluder(nullptr, FVector::ZeroVector, 100.f);
	EXPECT_EQ(Generator->Occluders.Num(), 2) << "two for one actor, none without an actor";
}

// Blend times of 0 take a boost all the way in one step, and out again.
TEST_F(FJudgeGeneratorTest, ZeroBlendTimesSwitchTheBoostsInOneStep)
{
	using namespace JudgeBossTweakables;
	const float Saved[] = {PlatformBoostBlendInTime.Get(), PlatformBoostBlendOutTime.Get(), PlatformGeneralBoostBlendInTime.Get(),
		PlatformGeneralBoostBlendOutTime.Get()};
	for (TZRNTweakable<float>* Time : {&PlatformBoostBlendInTime, &PlatformBoostBlendOutTime, &PlatformGeneralBoostBlendInTime, &PlatformGeneralBoostBlendOutTime})
	{
		Time->GetMutable() = 0.f;
	}
	AddPlatforms(3);
	Generator->SpawnPlatform(false, FIntVector(20, 3, 0));
	Generator->SpawnPlatform(false, FIntVector(4, 0, 0));
	AActor* Far = Generator->GetActivePlatforms()[0].Platform;
	AActor* Front = Generator->GetActivePlatforms()[1].Platform;
	Player->SetActorLocation(CellCentre(5, 0, Generator->PlatformsSpawnZ + 2500.f));
	Tick();
	EXPECT_EQ(EntryOf(Front)->BoostAlpha, 1.f);
	EXPECT_EQ(EntryOf(Far)->GeneralBoostAlpha, 1.f);
	Player->SetActorLocation(CellCentre(5, 0, Generator->PlatformsSpawnZ - 5000.f));
	Tick();
	EXPECT_EQ(EntryOf(Far)->GeneralBoostAlpha, 0.f);
	EXPECT_EQ(EntryOf(Far)->BoostAlpha, 0.f);
	int32 Index = 0;
	for (TZRNTweakable<float>* Time : {&PlatformBoostBlendInTime, &PlatformBoostBlendOutTime, &PlatformGeneralBoostBlendInTime, &PlatformGeneralBoostBlendOutTime})
	{
		Time->GetMutable() = Saved[Index++];
	}
}

// The occluder's area is measured from the cell's far corner (centre plus half a cell on both
// axes), not its centre: kept as content was tuned against, and pinned here.
TEST_F(FJudgeGeneratorTest, AnOccluderIsMeasuredFromTheCellsFarCorner)
{
	AddPlatforms(2);
	AActor* Post = World->SpawnActor<AActor>();
	USceneComponent* Root = NewObject<USceneComponent>(Post);
	Post->SetRootComponent(Root);
	Root->RegisterComponent();
	Tick();
	// The cell (6, 2): its centre and its far corner in world terms.
	const FVector Centre = CellCentre(6, 2, 0.f);
	Post->SetActorLocation(Centre);
	Generator->AddOccluder(Post, FVector::ZeroVector, 500.f);
	Generator->SpawnPlatform(false, FIntVector(6, 2, 0));
	EXPECT_EQ(Generator->GetActivePlatforms().Num(), 1) << "500 from the centre's occluder, 1,768 from the corner";
	Generator->ClearOccluders();
	Post->SetActorLocation(Centre + FVector(1250.f, 1250.f, 0.f));
	Generator->AddOccluder(Post, FVector::ZeroVector, 500.f);
	Generator->SpawnPlatform(false, FIntVector(7, 3, 0));
	Generator->SpawnPlatform(false, FIntVector(6, 1, 0));
	EXPECT_EQ(Generator->GetActivePlatforms().Num(), 2) << "the far corner of (6, 2) is occluded only for that cell";
	Generator->SpawnPlatform(false, FIntVector(6, 2, 0));
	EXPECT_EQ(Generator->GetActivePlatforms().Num(), 2) << "occupied";
}

namespace
{
class FJudgeGeneratorCoopTest : public FNetPairTest
{
protected:
	void ConfigureNetPair(FNetPairOptions& Options) override { Options.MapName = TEXT("Enemies"); }
};

// The same, with a player character for each peer.
class FJudgeGeneratorCoopPlayersTest : public FJudgeGeneratorCoopTest
{
protected:
	void ConfigureNetPair(FNetPairOptions& Options) override
	{
		FJudgeGeneratorCoopTest::ConfigureNetPair(Options);
		Options.GameModeClass = AEnemyTestGameMode::StaticClass();
	}

	// Holds a player where it hovers, on the host and on its own machine.
	static void Hover(APlayerCharacter* Player, const FVector& Where)
	{
		Player->GetCharacterMovement()->GravityScale = 0.f;
		Player->GetCharacterMovement()->Velocity = FVector::ZeroVector;
		Player->SetActorLocation(Where);
	}
};
}

// The pool reaches the client as the client's copies of the platforms; a platform spawned on the
// host rises on the client through its oscillation component.
TEST_F(FJudgeGeneratorCoopTest, ThePoolReachesTheClientAndItsPlatformsRiseThere)
{
	AEnemyTestJudgeArena* Arena = ServerWorld->SpawnActor<AEnemyTestJudgeArena>();
	TArray<AEnemyTestJudgePlatform*> Platforms;
	for (int32 Index = 0; Index < 2; ++Index)
	{
		Platforms.Add(ServerWorld->SpawnActor<AEnemyTestJudgePlatform>(FVector(0.f, 0.f, -50000.f - Index * 1000.f), FRotator::ZeroRotator));
		Arena->Generator->AddPlatformToPool(Platforms.Last());
	}
	AEnemyTestJudgeArena* ArenaCopy = ReplicateToClient<AEnemyTestJudgeArena>(Arena);
	ASSERT_NE(ArenaCopy, nullptr);
	ASSERT_TRUE(StepUntil([&] { return ArenaCopy->Generator->GetPlatformsPool().Num() == 2; }));
	for (AEnemyTestJudgePlatform* Platform : Platforms)
	{
		EXPECT_TRUE(ArenaCopy->Generator->GetPlatformsPool().Contains(ClientCopy<AActor>(Platform)));
	}

	Arena->Generator->Activate(true);
	Arena->Generator->SpawnPlatform(false, FIntVector(4, 0, 0));
	ASSERT_EQ(Arena->Generator->GetActivePlatforms().Num(), 1);
	AActor* Active = Arena->Generator->GetActivePlatforms()[0].Platform;
	AEnemyTestJudgePlatform* Copy = ClientCopy<AEnemyTestJudgePlatform>(Active);
	Cast<AEnemyTestJudgePlatform>(Active)->Oscillation->Start();
	Copy->Oscillation->Start();
	AdvanceTime(1.f);
	EXPECT_GT(Active->GetActorLocation().Z, Arena->Generator->PlatformsSpawnZ + 400.f) << "risen on the host";
	EXPECT_NEAR(Copy->GetActorLocation().Z, Active->GetActorLocation().Z, 50.f) << "and on the client";
}

// The client's player counts as the host's own: its landing on a platform is told on the host, the
// platform under it stops rising and sinks, and the client's copy sinks with it (it once followed
// a sinking platform at half the speed), while the platform nobody stands on rises on.
TEST_F(FJudgeGeneratorCoopPlayersTest, TheClientsPlayerLandingOnAPlatformStopsItOnBothPeers)
{
	APlayerCharacter* HostPlayer = HostPC()->GetPawn<APlayerCharacter>();
	APlayerCharacter* ClientPlayer = Cast<APlayerCharacter>(ServerSidePC()->GetPawn());
	APlayerCharacter* ClientOwn = ClientPC()->GetPawn<APlayerCharacter>();
	ASSERT_NE(HostPlayer, nullptr);
	ASSERT_NE(ClientPlayer, nullptr);
	ASSERT_NE(ClientOwn, nullptr);
	AEnemyTestJudgeArena* Arena = ServerWorld->SpawnActor<AEnemyTestJudgeArena>();
	UJudgeBossPlatformComponent* Generator = Arena->Generator;
	UEnemyTestJudgeRecorder* Recorder = NewObject<UEnemyTestJudgeRecorder>(ServerWorld);
	Recorder->Listen(Generator);
	for (int32 Index = 0; Index < 2; ++Index)
	{
		Generator->AddPlatformToPool(ServerWorld->SpawnActor<AEnemyTestJudgePlatform>(FVector(0.f, 0.f, -50000.f - Index * 1000.f), FRotator::ZeroRotator));
	}
	Generator->Activate(true);
	Generator->SpawnPlatform(false, FIntVector(2, 0, 0));
	Generator->SpawnPlatform(false, FIntVector(6, 0, 0));
	ASSERT_EQ(Generator->GetActivePlatforms().Num(), 2);
	AEnemyTestJudgePlatform* Stood = Cast<AEnemyTestJudgePlatform>(Generator->GetActivePlatforms()[0].Platform);
	AEnemyTestJudgePlatform* Free = Cast<AEnemyTestJudgePlatform>(Generator->GetActivePlatforms()[1].Platform);
	AEnemyTestJudgePlatform* StoodCopy = ReplicateToClient<AEnemyTestJudgePlatform>(Stood);
	ASSERT_NE(StoodCopy, nullptr);
	// The host's player far above the arena's other end; the client's just above the first platform.
	Hover(HostPlayer, Free->GetActorLocation() + FVector(20000.f, 0.f, 20000.f));
	const FVector OnStood = Stood->GetActorLocation() + FVector(0.f, 0.f, 150.f);
	Hover(ClientPlayer, OnStood);
	Hover(ClientOwn, OnStood);
	for (AEnemyTestJudgePlatform* Platform : {Stood, Free, StoodCopy})
	{
		Platform->Oscillation->Start();
	}
	// Once the player's weight is full (half a second), the platform sinks back toward the spawn
	// height; the client's copy follows within a frame's travel all the way.
	AdvanceTime(0.5f);
	float WorstGap = 0.f;
	float FastestSink = 0.f;
	for (int32 Frame = 0; Frame < 180; ++Frame)
	{
		Step();
		WorstGap = FMath::Max(WorstGap, FMath::Abs(StoodCopy->GetActorLocation().Z - Stood->GetActorLocation().Z));
		FastestSink = FMath::Min(FastestSink, Stood->Oscillation->SyncedVerticalSpeed);
	}

	ASSERT_EQ(Recorder->Heard, TArray<FString>{TEXT("landed ") + Stood->GetName()}) << "told once, for the client's player";
	EXPECT_EQ(Recorder->Players, TArray<APlayerCharacter*>{ClientPlayer});
	EXPECT_LT(FastestSink, -20.f) << "the client's player sinks it";
	EXPECT_GT(Free->Oscillation->SyncedVerticalSpeed, 100.f) << "nobody on the other";
	EXPECT_LE(WorstGap, -FastestSink / 60.f * 1.5f) << "the client sees it sink as the host moves it";
}

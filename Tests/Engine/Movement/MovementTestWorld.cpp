/*
 * Builds and steps the small game world that movement tests run in. Configuration is loaded once
 * per suite; then each test gets a new world with a floor, advances it in fixed frames and
 * destroys it at the end. The spawn helpers need the world that SetUp creates.
 */
#include "MovementTestWorld.h"

#include "Components/BoxComponent.h"
#include "Engine/CollisionProfile.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/PlayerController.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/UObjectGlobals.h"

void LoadMovementTestConfig()
{
	ProcessNewlyLoadedUObjects();
	// The project directory must be set before the ini files are loaded, since their paths depend
	// on it. The collision profiles and input settings then read from those loaded files.
	FPaths::SetProjectDir((FString(QUILLARK_SOURCE_DIR) + TEXT("/")));
	FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
	FConfigCacheIni::LoadGlobalIniFile(GInputIni, TEXT("Input"), nullptr, true);
	UCollisionProfile::Get()->LoadProfileConfig();
	UInputSettings::GetInputSettings()->LoadConfig();
}

ATestBlock* SpawnTestBlock(UWorld* World, const FVector& Location, const FVector& HalfExtent)
{
	FActorSpawnParameters Params;
	// Deferring leaves room to size the box before FinishSpawning places the block.
	Params.bDeferConstruction = true;
	ATestBlock* Block = World->SpawnActor<ATestBlock>(Params);
	Block->Box->InitBoxExtent(HalfExtent);
	Block->FinishSpawning(FTransform(Location));
	return Block;
}

ATestCharacter* SpawnTestCharacter(UWorld* World, const FVector& Location)
{
	FActorSpawnParameters Params;
	// Spawns at the exact place asked for, even when the capsule touches other geometry.
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	return World->SpawnActor<ATestCharacter>(Location, FRotator::ZeroRotator, Params);
}

void FMovementWorldTest::SetUp()
{
	World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("MovementTestMap"));
	World->InitializeActorsForPlay(FURL());
	World->BeginPlay();
	// The centre lies at Z = -50 with a half height of 50, so the top face is at 0; the floor
	// reaches 2000 units each way from the origin.
	SpawnTestBlock(World, FVector(0.f, 0.f, -50.f), FVector(2000.f, 2000.f, 50.f));
}

void FMovementWorldTest::TearDown()
{
	World->DestroyWorld(false);
	World = nullptr;
	// Runs after the pointer is cleared, so that the destroyed world's objects do not linger into
	// the next test.
	CollectGarbage(RF_NoFlags);
}

void FMovementWorldTest::Step(int32 Frames)
{
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		World->Tick(LEVELTICK_All, DeltaSeconds);
	}
}

bool FMovementWorldTest::StepUntil(TFunctionRef<bool()> Predicate, int32 MaxFrames)
{
	for (int32 Frame = 0; Frame < MaxFrames; ++Frame)
	{
		if (Predicate())
		{
			return true;
		}
		Step();
	}
	// One last look after the final frame. A condition that already holds costs no frame, and the
	// default 600 frames make 10 seconds of game time.
	return Predicate();
}

ATestCharacter* FMovementWorldTest::SpawnFreeCharacter(const FVector& Location)
{
	ATestCharacter* Character = SpawnTestCharacter(World, Location);
	Character->GetCharacterMovement()->bRunPhysicsWithNoController = true;
	return Character;
}

ATestCharacter* FMovementWorldTest::SpawnControlledCharacter(const FVector& Location, APlayerController*& OutController)
{
	ATestCharacter* Character = SpawnTestCharacter(World, Location);
	OutController = World->SpawnActor<APlayerController>();
	OutController->Possess(Character);
	return Character;
}

/*
 * Builds and tears down the game world that the bullet tests run in, and gives them helpers to
 * spawn walls and targets, fire bullets and advance time. The configuration is loaded once for a
 * suite before its first world exists, then a new world is made for each test. The helpers use the
 * world and manager created by SetUp, so they work between SetUp and TearDown.
 */
#include "BulletWorldTest.h"

#include "CommandScriptManager.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/CollisionProfile.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "HAL/IConsoleManager.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"

void LoadBulletTestConfig()
{
	// The order matters: native classes are registered first, the project directory has to be
	// known before the engine ini is looked up beneath it, and the collision profiles are read
	// from that ini.
	ProcessNewlyLoadedUObjects();
	FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
	FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
	UCollisionProfile::Get()->LoadProfileConfig();
}

void FBulletWorldTest::SetUp()
{
	World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("BulletTestMap"));
	World->InitializeActorsForPlay(FURL());
	World->BeginPlay();
	// Spawned after the world has begun play, so both managers begin play as part of being
	// spawned.
	Scripts = World->SpawnActor<ACommandScriptManager>();
	Manager = World->SpawnActor<ABulletManager>();
}

void FBulletWorldTest::TearDown()
{
	World->DestroyWorld(false);
	World = nullptr;
	Manager = nullptr;
	Scripts = nullptr;
	// With the pointers cleared, the collection frees the objects of the destroyed world before
	// the next test creates its own.
	CollectGarbage(RF_NoFlags);
	// Goes backwards so that a variable set twice returns to its first value. If it was 0 and a
	// test set 1 and then 2, the saved values are 0 and 1, and 0 is written last.
	for (int32 Index = SavedConsoleValues.Num() - 1; Index >= 0; --Index)
	{
		IConsoleManager::Get().FindConsoleVariable(*SavedConsoleValues[Index].Key)->Set(*SavedConsoleValues[Index].Value);
	}
	SavedConsoleValues.Reset();
}

void FBulletWorldTest::SetConsoleValue(const TCHAR* Name, const TCHAR* Value)
{
	IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(Name);
	// An unknown name fails here, before it is saved, so TearDown finds a variable for each saved
	// entry. The assertion leaves this function but does not end the calling test.
	ASSERT_NE(Variable, nullptr) << TCHAR_TO_UTF8(Name);
	SavedConsoleValues.Add(TPair<FString, FString>(Name, Variable->GetString()));
	Variable->Set(Value);
}

ABulletTestWall* FBulletWorldTest::SpawnWall(const FVector& Center, const FVector& Extent, ECollisionChannel ObjectType)
{
	FActorSpawnParameters Params;
	// Construction is held open until FinishSpawning, so the extent and object type are set before
	// the wall is placed and begins play.
	Params.bDeferConstruction = true;
	ABulletTestWall* Wall = World->SpawnActor<ABulletTestWall>(Params);
	Wall->Box->InitBoxExtent(Extent);
	Wall->Box->SetCollisionObjectType(ObjectType);
	Wall->FinishSpawning(FTransform(Center));
	return Wall;
}

ABulletTestTarget* FBulletWorldTest::SpawnTarget(const FVector& Location, float Health, bool bPierceable)
{
	FActorSpawnParameters Params;
	Params.bDeferConstruction = true;
	ABulletTestTarget* Target = World->SpawnActor<ABulletTestTarget>(Params);
	// Set before the character begins play, while spawning is still deferred.
	Target->GetHealthComponent()->MaxHealth = Health;
	// The stun bar's stagger bonus would double later hits.
	Target->GetHealthComponent()->bCanBeStunned = false;
	Target->GetCapsuleComponent()->InitCapsuleSize(40.f, 90.f);
	if (bPierceable)
	{
		Target->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_WorldStatic, ECR_Overlap);
	}
	Target->FinishSpawning(FTransform(Location));
	return Target;
}

FBulletSpawnData FBulletWorldTest::MakeBullet(float Speed, float Damage)
{
	FBulletSpawnData Data;
	Data.Speed = Speed;
	Data.CollisionRadius = 5.f;
	Data.DamageTarget = 255;
	FBulletDamage Entry;
	Entry.DamageType = UCorvainDamageType::StaticClass();
	Entry.Damage = Damage;
	Data.Damage.Add(Entry);
	return Data;
}

FBulletInstance* FBulletWorldTest::Fire(const FBulletSpawnData& Data, const FVector& Location, const FVector& Direction, FBulletInstance::FBulletID* OutHandle)
{
	const FBulletInstance::FBulletID Handle = Manager->SpawnBullet(Data, Location, Direction.Rotation(), Direction);
	if (OutHandle)
	{
		*OutHandle = Handle;
	}
	return Handle.Get();
}

void FBulletWorldTest::Step(int32 Frames, float DeltaSeconds)
{
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		World->Tick(LEVELTICK_All, DeltaSeconds);
		// The engine loop normally advances this counter, and no such loop runs here. Without it,
		// code that compares frame numbers would take all steps for one frame.
		++GFrameCounter;
	}
}

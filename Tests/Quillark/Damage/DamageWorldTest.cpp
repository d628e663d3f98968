/*
 * Builds a fresh standalone game world for each test, destroys it afterwards and supplies the
 * characters, the floor and the damage events that tests put into it. Everything spawned lives in
 * World, which is valid only between SetUp and TearDown. Time stands still until a test calls Step
 * or AdvanceTime, both of which tick the world in fixed frames of DeltaSeconds.
 */
#include "DamageWorldTest.h"

#include "Components/BoxComponent.h"
#include "Engine/CollisionProfile.h"
#include "Game/Components/HealthComponent.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "Game/Damage/CorvainDamageType.h"
#include "UObject/GarbageCollection.h"

void LoadDamageTestConfig()
{
	ProcessNewlyLoadedUObjects();
	// The order matters: the engine ini is looked up under the project directory, and the
	// collision profiles are then read from the loaded ini.
	FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
	FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
	UCollisionProfile::Get()->LoadProfileConfig();
}

void FDamageWorldTest::SpawnFloor()
{
	FActorSpawnParameters Params;
	Params.bDeferConstruction = true;
	ADamageTestBlock* Floor = World->SpawnActor<ADamageTestBlock>(Params);
	// The box reaches 50 up and down from its centre, so a centre at Z = -50 puts the top at 0.
	Floor->Box->InitBoxExtent(FVector(20000.f, 20000.f, 50.f));
	Floor->FinishSpawning(FTransform(FVector(0.f, 0.f, -50.f)));
}

void FDamageWorldTest::SetUp()
{
	World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("DamageTestMap"));
	World->InitializeActorsForPlay(FURL());
	World->BeginPlay();
}

void FDamageWorldTest::TearDown()
{
	World->DestroyWorld(false);
	World = nullptr;
	// Frees the destroyed world's unreferenced objects now, before the next test makes its own
	// world.
	CollectGarbage(RF_NoFlags);
}

ADamageTestCharacter* FDamageWorldTest::SpawnCharacter(float MaxHealth, const FVector& Location, bool bStunnable)
{
	FActorSpawnParameters Params;
	Params.bDeferConstruction = true;
	ADamageTestCharacter* Character = World->SpawnActor<ADamageTestCharacter>(Params);
	// Set before FinishSpawning, so that the component begins play with this maximum.
	Character->GetHealthComponent()->MaxHealth = MaxHealth;
	// The stun bar's stagger bonus would double later hits; the stun tests switch it on.
	Character->GetHealthComponent()->bCanBeStunned = bStunnable;
	Character->FinishSpawning(FTransform(Location));
	return Character;
}

FCorvainDamageEvent FDamageWorldTest::MakeHit(float Damage, TSubclassOf<UCorvainDamageType> Type)
{
	FCorvainDamageEvent Event;
	Event.Descriptor.Damage = Damage;
	Event.Descriptor.DamageTarget = 255;
	// A null Type becomes the base damage type, because TakeDamage refuses an event that has none.
	Event.Descriptor.DamageTypeClass = Type.Get() != nullptr ? Type : TSubclassOf<UCorvainDamageType>(UCorvainDamageType::StaticClass());
	return Event;
}

void FDamageWorldTest::Step(int32 Frames)
{
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		World->Tick(LEVELTICK_All, DeltaSeconds);
	}
}

void FDamageWorldTest::AdvanceTime(float Seconds)
{
	const double End = World->GetTimeSeconds() + Seconds;
	// The margin keeps rounding in the summed frame times from costing an extra frame. A time that
	// is no whole number of frames is rounded up: 0.25 s runs 15 frames, 0.01 s runs one.
	while (World->GetTimeSeconds() < End - 1e-6)
	{
		Step();
	}
}

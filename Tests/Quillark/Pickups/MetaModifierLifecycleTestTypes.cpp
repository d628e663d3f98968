/*
 * Records what a modifier owner and its modifiers do to test actors as ordered strings that tests
 * can compare. Listeners append to their own event lists, and one of them can also veto a spawn
 * from inside the broadcast. The constructors give the actors the root or health their tests need.
 */
#include "Game/Components/HealthComponent.h"
#include "MetaModifierLifecycleTestTypes.h"

#include "Components/SceneComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"

void UMetaModifierOwnerRecorder::Watch(UMetaModifierOwnerComponent* Owner)
{
	Owner->OnCanSpawnModifier.AddDynamic(this, &UMetaModifierOwnerRecorder::CanSpawn);
	Owner->OnModifierAdded.AddDynamic(this, &UMetaModifierOwnerRecorder::Added);
	Owner->OnModifierRemoved.AddDynamic(this, &UMetaModifierOwnerRecorder::Removed);
}

void UMetaModifierOwnerRecorder::CanSpawn(UMetaModifierOwnerComponent* Comp, FName MetaModifierName)
{
	// Logged before the refusal, so a vetoed name still leaves its "can" entry.
	Events.Add(TEXT("can ") + MetaModifierName.ToString());
	if (MetaModifierName == Refused)
	{
		Comp->RejectSpawnModifier();
	}
}

void UMetaModifierOwnerRecorder::Added(UMetaModifierOwnerComponent* Comp, FName MetaModifierName)
{
	Events.Add(TEXT("added ") + MetaModifierName.ToString());
}

void UMetaModifierOwnerRecorder::Removed(UMetaModifierOwnerComponent* Comp, FName MetaModifierName)
{
	Events.Add(TEXT("removed ") + MetaModifierName.ToString());
}

// Static, so one value governs all these actors and lasts until it is set back.
bool AMetaModifierVisualTestActor::bRefuseAutoAttach = false;

void AMetaModifierVisualTestActor::Note(const TCHAR* Event, const UMetaModifierComponent* MetaModifier)
{
	// A null modifier is logged as "-", giving for example "Attach -".
	Events.Add(FString::Printf(TEXT("%s %s"), Event, MetaModifier != nullptr ? *MetaModifier->CodeName.ToString() : TEXT("-")));
}

AMetaModifierShapeTestActor::AMetaModifierShapeTestActor()
{
	// Without a root component the actor would have no transform and nothing to attach by.
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}

AMetaModifierVisualTestActor::AMetaModifierVisualTestActor()
{
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}

AMetaModifierTestGrunt::AMetaModifierTestGrunt()
{
	if (UHealthComponent* Health = GetHealthComponent())
	{
		// The ceiling sits above the starting 100, leaving room for the maximum to grow.
		Health->MaximumMaxHealth = 1000.f;
		Health->MaxHealth = 100.f;
	}
}

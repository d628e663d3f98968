/*
 * Answers questions about a level's place in its world and its script actor, and moves the level's
 * actors together.
 */
#include "Engine/Level.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Engine/LevelScriptActor.h"
#include "GameFramework/WorldSettings.h"

ULevel::ULevel() = default;

AWorldSettings* ULevel::GetWorldSettings(bool bChecked) const
{
	check(!bChecked || WorldSettings != nullptr);
	return WorldSettings;
}

bool ULevel::IsPersistentLevel() const
{
	return OwningWorld != nullptr && OwningWorld->PersistentLevel == this;
}

ALevelScriptActor* ULevel::GetLevelScriptActor() const
{
	for (AActor* Actor : Actors)
	{
		if (ALevelScriptActor* Script = Cast<ALevelScriptActor>(Actor))
		{
			return Script;
		}
	}
	return nullptr;
}

void ULevel::ApplyWorldOffset(const FVector& InOffset, bool bWorldShift)
{
	if (InOffset.IsZero())
	{
		return;
	}
	// Walks a copy, so changes to Actors during the moves cannot upset the loop.
	const TArray<AActor*> Moving = Actors;
	for (AActor* Actor : Moving)
	{
		// Attached actors follow their parent; moving them as well would shift them by 200 for an
		// offset of 100.
		if (IsValid(Actor) && Actor->GetAttachParentActor() == nullptr && Actor->GetRootComponent() != nullptr)
		{
			Actor->SetActorLocation(Actor->GetActorLocation() + InOffset, false, nullptr, ETeleportType::TeleportPhysics);
		}
	}
}

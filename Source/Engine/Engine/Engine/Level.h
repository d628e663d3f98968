#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Level.generated.h"

class AActor;
class ALevelScriptActor;
class AWorldSettings;
class UWorld;

// The actors of a world, in spawn order. Every world has one persistent level; streamed levels
// (ULevelStreaming) are levels of their own packages, in the world's GetLevels() while visible.
UCLASS()
class ENGINE_API ULevel : public UObject
{
	GENERATED_BODY()

public:
	ULevel();

	UPROPERTY(Transient)
	TArray<AActor*> Actors;

	UPROPERTY(Transient)
	UWorld* OwningWorld = nullptr;

	virtual UWorld* GetWorld() const override { return OwningWorld; }

	AWorldSettings* GetWorldSettings(bool bChecked = true) const;
	void SetWorldSettings(AWorldSettings* NewWorldSettings) { WorldSettings = NewWorldSettings; }

	bool IsPersistentLevel() const;
	// The first level script actor among the level's actors, or null.
	ALevelScriptActor* GetLevelScriptActor() const;
	// Moves every actor of the level by InOffset (a level placed again elsewhere keeps its
	// actors' layout); attached actors follow their parents.
	void ApplyWorldOffset(const FVector& InOffset, bool bWorldShift);

	// In its world: its actors' components are registered and they play. A streamed level is
	// made visible and hidden by its world (UWorld::AddToWorld, RemoveFromWorld).
	bool bIsVisible = false;

private:
	UPROPERTY()
	AWorldSettings* WorldSettings = nullptr;
};

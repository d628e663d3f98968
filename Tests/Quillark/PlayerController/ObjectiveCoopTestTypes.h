/*
 * Tallies the added and child-added broadcasts of an objective system from the moment Listen binds
 * to it, so a test must bind before the broadcasts it wants counted.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Components/ObjectiveSystemComponent.h"
#include "ObjectiveCoopTestTypes.generated.h"

// Counts a system's announcements, for the check that a client hears each once.
UCLASS()
class UObjectiveCoopRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Listen(UObjectiveSystemComponent* System)
	{
		System->OnObjectiveAdded.AddDynamic(this, &UObjectiveCoopRecorder::Added);
		System->OnChildObjectiveAdded.AddDynamic(this, &UObjectiveCoopRecorder::ChildAdded);
	}

	// AddDynamic binds by reflected function name, so both handlers have to stay UFUNCTIONs.
	UFUNCTION()
	void Added(UObjectiveSystemComponent* System, UObjectiveComponent* Objective) { ++AddedCount; }
	UFUNCTION()
	void ChildAdded(UObjectiveSystemComponent* System, UObjectiveComponent* Parent, UObjectiveComponent* Child) { ++ChildAddedCount; }

	int32 AddedCount = 0;
	int32 ChildAddedCount = 0;
};

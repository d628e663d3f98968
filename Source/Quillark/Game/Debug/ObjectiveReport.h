#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ObjectiveReport.generated.h"

class UObjectiveComponent;
class UObjectiveSystemComponent;

/*
 * A referee's lines about the players' objectives: "objective ClearRooms began" when one is added
 * and "objective ClearRooms ended Success" once, whether it is told by finishing or by leaving the
 * list. One report watches every player's system: in co-op the pair's objectives live in the host
 * player's list, and an objective is told once however many systems lead to it.
 */
UCLASS()
class QUILLARK_API UObjectiveReport : public UObject
{
	GENERATED_BODY()

public:
	using FLineSink = TFunction<void(const FString&)>;

	// A report owned by Outer (the referee), writing through Sink.
	static UObjectiveReport* Create(UObject* Outer, FLineSink Sink);

	// Tells what System broadcasts; a null system is ignored.
	void Watch(UObjectiveSystemComponent* System);

private:
	UFUNCTION()
	void OnObjectiveAdded(UObjectiveSystemComponent* System, UObjectiveComponent* Objective);
	UFUNCTION()
	void OnObjectiveModified(UObjectiveSystemComponent* System, UObjectiveComponent* Objective);
	UFUNCTION()
	void OnObjectiveRemoved(UObjectiveSystemComponent* System, UObjectiveComponent* Objective);

	void TellEndOnce(const UObjectiveComponent* Objective);

	FLineSink Sink;
	// The objectives whose end was told.
	TSet<const UObjectiveComponent*> EndedObjectives;
};

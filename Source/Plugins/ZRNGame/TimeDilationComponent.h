#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "TimeDilationComponent.generated.h"

// The in-house time dilation of one actor: the names of the dilation sources its owner accepts.
UCLASS(ClassGroup = (ZRN), meta = (BlueprintSpawnableComponent))
class ZRNGAME_API UTimeDilationComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// Adds the name unless it is listed.
	void AddTimeDilationName(FName Name) { TimeDilationNames.AddUnique(Name); }
	void RemoveTimeDilationName(FName Name) { TimeDilationNames.Remove(Name); }
	const TArray<FName>& GetTimeDilationNames() const { return TimeDilationNames; }

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "TimeDilation")
	TArray<FName> TimeDilationNames;
};

#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "LevelGenRoomLocator.generated.h"

// One spawn point of a room description, in room space.
UCLASS(BlueprintType, EditInlineNew, DefaultToInstanced)
class QUILLARK_API ULevelGenRoomLocator : public UObject
{
	GENERATED_BODY()

public:
	ULevelGenRoomLocator();

	virtual void PostLoad() override;

	// Sets both the transform and the matrix that placement reads.
	void SetLocatorTransform(const FTransform& InTransform);

	// The property keeps its historical spelling: saved content refers to it by this name.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locator")
	FTransform Tranform;

	// The name of the level the locator came from.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locator")
	FString LevelName;

	// Tranform as a matrix without scale.
	UPROPERTY(BlueprintReadOnly, Category = "Locator")
	FMatrix TranformMtx = FMatrix::Identity;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locator")
	FName LocatorType;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Locator")
	TMap<FName, FString> LocatorAttributes;
};

#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "LevelGenRoomDoor.generated.h"

// One door of a room description, in room space.
UCLASS(BlueprintType, EditInlineNew, DefaultToInstanced)
class QUILLARK_API ULevelGenRoomDoor : public UObject
{
	GENERATED_BODY()

public:
	virtual void PostLoad() override;

	// Sets both the transform and the matrix that placement reads.
	void SetDoorTransform(const FTransform& InTransform);

	// The property keeps its historical spelling: saved content refers to it by this name.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Door")
	FTransform Tranform;

	// Tranform as a matrix without scale.
	UPROPERTY(BlueprintReadOnly, Category = "Door")
	FMatrix TranformMtx = FMatrix::Identity;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Door")
	FName DoorType;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Door")
	TMap<FName, FString> DoorAttributes;
};

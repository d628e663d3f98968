#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/LocomotionAnimTypes.h"
#include "UObject/Object.h"
#include "LocomotionAnimPickerBase.generated.h"

class ULocomotionAnimCollection;

// Chooses a root-motion character's locomotion animation from its collection each frame. This
// base asks the collection, with what the character plays now as the animation in progress.
UCLASS(Blueprintable, EditInlineNew)
class QUILLARK_API ULocomotionAnimPickerBase : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Locomotion")
	FLocomotionAnimQueryResult GetLocomotionAnimFromCollection(float DeltaTime, const ULocomotionAnimCollection* Collection, const FCorvainCharacterLocomotionData& LocomotionData);
	virtual FLocomotionAnimQueryResult GetLocomotionAnimFromCollection_Implementation(float DeltaTime, const ULocomotionAnimCollection* Collection,
		const FCorvainCharacterLocomotionData& LocomotionData);
};

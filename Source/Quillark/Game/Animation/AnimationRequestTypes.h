#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "AnimationRequestTypes.generated.h"

class UAnimRequestDescriptionData_Base;
class UAnimRequestRuntimeData_Base;

// What happened to an animation request, as reported to its source.
UENUM(BlueprintType)
enum class EAnimationRequestEventType : uint8
{
	RequestBegan = 0,
	RequestFulfilled = 1,
	RequestCancelled = 2,
	RequestDeclined = 3,
};

// One animation request: the description that identifies it, the runtime data class it fills,
// the logic object class that plays it and its priority.
USTRUCT(BlueprintType)
struct QUILLARK_API FAnimationRequestDescriptor
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	UAnimRequestDescriptionData_Base* DescriptionData = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	TSubclassOf<UAnimRequestRuntimeData_Base> RuntimeDataClass;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	TSubclassOf<UObject> LogicObjectClass;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	int32 Priority = 0;
};

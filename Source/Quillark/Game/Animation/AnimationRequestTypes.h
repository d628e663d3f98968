#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "AnimationRequestTypes.generated.h"

class UAnimRequestDescriptionData_Base;
class UAnimRequestRuntimeData_Base;

// The kind of action an enemy asks its animation for (2 and 5 are not used).
UENUM(BlueprintType)
enum class EAnimationRequestType : uint8
{
	None = 0,
	Spawn = 1,
	AttackWeapon = 3,
	AttackSpecial = 4,
	Jump = 6,
	Taunt = 7,
	AttackPrep = 8,
	HitReaction = 9,
	Death = 10,
};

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

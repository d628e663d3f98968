#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/AnimRequestDescriptionData_Base.h"
#include "Game/Animation/AnimationRequestTypes.h"
#include "AnimRequestDescriptionData_EnemyAction.generated.h"

// An enemy's request of one of its actions: the kind and which of the enemy's variants of it.
UCLASS(Blueprintable, BlueprintType, EditInlineNew)
class QUILLARK_API UAnimRequestDescriptionData_EnemyAction : public UAnimRequestDescriptionData_Base
{
	GENERATED_BODY()

public:
	// A new description under Outer, unnamed; not for use while a constructor runs, where
	// objects are made as default subobjects instead.
	UFUNCTION(BlueprintCallable, Category = "Animation")
	static UAnimRequestDescriptionData_EnemyAction* Create(UObject* Outer, EAnimationRequestType InRequestType, int32 InIndex);

	// "Jump : 2"; a type outside the enumeration prints an empty name.
	virtual FString ToString_Implementation() const override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	EAnimationRequestType RequestType = EAnimationRequestType::None;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	int32 Index = 0;
};

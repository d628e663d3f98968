#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "AnimRequestLogicObject_Base.generated.h"

class UAnimRequestDescriptionData_Base;
class UAnimationMessagingComponent;

// Logic content runs while one request plays on one machine: made when the request starts,
// entered, ticked, exited when it ends and never reused.
UCLASS(Blueprintable, BlueprintType, EditInlineNew)
class QUILLARK_API UAnimRequestLogicObject_Base : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Animation")
	void Enter();

	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Animation")
	void Tick(float DeltaTime);

	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Animation")
	void Exit();

	UPROPERTY(BlueprintReadOnly, Instanced, Category = "Animation")
	UAnimationMessagingComponent* MessagingComponent = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Animation")
	UAnimRequestDescriptionData_Base* DescriptionData = nullptr;
};

#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/CorvainCharacterAnimInstance.h"
#include "ScriptedCharacterAnimInstance.generated.h"

class UCharacterAnimAction_Montage;

/*
 * A character animation whose answers to requests are data, for content without an animation
 * graph of its own: it accepts an enemy-action request whose type it has a montage action for,
 * and answers each started request by playing that action tied to it, so the action's end
 * fulfils the request.
 */
UCLASS(Blueprintable, Transient)
class QUILLARK_API UScriptedCharacterAnimInstance : public UCorvainCharacterAnimInstance
{
	GENERATED_BODY()

public:
	virtual bool CanAcceptAnimationRequest_Implementation(const FAnimationRequest& Request) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	TMap<EAnimationRequestType, UCharacterAnimAction_Montage*> RequestActions;

protected:
	virtual void OnActiveRequestStarted_Implementation(UAnimRequestDescriptionData_Base* RequestData) override;

private:
	UCharacterAnimAction_Montage* FindAction(const UAnimRequestDescriptionData_Base* RequestData) const;
};

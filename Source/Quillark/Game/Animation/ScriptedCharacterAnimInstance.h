#pragma once

#include "CoreMinimal.h"
#include "AnimNodes/AnimNodeSpaceConversions.h"
#include "Game/Animation/CorvainCharacterAnimInstance.h"
#include "Game/Animation/Nodes/AnimNode_HitReaction.h"
#include "ScriptedCharacterAnimInstance.generated.h"

class UCharacterAnimAction_Montage;

/*
 * A character animation whose answers to requests are data, for content without an animation
 * graph of its own: it accepts an enemy-action request whose type it has a montage action for,
 * and answers each started request by playing that action tied to it, so the action's end
 * fulfils the request. Its graph is the reference pose flinching by HitReaction (a mesh without
 * the node's bones keeps its pose).
 */
UCLASS(Blueprintable, Transient)
class QUILLARK_API UScriptedCharacterAnimInstance : public UCorvainCharacterAnimInstance
{
	GENERATED_BODY()

public:
	virtual bool CanAcceptAnimationRequest_Implementation(const FAnimationRequest& Request) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	TMap<EAnimationRequestType, UCharacterAnimAction_Montage*> RequestActions;

	UPROPERTY(EditAnywhere, Category = "Animation")
	FAnimNode_HitReaction HitReaction;

protected:
	virtual void OnActiveRequestStarted_Implementation(UAnimRequestDescriptionData_Base* RequestData) override;
	virtual void BuildAnimGraph(FAnimInstanceProxy& Proxy) override;

	FAnimNode_ConvertLocalToComponentSpace ToComponent;
	FAnimNode_ConvertComponentToLocalSpace ToLocal;

private:
	UCharacterAnimAction_Montage* FindAction(const UAnimRequestDescriptionData_Base* RequestData) const;
};

/*
 * Accepting a request and starting it both go through FindAction, so the two answers agree as long
 * as RequestActions is unchanged between them.
 */
#include "Game/Animation/ScriptedCharacterAnimInstance.h"

#include "Game/Animation/AnimRequestDescriptionData_EnemyAction.h"
#include "Game/Animation/CharacterAnimAction_Montage.h"

void UScriptedCharacterAnimInstance::BuildAnimGraph(FAnimInstanceProxy& Proxy)
{
	// The flinch works in component space, hence a conversion on either side. ToComponent gets no
	// input link, which is what makes the reference pose the source.
	HitReaction.ComponentPose.SetLinkNode(&ToComponent);
	ToLocal.ComponentPose.SetLinkNode(&HitReaction);
	Proxy.SetRootNode(&ToLocal);
}

bool UScriptedCharacterAnimInstance::CanAcceptAnimationRequest_Implementation(const FAnimationRequest& Request)
{
	return FindAction(Request.DescriptionData) != nullptr;
}

void UScriptedCharacterAnimInstance::OnActiveRequestStarted_Implementation(UAnimRequestDescriptionData_Base* RequestData)
{
	if (UCharacterAnimAction_Montage* Action = FindAction(RequestData))
	{
		PlayDeltaCorrectedAction(Action, 255, FRootMotionTarget(), true, 0.f);
	}
}

UCharacterAnimAction_Montage* UScriptedCharacterAnimInstance::FindAction(const UAnimRequestDescriptionData_Base* RequestData) const
{
	const UAnimRequestDescriptionData_EnemyAction* EnemyAction = Cast<UAnimRequestDescriptionData_EnemyAction>(RequestData);
	// Null data, data of another class, an unlisted type and an invalid action all end as null.
	UCharacterAnimAction_Montage* const* Found = EnemyAction != nullptr ? RequestActions.Find(EnemyAction->RequestType) : nullptr;
	return Found != nullptr && IsValid(*Found) ? *Found : nullptr;
}

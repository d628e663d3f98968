/*
 * Looks up hitbox attack requests by id or by the next activation time, copying the match out and
 * leaving the output untouched on false.
 */
#include "Game/Animation/CharacterAnimAction_SingleBase.h"

bool UCharacterAnimAction_SingleBase::TryGetHitboxAttackRequest(uint8 ID, FAnimHitboxAttackRequest& OutRequest) const
{
	const FAnimHitboxAttackRequest* Found = HitboxAttackRequests.Find(ID);
	if (Found == nullptr)
	{
		return false;
	}
	OutRequest = *Found;
	return true;
}

bool UCharacterAnimAction_SingleBase::TryGetNextHitboxAttackRequestAtTime(float Time, FAnimHitboxAttackRequest& OutRequest) const
{
	const FAnimHitboxAttackRequest* Best = nullptr;
	for (const TPair<uint8, FAnimHitboxAttackRequest>& Entry : HitboxAttackRequests)
	{
		const FAnimHitboxAttackRequest& Request = Entry.Value;
		// The map is not sorted by time, so every entry is compared: with activations at 0.2, 0.5
		// and 0.9, Time 0.2 yields 0.5.
		if (Request.EventType == EHitboxEventType::ActivateHitbox && Request.Time > Time && (Best == nullptr || Request.Time < Best->Time))
		{
			Best = &Request;
		}
	}
	if (Best == nullptr)
	{
		return false;
	}
	OutRequest = *Best;
	return true;
}

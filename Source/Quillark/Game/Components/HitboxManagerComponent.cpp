#include "Game/Components/HitboxManagerComponent.h"

#include "Animation/AnimMontage.h"

void UHitboxManagerComponent::AddAttackRequest(FName AttackName, UObject* Source, UAnimMontage* TiedAnimation)
{
	RequestedAttacks.Add(FRequestedHitboxAttack{AttackName, Source, TiedAnimation});
}

void UHitboxManagerComponent::RemoveAttackRequests(UObject* Source, FName AttackName, UAnimMontage* TiedAnimation)
{
	RequestedAttacks.RemoveAll([&](const FRequestedHitboxAttack& Attack) {
		return (Source == nullptr || Attack.Source.Get() == Source) && (AttackName.IsNone() || Attack.AttackName == AttackName)
			&& (TiedAnimation == nullptr || Attack.TiedAnimation.Get() == TiedAnimation);
	});
}

void UHitboxManagerComponent::ApplyAttackSettings(const FEnemyAttackSettings& Settings)
{
	if (&Settings.HitboxAttacks != &Attacks)
	{
		Attacks = Settings.HitboxAttacks;
	}
}
